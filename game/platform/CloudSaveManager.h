#pragma once
// The game's side of the host's cloud archives. Uploads are spaced at least SaveInterval apart
// and only the newest text of a burst is sent; a download is given up after 5 s. Answers come
// back as host messages addressed to the receiver "CloudSaveManager".
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Host.h"
#include "engine/scene/Component.h"

namespace fx {
class App;
}
#include "engine/time/Timers.h"

class CloudSaveManager : public fx::Component {
public:
    using SaveCallback = std::function<void(bool ok, const std::string& message)>;
    using LoadCallback = std::function<void(std::optional<std::string> text)>;
    using DeleteCallback = std::function<void(bool ok, const std::string& message)>;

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
    void SaveToCloud(const std::string& archiveName, const std::string& jsonData, SaveCallback callback = nullptr);
    void DoSave(const std::string& archiveName, const std::string& jsonData, SaveCallback callback);
    void LoadFromCloud(const std::string& archiveName, LoadCallback callback);
    // Also drops an upload of the same archive still waiting for its slot.
    void DeleteCloudArchive(const std::string& archiveName, DeleteCallback callback);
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
