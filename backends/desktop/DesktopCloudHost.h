#pragma once
// The cloud store on the desktop: each archive is one file in a cloud folder, written durably.
// It serves the calls "registerCallback", "saveToCloud", "loadFromCloud" and
// "deleteCloudArchive", and answers on a later frame with the messages a phone host sends, to the
// receiver it was given. Two data folders sharing one cloud folder act like two phones of one
// player.
#include <string>

#include "engine/platform/Host.h"

class DesktopCloudHost : public fx::Host {
public:
    DesktopCloudHost(std::string cloudDir, std::string receiver);
    void call(const fx::HostCall& call, fx::HostTransport& transport) override;

    // The file that holds an archive (names are reduced to a safe file name).
    std::string ArchivePath(const std::string& archiveName) const;
    // True for the file names ArchivePath gives: only their temporaries are ours to sweep.
    static bool IsArchiveFileName(const std::string& name);
    const std::string& cloudDir() const { return cloudDir_; }
    // Largest archive accepted or read (bytes); larger ones are refused.
    static constexpr size_t kMaxArchiveBytes = 1 << 20;
    // The folder used when none is chosen: "cloud" inside the data folder, so that it stays in
    // the game's own folder.
    static std::string DefaultCloudDir(const std::string& dataDir);

private:
    std::string cloudDir_;
    std::string receiver_;
};
