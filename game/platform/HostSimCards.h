#pragma once
// The desktop host simulator's screens (`--host sim`): what a phone's host draws over the game,
// drawn here as views of the UI manager. The simulated host asks for them with messages to the
// receiver "HostSimCards" and learns how they ended from calls of the host class "HostSim";
// nothing else links the two (docs/HOST_PROTOCOL.md).
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

namespace fx {
class App;
class Node;
}  // namespace fx

class HostSimCards : public fx::Component {
public:
    static inline HostSimCards* Instance = nullptr;
    static constexpr const char* kReceiverName = "HostSimCards";
    static constexpr const char* kHostClass = "HostSim";

    // On an object of its own that survives scene loads; registers the cards' template kinds.
    static HostSimCards* CreateOnOwnNode(fx::App& app);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~HostSimCards() override;

    // Messages: "ShowBanner", "HideBanner", "ShowInsert" (seconds before it can close),
    // "ShowVideo" (its length in seconds), "ShowRank" (JSON rows of key and score), "Shake".
    void HandleMessage(const std::string& method, const std::string& text);
    // Tells the host how a card ended.
    static void Report(fx::App& app, const std::string& method, const std::string& text = "");

    float shakeSeconds = 0.35f;   // real seconds
    float shakeAmplitude = 0.18f;  // world units of the camera's jitter

private:
    bool Open(UIID id, UIParams list);
    void StartShake();
    int receiverId_ = 0;
    float shakeLeft_ = 0.0f;
    fx::Weak<fx::Node> shaken_;
    fx::vec3 shakeBase_{0.0f};
};

// The banner strip at the bottom of the screen while the host shows a banner.
class SimBannerCard : public BaseUI {};

// A full-screen interstitial; its close button appears after the given seconds.
class SimInsertCard : public BaseUI {
public:
    fx::Weak<IButton> btnClose;
    fx::Weak<fx::Text> countdownText;
    float closeAfter = 2.0f;
    void Init(const UIParams& list) override;
    void Start() override;
    void Update() override;
    void BeforeClose() override;

private:
    bool reported_ = false;
};

// A full-screen reward video: a countdown, then it ends by itself (watched); skipping ends it
// without reward.
class SimVideoCard : public BaseUI {
public:
    fx::Weak<IButton> btnSkip;
    fx::Weak<fx::Text> countdownText;
    fx::Weak<fx::Image> progress;
    float length = 5.0f;
    float left = 5.0f;
    void Init(const UIParams& list) override;
    void Start() override;
    void Update() override;
    void BeforeClose() override;
    // Ends the video: watched to the end or skipped.
    void Finish(bool watched);

private:
    void Show();
    bool reported_ = false;
    bool watched_ = false;
};

// The local leaderboard, best first.
class SimRankCard : public BaseUI {
public:
    fx::Weak<IButton> btnClose;
    fx::Weak<fx::Text> rowsText;
    std::string rows;
    void Init(const UIParams& list) override;
    void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) override;
    void Start() override;
    void BeforeClose() override;

private:
    void Fill(const UIParams& list);
};

void RegisterHostSimViews(fx::ComponentRegistry& registry);
