/*
 * Plays the cloud host on the desktop by mapping host calls to files in one folder. CallStatic()
 * picks the operation by method name, does the file work at once and hands the outcome to Reply(),
 * which delivers it later as a host message. Each known method gives exactly one reply, on failure
 * too, so the waiting side gets its answer; an unknown one is only logged.
 */
#include "game/platform/DesktopCloudHost.h"

#include "engine/app/App.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

// Trailing slashes are cut so that ArchivePath() can add its own; a lone "/" stays as the root.
DesktopCloudHost::DesktopCloudHost(std::string cloudDir, std::string receiver) : cloudDir_(std::move(cloudDir)), receiver_(std::move(receiver)) {
    while (cloudDir_.size() > 1 && cloudDir_.back() == '/') cloudDir_.pop_back();
}

std::string DesktopCloudHost::ArchivePath(const std::string& archiveName) const {
    std::string safe;
    // Works on bytes and keeps at most 100 of them. "my save.1" becomes "my_save_1.json", and
    // since '/' and '.' are replaced too, a name cannot lead out of the folder.
    for (char c : archiveName.substr(0, 100)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        safe.push_back(ok ? c : '_');
    }
    if (safe.empty()) safe = "_";
    return cloudDir_ + "/" + safe + ".json";
}

void DesktopCloudHost::Reply(const std::string& method, const std::string& text) const {
    // Like a real host: the answer comes on a later frame, never inside the call.
    const std::string receiver = receiver_;
    // The strings are captured by value and `this` is not, so the reply can still be sent after
    // the host object is gone.
    fx::App::Get().timers().after(0.0, [receiver, method, text] { HostBridge::SendMessage(receiver, method, text); }, fx::TimeKind::Real);
}

void DesktopCloudHost::CallStatic(const HostCall& call) {
    const std::string& m = call.method;
    if (m == "registerCallback") {
        std::string error;
        const bool ok = fx::Prefs::MakeFolders(cloudDir_, &error);
        if (!ok) fx::Log::Error("[DesktopCloud] cannot create the cloud folder " + cloudDir_ + ": " + error);
        Reply("OnCloudSaveStatus", ok ? "ready" : "unavailable");
        return;
    }
    if (m == "saveToCloud") {
        const std::string name = call.text(0), json = call.text(1);
        // The limit is 1048576 bytes; a text of exactly that size is still accepted.
        if (json.size() > kMaxArchiveBytes) {
            Reply("OnCloudSaveError", "archive too large");
            return;
        }
        std::string error;
        // The folder is made here as well, so a save works without an earlier registerCallback.
        if (!fx::Prefs::MakeFolders(cloudDir_, &error) || !fx::Prefs::WriteFileAtomic(ArchivePath(name), json, &error)) {
            fx::Log::Error("[DesktopCloud] could not write " + ArchivePath(name) + ": " + error);
            Reply("OnCloudSaveError", "write failed: " + error);
            return;
        }
        Reply("OnCloudSaveSuccess", name);
        return;
    }
    if (m == "loadFromCloud") {
        const std::string path = ArchivePath(call.text(0));
        std::string text, error;
        // A failed read may leave partial text, so it is cleared; the receiver takes empty text as
        // no archive.
        if (!fx::AssetSystem::ReadFile(path, text, error)) text.clear();  // no archive
        if (text.size() > kMaxArchiveBytes) {
            fx::Log::Warning("[DesktopCloud] archive " + path + " is too large; answered as no archive");
            text.clear();
        }
        Reply("OnCloudLoadResult", text);
        return;
    }
    if (m == "deleteCloudArchive") {
        std::string error;
        if (fx::Prefs::RemoveFileDurable(ArchivePath(call.text(0)), &error)) Reply("OnCloudDeleteResult", "success");
        else Reply("OnCloudDeleteResult", "delete failed: " + error);
        return;
    }
    fx::Log::Warning("[DesktopCloud] unknown call " + LogSafeText(m, 60));
}
