#pragma once
// Files from outside the program, read and written safely. A read refuses anything but a regular
// file (a FIFO would block, a device never ends) and takes at most its limit plus one byte,
// whatever size the file claims. A write is durable and whole: the text goes to a temporary file
// of its own beside the target, is synced, and is renamed over it, so that several writers of one
// file (two game instances sharing a cloud folder) leave the last whole text, never a mix.
#include <cstddef>
#include <functional>
#include <string>

namespace fx {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads all of `path` into `out` when it is a regular file of at most `limit` bytes; otherwise
// `out` is empty and `error` says why.
ReadStatus ReadFileBounded(const std::string& path, size_t limit, std::string& out, std::string& error);

// Durable whole-file write; false (with the reason) when any step fails, leaving the old file.
bool WriteFileDurable(const std::string& path, const std::string& data, std::string* error = nullptr);
// Removes a file and syncs its folder; a missing file counts as removed.
bool RemoveFileDurable(const std::string& path, std::string* error = nullptr);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path, std::string* error = nullptr);
// Renames a file and syncs the folder.
bool RenameDurable(const std::string& from, const std::string& to, std::string* error = nullptr);

// Appends one line to a regular file of ours: never through a symlink, never to a FIFO or a
// device, and whole or not at all (a short write is cut back off).
bool AppendLineSafely(const std::string& path, const std::string& line, std::string* error = nullptr);

// The temporary name a write of `path` uses: "<path>.tmp-<process id>-<write number>".
std::string DurableTemporaryName(const std::string& path, long pid, unsigned long serial);
// Removes the temporaries of durable writes in `folder` whose writer no longer runs (left by a
// kill or a full disk) and whose target name `ours` accepts; a live writer's temporary, and any
// file of another program that only looks like one, is left alone. Returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string& targetName)>& ours);

}  // namespace fx
