/*
 * Sends archive requests to the host and matches its later messages to the stored callbacks.
 * SaveToCloud() either uploads at once through DoSave() or keeps the text in the _pending fields
 * until a timer runs FlushPending(). There is one callback slot each for save, load and delete, so
 * a new request of a kind replaces the callback of the one before. Awake() must run first, since
 * it sets the host class name and the transport that Call() uses.
 */
#include "game/platform/CloudSaveManager.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/GameSettings.h"
#include "game/platform/HostBridge.h"

CloudSaveManager* CloudSaveManager::CreateOnOwnNode(fx::App& app) {
    if (Instance) return Instance;
    fx::Node* n = app.scene().createNode("CloudSaveManager");
    n->dontDestroyOnLoad = true;
    n->addComponent<CloudSaveManager>();
    return Instance;
}

std::string CloudSaveManager::HostClass() { return GameSettings::Get().hostPackage + ".CloudSaveBridge"; }

void CloudSaveManager::Awake() {
    // Instance, the current archive and the receiver stay with the first bridge; the duplicate
    // leaves before it registers anything.
    if (Instance && Instance != this) {
        // One bridge only: a second one removes its own object.
        isDuplicate_ = true;
        node()->scene()->destroy(node());
        return;
    }
    Instance = this;
    ICloudArchive::Current = this;
    ijavaBridge = HostClass();
    transport_ = HostBridge::TransportOf(*this);
    if (transport_) receiverId_ = transport_->addReceiver(kReceiverName, [this](const std::string& m, const std::string& t) { HandleMessage(m, t); });
}

void CloudSaveManager::OnDestroy() {
    if (isDuplicate_) return;
    if (receiverId_ && transport_) transport_->removeReceiver(receiverId_);
    receiverId_ = 0;
    if (Instance == this) Instance = nullptr;
    if (ICloudArchive::Current == this) ICloudArchive::Current = nullptr;
}

CloudSaveManager::~CloudSaveManager() {
    // Does the same clean-up for a bridge destroyed without OnDestroy(); the id and identity
    // checks make a second pass harmless.
    if (receiverId_ && transport_) transport_->removeReceiver(receiverId_);
    if (Instance == this) Instance = nullptr;
    if (ICloudArchive::Current == this) ICloudArchive::Current = nullptr;
}

// Uses real time, as the timers here do, so the spacing of uploads does not depend on the game's
// time scale.
double CloudSaveManager::Now() const {
    fx::App* a = app();
    return a ? a->time().realtimeSinceStartup() : 0.0;
}

void CloudSaveManager::Call(const std::string& method, std::vector<std::string> args) {
    std::vector<HostArg> a(args.begin(), args.end());
    // Uses the transport found in Awake(); without one the call goes through HostBridge's static
    // entry.
    if (transport_) transport_->call(ijavaBridge, method, std::move(a));
    else HostBridge::CallStatic(ijavaBridge, method, std::move(a));
}

void CloudSaveManager::RegisterCallback() { Call("registerCallback", {}); }

void CloudSaveManager::SaveToCloud(const std::string& archiveName, const std::string& jsonData, SaveCallback callback) {
    const double now = Now();
    const double elapsed = now - _lastSaveTime;
    // _lastSaveTime starts at -999, so the first upload of a run passes this test: at time 0 the
    // elapsed value is 999.
    if (elapsed >= SaveInterval) {
        // A delayed upload whose timer has not fired yet carries an older text: it must not be
        // sent after this one.
        DropPending();
        DoSave(archiveName, jsonData, std::move(callback));
        return;
    }
    // A later request inside the interval overwrites the text and callback but keeps the running
    // timer. With an upload at 10 s and requests at 11 s and 12 s, the timer set at 11 s waits 2 s
    // and sends the text of 12 s at 13 s.
    _pendingArchiveName = archiveName;
    _pendingJsonData = jsonData;
    _pendingCallback = std::move(callback);
    if (_hasPending) return;
    _hasPending = true;
    if (fx::App* a = app()) pendingTimer_ = a->timers().after(SaveInterval - elapsed, [this] { FlushPending(); }, fx::TimeKind::Real, node());
}

void CloudSaveManager::DropPending() {
    pendingTimer_.kill();
    _hasPending = false;
    _pendingArchiveName.reset();
    _pendingJsonData.reset();
    _pendingCallback = nullptr;
}

// Reached from the timer or called directly. Killing the timer first keeps an early flush from
// being followed by a second one; with nothing pending no upload is made.
void CloudSaveManager::FlushPending() {
    pendingTimer_.kill();
    _hasPending = false;
    if (_pendingJsonData && !_pendingJsonData->empty()) {
        const std::string name = _pendingArchiveName.value_or("");
        const std::string json = *_pendingJsonData;
        // The pending values are moved to locals and cleared before the upload, so a save
        // requested while DoSave() runs finds empty slots and its data is not wiped afterwards.
        SaveCallback cb = std::move(_pendingCallback);
        _pendingArchiveName.reset();
        _pendingJsonData.reset();
        _pendingCallback = nullptr;
        DoSave(name, json, std::move(cb));
    }
}

void CloudSaveManager::DoSave(const std::string& archiveName, const std::string& jsonData, SaveCallback callback) {
    // The interval counts from the moment of sending, not from the host's answer, so a failed
    // upload also uses up its slot.
    _lastSaveTime = Now();
    _onSaveCallback = std::move(callback);
    Call("saveToCloud", {archiveName, jsonData});
}

void CloudSaveManager::LoadFromCloud(const std::string& archiveName, LoadCallback callback) {
    _onLoadCallback = std::move(callback);
    // The number identifies this download for its time-out. If one starts at 0 s and another at 4
    // s, the timer at 5 s sees a newer number and does nothing; the second gives up at 9 s.
    const unsigned request = ++loadRequest_;
    Call("loadFromCloud", {archiveName});
    fx::App* a = app();
    if (!a) return;
    // Bound to this object: a time-out never outlives the bridge.
    a->timers().after(
        LoadTimeout,
        [this, request] {
            // An empty slot means the answer has already arrived. After a time-out the slot is
            // empty too, so a late answer is logged but reaches no callback.
            if (request != loadRequest_ || !_onLoadCallback) return;
            fx::Log::Warning("[CloudSave] 云存档加载超时，跳过");
            LoadCallback cb = std::move(_onLoadCallback);
            _onLoadCallback = nullptr;
            cb(std::nullopt);
        },
        fx::TimeKind::Real, node());
}

void CloudSaveManager::DeleteCloudArchive(const std::string& archiveName, DeleteCallback callback) {
    // An upload of this archive still waiting for its slot would bring the archive back.
    if (_hasPending && _pendingArchiveName == archiveName) DropPending();
    _onDeleteCallback = std::move(callback);
    Call("deleteCloudArchive", {archiveName});
}

void CloudSaveManager::HandleMessage(const std::string& method, const std::string& text) {
    if (method == "OnCloudSaveStatus") OnCloudSaveStatus(text);
    else if (method == "OnCloudSaveSuccess") OnCloudSaveSuccess(text);
    else if (method == "OnCloudSaveError") OnCloudSaveError(text);
    else if (method == "OnCloudLoadResult") OnCloudLoadResult(text);
    else if (method == "OnCloudDeleteResult") OnCloudDeleteResult(text);
    else fx::Log::Warning("[CloudSave] unknown host message: " + LogSafeText(method, 60));
}

void CloudSaveManager::OnCloudSaveStatus(const std::string& text) { fx::Log::Info("[CloudSave] 状态码: " + LogSafeText(text)); }

void CloudSaveManager::OnCloudSaveSuccess(const std::string& text) {
    fx::Log::Info("[CloudSave] 保存成功: " + LogSafeText(text));
    // The callback is taken out and the slot emptied before the call, so the callback may start
    // another save and store a new one. The explicit reset is needed because a moved-from
    // std::function has an unspecified state.
    if (SaveCallback cb = std::move(_onSaveCallback)) {
        _onSaveCallback = nullptr;
        cb(true, text);
    }
}

void CloudSaveManager::OnCloudSaveError(const std::string& text) {
    fx::Log::Warning("[CloudSave] 错误: " + LogSafeText(text));
    if (SaveCallback cb = std::move(_onSaveCallback)) {
        _onSaveCallback = nullptr;
        cb(false, text);
    }
}

// Empty text means the cloud holds no archive and is passed on as nullopt, the same value a
// time-out gives.
void CloudSaveManager::OnCloudLoadResult(const std::string& text) {
    std::optional<std::string> result;
    if (text.empty()) {
        fx::Log::Info("[CloudSave] 云端无存档");
    } else {
        fx::Log::Info("[CloudSave] 云端数据已下载, 长度: " + std::to_string(Utf16Length(text)));
        result = text;
    }
    if (LoadCallback cb = std::move(_onLoadCallback)) {
        _onLoadCallback = nullptr;
        cb(std::move(result));
    }
}

void CloudSaveManager::OnCloudDeleteResult(const std::string& text) {
    // Only the exact text "success" counts; anything else is passed to the callback as the reason
    // for the failure.
    const bool success = text == "success";
    if (success) fx::Log::Info("[CloudSave] 云端存档删除成功");
    else fx::Log::Warning("[CloudSave] 云端存档删除: " + LogSafeText(text));
    if (DeleteCallback cb = std::move(_onDeleteCallback)) {
        _onDeleteCallback = nullptr;
        cb(success, text);
    }
}
