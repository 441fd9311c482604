/*
 * Turns messages from the simulated host into cards on screen and reports back how they ended.
 * HostSimCards registers its receiver and the card views in Awake; HandleMessage then opens a view
 * through UIMgr or shakes the main camera itself. The interstitial, video and leaderboard cards
 * take their parameter text in Init and answer from BeforeClose through HostSimCards::Report.
 * Countdowns and the shake run on unscaled time, so a changed time scale does not stretch them.
 */
#include "game/platform/HostSimCards.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/JsonText.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/platform/HostBridge.h"

namespace {
// Reads the first parameter as seconds and accepts only finite values from 0 to 600; a missing,
// unreadable or out-of-range text gives the fallback. Text after the number is ignored: "3.5s"
// gives 3.5, while "abc" and "601" give the fallback.
float SecondsIn(const UIParams& list, float fallback) {
    const auto text = UIParamText(list, 0);
    if (!text) return fallback;
    char* end = nullptr;
    const float v = std::strtof(text->c_str(), &end);
    return end != text->c_str() && std::isfinite(v) && v >= 0.0f && v <= 600.0f ? v : fallback;
}

void SetActive(const fx::Weak<IButton>& b, bool on) {
    if (IButton* btn = b.get()) btn->node()->setActive(on);
}
}  // namespace

// ---- the card layer

HostSimCards* HostSimCards::CreateOnOwnNode(fx::App& app) {
    // Awake sets Instance, so a repeated call returns the existing layer instead of adding a
    // second node and receiver.
    if (Instance) return Instance;
    fx::Node* n = app.scene().createNode("HostSimCards");
    n->dontDestroyOnLoad = true;
    return n->addComponent<HostSimCards>();
}

void HostSimCards::Awake() {
    Instance = this;
    RegisterHostSimViews(app()->components());
    if (fx::HostTransport* t = HostBridge::TransportOf(*this))
        receiverId_ = t->addReceiver(kReceiverName, [this](const std::string& m, const std::string& text) { HandleMessage(m, text); });
}

void HostSimCards::OnDestroy() {
    // The receiver's handler captured this in Awake, so it has to be removed before the component
    // goes away.
    if (receiverId_ && app()) app()->host().removeReceiver(receiverId_);
    receiverId_ = 0;
    if (Instance == this) Instance = nullptr;
}

HostSimCards::~HostSimCards() {
    // Also covers destruction without OnDestroy; the comparison leaves another object's Instance
    // alone.
    if (Instance == this) Instance = nullptr;
}

void HostSimCards::Report(fx::App& app, const std::string& method, const std::string& text) { app.host().call(kHostClass, method, {text}); }

bool HostSimCards::Open(UIID id, UIParams list) {
    UIMgr* mgr = UIMgr::Instance;
    // False tells HandleMessage that no card will exist to answer, so it must report the ending
    // itself where the host expects one.
    if (!mgr) return false;
    // The host's screens cover everything the game draws.
    if (!mgr->GetUIConf(id)) mgr->uiConfigs.push_back(UIConf{id, OrderLayer::Log, false, IGameBundle::Interface});
    mgr->OpenView(id, UIID::UINone, std::move(list));
    return true;
}

void HostSimCards::HandleMessage(const std::string& method, const std::string& text) {
    if (method == "ShowBanner") {
        if (!Open(UIID::SimBanner, {})) fx::Log::Info("[HostSim] banner shown (no UI manager to draw it)");
    } else if (method == "HideBanner") {
        if (UIMgr::Instance && UIMgr::Instance->HasView(UIID::SimBanner)) UIMgr::Instance->CloseViewById(UIID::SimBanner);
    } else if (method == "ShowInsert") {
        if (!Open(UIID::SimInsert, {text})) {
            fx::Log::Warning("[HostSim] no UI manager for the interstitial; closed at once");
            // No card means no BeforeClose, so the answer is sent from here; otherwise the host
            // would get none for this request.
            Report(*app(), "InsertClosed");
        }
    } else if (method == "ShowVideo") {
        if (!Open(UIID::SimVideo, {text})) {
            fx::Log::Warning("[HostSim] no UI manager for the video; no reward");
            Report(*app(), "VideoClosed", "false");
        }
    } else if (method == "ShowRank") {
        if (!Open(UIID::SimRank, {text})) fx::Log::Info("[HostSim] leaderboard asked for (no UI manager to draw it)");
    } else if (method == "Shake") {
        StartShake();
    } else {
        fx::Log::Warning("[HostSim] unknown card message " + LogSafeText(method, 60));
    }
}

void HostSimCards::StartShake() {
    fx::Camera* cam = fx::Camera::main(app()->scene());
    if (!cam) return;
    // The resting position is taken only when a new shake begins. Taking it again during a running
    // shake of the same camera would store a jittered position, and the camera would end up
    // displaced.
    if (shakeLeft_ <= 0.0f || shaken_.get() != cam->node()) {
        shaken_ = cam->node();
        shakeBase_ = cam->node()->localPosition();
    }
    shakeLeft_ = shakeSeconds;
}

void HostSimCards::Update() {
    if (shakeLeft_ <= 0.0f) return;
    fx::Node* n = shaken_.get();
    shakeLeft_ -= app()->time().unscaledDeltaTime;
    // The camera's node can be destroyed during a shake; the weak reference is then null and the
    // shake simply ends.
    if (!n) {
        shakeLeft_ = 0.0f;
        return;
    }
    if (shakeLeft_ <= 0.0f) {
        // The last step restores the exact base, so no offset from the jitter remains.
        n->setLocalPosition(shakeBase_);
        return;
    }
    // A fading jitter at about 30 swings a second.
    const float t = static_cast<float>(app()->time().unscaledTime);
    // The amplitude falls linearly with the time left: with the defaults, 0.175 s left of 0.35
    // gives 0.18 * 0.5 = 0.09 world units. The two axes use different frequencies, so the camera
    // does not move along one straight line.
    const float a = shakeAmplitude * (shakeLeft_ / shakeSeconds);
    n->setLocalPosition(shakeBase_ + fx::vec3(a * fx::Sin(t * 190.0f), a * fx::Sin(t * 230.0f + 1.3f), 0.0f));
}

// ---- the interstitial

void SimInsertCard::Init(const UIParams& list) {
    closeAfter = SecondsIn(list, closeAfter);
    reported_ = false;
}

void SimInsertCard::Start() {
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    // With no waiting time the button shows from the start, because Update returns at once and
    // would never turn it on.
    SetActive(btnClose, closeAfter <= 0.0f);
}

void SimInsertCard::Update() {
    if (closeAfter <= 0.0f) return;
    closeAfter -= app()->time().unscaledDeltaTime;
    // Rounds up, so 1.2 s left reads "2" and the text goes empty only when the wait is over.
    if (fx::Text* t = countdownText.get()) t->text = closeAfter > 0.0f ? std::to_string(static_cast<int>(std::ceil(closeAfter))) : "";
    if (closeAfter <= 0.0f) SetActive(btnClose, true);
}

void SimInsertCard::BeforeClose() {
    // The flag keeps one showing to one answer even if BeforeClose runs again; Init clears it for
    // the next.
    if (reported_) return;
    reported_ = true;
    HostSimCards::Report(*app(), "InsertClosed");
}

// ---- the reward video

void SimVideoCard::Init(const UIParams& list) {
    length = left = SecondsIn(list, length);
    reported_ = watched_ = false;
    Show();
}

void SimVideoCard::Start() {
    if (IButton* b = btnSkip.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { Finish(false); }));
    Show();
}

void SimVideoCard::Update() {
    // Once the card is closed the countdown stops, so a skipped video cannot run on to its end.
    if (isClose) return;
    left -= app()->time().unscaledDeltaTime;
    Show();
    if (left <= 0.0f) Finish(true);
}

void SimVideoCard::Show() {
    if (fx::Text* t = countdownText.get()) t->text = std::to_string(static_cast<int>(std::ceil(left > 0.0f ? left : 0.0f)));
    // The bar fills as time passes: length 5 with 2 left gives 1 - 2/5 = 0.6. A zero length shows
    // a full bar and avoids the division.
    if (fx::Image* p = progress.get()) p->fillAmount = length > 0.0f ? 1.0f - (left > 0.0f ? left : 0.0f) / length : 1.0f;
}

void SimVideoCard::Finish(bool watched) {
    if (isClose) return;
    // Must be set before CloseUI, since BeforeClose reads it to choose between "true" and "false".
    // The isClose test above lets the first ending win.
    watched_ = watched;
    CloseUI();
}

void SimVideoCard::BeforeClose() {
    if (reported_) return;
    reported_ = true;
    // Closed any other way than to the end counts as skipped.
    HostSimCards::Report(*app(), "VideoClosed", watched_ ? "true" : "false");
}

// ---- the leaderboard

void SimRankCard::Init(const UIParams& list) { Fill(list); }

void SimRankCard::RefreshView(UIID, UIID, const Action& callback, const UIParams& list) {
    Fill(list);
    callback();
}

void SimRankCard::Fill(const UIParams& list) {
    const auto parsed = fx::ParseJsonBounded(UIParamText(list, 0).value_or("[]"));
    // Rows keep the order they arrive in; nothing is sorted here. Input that is not an array
    // leaves the list empty, and the text for no scores takes its place.
    rows.clear();
    int place = 0;
    if (parsed.is_array())
        for (const auto& r : parsed) {
            // Skipped rows use up no place number: scores 40, "x" and 12 give "1.   40" and "2.
            // 12".
            if (!r.is_object() || !r.contains("score") || !r["score"].is_number_integer()) continue;
            rows += (rows.empty() ? "" : "\n") + std::to_string(++place) + ".   " + std::to_string(r["score"].get<int64_t>());
        }
    if (rows.empty()) rows = Tr(TextId::SimNoScores);
    if (fx::Text* t = rowsText.get()) t->text = rows;
}

void SimRankCard::Start() {
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    // Fill keeps its result in rows, so a text widget that was not there during Fill still gets it
    // here.
    if (fx::Text* t = rowsText.get()) t->text = rows;
}

void SimRankCard::BeforeClose() { HostSimCards::Report(*app(), "RankClosed"); }

namespace {

using F = fx::TemplateFields;

// The fields of each card of Screens.def (its view kind Card, its class <name>Card).
void BindSimBanner(SimBannerCard&, const F&) {}

void BindSimInsert(SimInsertCard& v, const F& f) {
    f.component("btnClose", v.btnClose);
    f.component("countdownText", v.countdownText);
}

void BindSimVideo(SimVideoCard& v, const F& f) {
    f.component("btnSkip", v.btnSkip);
    f.component("countdownText", v.countdownText);
    f.component("progress", v.progress);
}

void BindSimRank(SimRankCard& v, const F& f) {
    f.component("btnClose", v.btnClose);
    f.component("rowsText", v.rowsText);
}

}  // namespace

// Includes the screen list with macros that turn each Card entry into a RegisterView call and the
// other kinds into nothing. A new Card entry therefore needs a class named name##Card and a
// function Bind##name visible here, or this does not compile. The macros are undefined afterwards
// so that the list can be included elsewhere with other meanings.
void RegisterHostSimViews(fx::ComponentRegistry& registry) {
#define FLYOUT_SCREEN(name, number, layer, view) FLYOUT_REGISTER_##view(name)
#define FLYOUT_REGISTER_Card(name) RegisterView<name##Card>(registry, UIID::name, Bind##name);
#define FLYOUT_REGISTER_Screen(name)
#define FLYOUT_REGISTER_Demo(name)
#define FLYOUT_REGISTER_None(name)
#include "game/core/Screens.def"
#undef FLYOUT_REGISTER_None
#undef FLYOUT_REGISTER_Demo
#undef FLYOUT_REGISTER_Screen
#undef FLYOUT_REGISTER_Card
#undef FLYOUT_SCREEN
}
