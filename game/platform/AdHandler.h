#pragma once
// The receiver of the ads host's messages. Each message calls the callback in its slot; a slot
// keeps its callback until the next request of that kind replaces it. Only the exact text "true"
// means yes.
#include <functional>
#include <string>

#include "engine/platform/Host.h"
#include "engine/scene/Component.h"

namespace fx {
class App;
}

class AdHandler : public fx::Component {
public:
    static inline AdHandler* Instance = nullptr;
    static constexpr const char* kReceiverName = "AdHandler";

    // Creates the receiver on an object of its own that survives scene loads: answers to the
    // main scene's requests come long after the start-up scene has gone.
    static AdHandler* CreateOnOwnNode(fx::App& app);

    void Awake() override;
    void OnDestroy() override;
    ~AdHandler() override;

    // Host messages: "OnVideoReward", "OnInsert", "OnCheck", "OnLogin", "StartCheck", "OnExchange".
    void HandleMessage(const std::string& method, const std::string& text);

    std::function<void(bool, const std::string&)> callback;
    std::function<void(bool)> LoginCallback;
    std::function<void(bool)> CheckLoginCallback;
    std::function<void(bool)> startCheckCallback;
    std::function<void(const std::string&)> exchangeCallback;
    std::function<void()> insertCallback;

private:
    fx::HostTransport* transport_ = nullptr;
    int receiverId_ = 0;
};
