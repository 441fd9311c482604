/*
 * Answers a small set of named cloud calls by reading, writing and deleting one JSON file for each
 * archive in a local folder. call() matches the method name, turns the archive name into a path
 * with ArchivePath, does the file work at once and queues a text reply for the receiver through
 * the transport. Only the folder and the receiver are held between calls, so the files are the
 * sole record of what was saved.
 */
#include "backends/desktop/DesktopCloudHost.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/platform/Files.h"

// Trailing slashes go because ArchivePath adds its own: "saves//" becomes "saves". The size test
// keeps a lone "/" from becoming empty.
DesktopCloudHost::DesktopCloudHost(std::string cloudDir, std::string receiver) : cloudDir_(std::move(cloudDir)), receiver_(std::move(receiver)) {
    while (cloudDir_.size() > 1 && cloudDir_.back() == '/') cloudDir_.pop_back();
}

// Bytes outside the allowed set become '_', so the result holds no slash or dot that could lead
// out of the folder: "../a b" gives "___a_b.json".
std::string DesktopCloudHost::ArchivePath(const std::string& archiveName) const {
    std::string safe;
    for (char c : archiveName.substr(0, 100)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        safe.push_back(ok ? c : '_');
    }
    if (safe.empty()) safe = "_";
    return cloudDir_ + "/" + safe + ".json";
}

// Mirrors ArchivePath: same characters, same limit of 100 before the extension. Change both
// together, or the sweep in registerCallback will miss files or take foreign ones.
bool DesktopCloudHost::IsArchiveFileName(const std::string& name) {
    constexpr std::string_view ext = ".json";
    if (name.size() <= ext.size() || name.size() > 100 + ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return false;
    for (size_t i = 0; i + ext.size() < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    }
    return true;
}

void DesktopCloudHost::call(const fx::HostCall& call, fx::HostTransport& transport) {
    // Like a real host: the answer comes on a later frame, never inside the call.
    auto reply = [&](const std::string& method, const std::string& text) { transport.sendLater(0.0, receiver_, method, text); };
    const std::string& m = call.method;
    if (m == "registerCallback") {
        std::string error;
        const bool ok = fx::MakeFolders(cloudDir_, &error);
        if (!ok) fx::Log::Error("[DesktopCloud] cannot create the cloud folder " + cloudDir_ + ": " + error);
        else fx::RemoveLeftoverTemporaries(cloudDir_, &DesktopCloudHost::IsArchiveFileName);
        reply("OnCloudSaveStatus", ok ? "ready" : "unavailable");
        return;
    }
    if (m == "saveToCloud") {
        const std::string name = call.text(0), json = call.text(1);
        // The same limit bounds loadFromCloud, so an archive accepted here can be read back.
        // Exactly 1048576 bytes still passes.
        if (json.size() > kMaxArchiveBytes) {
            reply("OnCloudSaveError", "archive too large");
            return;
        }
        std::string error;
        // The folder is made again because a save does not depend on registerCallback having run.
        // If that fails, no write is tried and error holds the folder's reason.
        if (!fx::MakeFolders(cloudDir_, &error) || !fx::WriteFileDurable(ArchivePath(name), json, &error)) {
            fx::Log::Error("[DesktopCloud] could not write " + ArchivePath(name) + ": " + error);
            reply("OnCloudSaveError", "write failed: " + error);
            return;
        }
        reply("OnCloudSaveSuccess", name);
        return;
    }
    if (m == "loadFromCloud") {
        const std::string path = ArchivePath(call.text(0));
        std::string text, error;
        const fx::ReadStatus read = fx::ReadFileBounded(path, kMaxArchiveBytes, text, error);
        // A missing file is a normal answer: empty text and no warning. Other failures also answer
        // with empty text, after clearing whatever was read.
        if (read != fx::ReadStatus::Ok && read != fx::ReadStatus::Missing) {
            fx::Log::Warning("[DesktopCloud] archive " + path + ": " + error + "; answered as no archive");
            text.clear();
        }
        reply("OnCloudLoadResult", text);
        return;
    }
    if (m == "deleteCloudArchive") {
        std::string error;
        if (fx::RemoveFileDurable(ArchivePath(call.text(0)), &error)) reply("OnCloudDeleteResult", "success");
        else reply("OnCloudDeleteResult", "delete failed: " + error);
        return;
    }
    // An unknown call gets no reply, only this warning.
    fx::Log::Warning("[DesktopCloud] unknown call " + fx::LogSafeText(m, 60));
}

std::string DesktopCloudHost::DefaultCloudDir(const std::string& dataDir) {
    if (dataDir.empty()) return "cloud";
    return (std::filesystem::path(dataDir) / "cloud").lexically_normal().string();
}
