/*
 * Wraps POSIX file calls so that outside files are read within a size limit and changes reach the
 * disk in a fixed order. A write puts the data in a numbered temporary beside the target, syncs
 * it, renames it over the target and then syncs the folder; the rename and remove helpers end with
 * that same folder sync. The clean-up at the end parses the temporary names that the write path
 * builds, so both must keep one name format.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fx {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMark = ".tmp-";

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A rename or unlink is durable only once the folder holding the entry is synced.
void SyncFolderOf(const std::string& path) {
    // For "save/prefs.json" this gives "save"; a bare "prefs.json" has an empty parent, which the
    // next line turns into the current folder.
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::atomic<unsigned long> g_writeSerial{0};

}  // namespace

ReadStatus ReadFileBounded(const std::string& path, size_t limit, std::string& out, std::string& error) {
    out.clear();
    struct stat st {};
    // Look before opening: opening some devices already does something.
    if (::stat(path.c_str(), &st) != 0) {
        error = errno == ENOENT || errno == ENOTDIR ? "no such file" : Reason("stat");
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("refused: ") + KindOf(st.st_mode) + ", not a regular file";
        return ReadStatus::NotRegular;
    }
    // Non-blocking, so that a FIFO swapped in after the look cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = Reason("open");
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    // Checked again on the descriptor itself, because the path may have come to name something
    // else since the stat above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::string("refused: ") + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    // The size is only a hint: a file may grow, and a sparse one claims what it does not hold.
    const size_t cap = limit + 1;
    const size_t hint = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    out.reserve(hint < cap ? hint : cap);
    char buf[1 << 16];
    while (out.size() < cap) {
        const size_t want = cap - out.size() < sizeof buf ? cap - out.size() : sizeof buf;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("read");
            ::close(fd);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // The one extra byte is what proves excess: with a limit of 100, a 100-byte file ends at 100
    // and is Ok, while a longer one stops at 101 and lands here.
    if (out.size() > limit) {
        out.clear();
        out.shrink_to_fit();
        error = "larger than " + std::to_string(limit) + " bytes";
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Ok;
}

std::string DurableTemporaryName(const std::string& path, long pid, unsigned long serial) {
    return path + kTempMark + std::to_string(pid) + "-" + std::to_string(serial);
}

bool WriteFileDurable(const std::string& path, const std::string& data, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string tmp;
    int fd = -1;
    // Each write has its own temporary; O_EXCL keeps two writers from ever sharing one.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = DurableTemporaryName(path, static_cast<long>(::getpid()), g_writeSerial.fetch_add(1));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a taken name is worth another try, which then uses a new serial. A name can be
        // taken when an earlier process with the same id left its temporary behind.
        if (fd < 0 && errno != EEXIST) return fail(Reason("open"));
    }
    if (fd < 0) return fail(Reason("open"));
    auto abandon = [&](const char* what) {
        // The message is built first, since close and unlink may change errno.
        const std::string why = Reason(what);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    };
    size_t off = 0;
    while (off < data.size()) {
        const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write");
        }
        off += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    if (::fsync(fd) != 0) return abandon("fsync");
    const int closed = ::close(fd);
    // Marks the descriptor as given up, so that abandon does not close it a second time.
    fd = -1;
    if (closed != 0) return abandon("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("rename");
    SyncFolderOf(path);
    return true;
}

bool AppendLineSafely(const std::string& path, const std::string& line, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // O_NOFOLLOW turns a link into ELOOP, and O_NONBLOCK makes a FIFO without a reader fail with
    // ENXIO instead of waiting. A FIFO that has a reader does open, and the fstat check below
    // refuses it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(errno == ELOOP ? "refused: a symbolic link" : errno == ENXIO ? "refused: a FIFO" : errno == EISDIR ? "refused: a folder" : Reason("open"));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(std::string("refused: ") + KindOf(st.st_mode) + ", not a regular file");
    }
    // The length to cut back to: if the file holds 120 bytes and 10 of 30 are written before the
    // disk fills, ftruncate returns it to 120.
    const off_t before = st.st_size;
    size_t off = 0;
    // The line goes out as given; a caller wanting a newline must include it.
    while (off < line.size()) {
        const ssize_t n = ::write(fd, line.data() + off, line.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = Reason("write");
            // A half line would be joined to the next run's first one.
            if (off > 0 && ::ftruncate(fd, before) != 0) {}
            ::close(fd);
            return fail(why);
        }
        off += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return fail(Reason("close"));
    return true;
}

bool RemoveFileDurable(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = Reason("unlink");
        return false;
    }
    SyncFolderOf(path);
    return true;
}

// An existing `to` is replaced, so a caller that must keep it has to pick a free name first, as
// FilePrefsStorage::setAside does.
bool RenameDurable(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (error) *error = Reason("rename");
        return false;
    }
    SyncFolderOf(to);
    return true;
}

bool MakeFolders(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The throwing forms abort the game on a looping link or an over-long path.
    std::error_code lookEc;
    // create_directories returns false for a folder that already exists, so success is judged by
    // looking at the path.
    if (fs::is_directory(path, lookEc)) return true;
    if (!ec) ec = lookEc;
    if (error) *error = ec ? ec.message() : "not a folder";
    return false;
}

int RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        // For "prefs.json.tmp-412-7" the mark is at 10, the target name is "prefs.json", the rest
        // is "412-7" and the pid is 412. Searching from the end keeps a target whose own name
        // contains the mark in one piece.
        const size_t mark = name.rfind(kTempMark);
        if (mark == std::string::npos || mark == 0 || !ours || !ours(name.substr(0, mark))) continue;
        const std::string rest = name.substr(mark + std::strlen(kTempMark));
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos) continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists, but a pid of 0 would
        // ask about the caller's own group. A process of another user answers EPERM, which counts
        // as running.
        if (pid <= 0) continue;
        // Only a writer that is gone can no longer rename its temporary into place.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) SyncFolderOf(folder + "/.");
    return removed;
}

}  // namespace fx
