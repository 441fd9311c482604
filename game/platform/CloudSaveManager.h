#pragma once
// The game's side of the host's cloud archives. Uploads are spaced at least SaveInterval apart
// and only the newest text of a burst is sent; a download is given up after 5 s. Answers come
// back as host messages addressed to the receiver "CloudSaveManager".
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Host.h"
#include "engine/scene/Component.h"
#include "engine/time/Timers.h"
#include "game/data/ICloudArchive.h"

namespace fx {
class App;
}

// While it lives, the one bridge is also the records' cloud archive (ICloudArchive::Current).
class CloudSaveManager : public fx::Component, public ICloudArchive {
public:
    using SaveCallback = ICloudArchive::SaveCallback;
    using LoadCallback = ICloudArchive::LoadCallback;
    using DeleteCallback = ICloudArchive::DeleteCallback;

    static inline CloudSaveManager* Instance = nullptr;
    static constexpr float SaveInterval = 3.0f;
    static constexpr float LoadTimeout = 5.0f;
    static constexpr const char* kReceiverName = "CloudSaveManager";

    // The host class that serves the cloud archives ("<host package>.CloudSaveBridge").
    static std::string HostClass();
    // Creates the bridge on an object of its own that survives scene loads.
    static CloudSaveManager* CreateOnOwnNode(fx::App& app);

    void Awake() override;
    void OnDestroy() override;
    ~CloudSaveManager() override;

    void RegisterCallback();
    void SaveToCloud(const std::string& archiveName, const std::string& jsonData, SaveCallback callback = nullptr) override;
    void DoSave(const std::string& archiveName, const std::string& jsonData, SaveCallback callback);
    void LoadFromCloud(const std::string& archiveName, LoadCallback callback) override;
    // Also drops an upload of the same archive still waiting for its slot.
    void DeleteCloudArchive(const std::string& archiveName, DeleteCallback callback) override;
    // Sends a delayed upload now (before the application ends).
    void FlushPending();

    // Host messages.
    void HandleMessage(const std::string& method, const std::string& text);
    void OnCloudSaveStatus(const std::string& text);
    void OnCloudSaveSuccess(const std::string& text);
    void OnCloudSaveError(const std::string& text);
    void OnCloudLoadResult(const std::string& text);
    void OnCloudDeleteResult(const std::string& text);

    std::string ijavaBridge;
    double _lastSaveTime = -999.0;
    bool _hasPending = false;
    std::optional<std::string> _pendingArchiveName, _pendingJsonData;
    SaveCallback _pendingCallback;
    SaveCallback _onSaveCallback;
    LoadCallback _onLoadCallback;
    DeleteCallback _onDeleteCallback;

private:
    double Now() const;
    void DropPending();
    void Call(const std::string& method, std::vector<std::string> args);
    fx::HostTransport* transport_ = nullptr;
    int receiverId_ = 0;
    fx::TimerHandle pendingTimer_;
    unsigned loadRequest_ = 0;  // each time-out gives up only its own download
    bool isDuplicate_ = false;
};
