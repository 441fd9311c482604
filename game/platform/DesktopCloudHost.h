#pragma once
// The cloud store on the desktop: each archive is one file in a cloud folder, written durably
// (temporary file, sync, rename). Answers reach the receiver on a later frame with the same
// messages a phone host sends. Two data folders sharing one cloud folder act like two phones of
// one player.
#include <string>

#include "game/platform/HostBridge.h"

class DesktopCloudHost : public IHost {
public:
    explicit DesktopCloudHost(std::string cloudDir, std::string receiver = "CloudSaveManager");
    void CallStatic(const HostCall& call) override;

    // The file that holds an archive (names are reduced to a safe file name).
    std::string ArchivePath(const std::string& archiveName) const;
    const std::string& cloudDir() const { return cloudDir_; }
    // Largest archive accepted (bytes); larger uploads are refused with an error message.
    static constexpr size_t kMaxArchiveBytes = 1 << 20;

private:
    void Reply(const std::string& method, const std::string& text) const;
    std::string cloudDir_;
    std::string receiver_;
};
