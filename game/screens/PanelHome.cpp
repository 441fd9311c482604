/*
 * Wires the home screen's buttons and fills its texts from the player record and the clock. Start
 * reads the record once for the level label and the look of the daily button, while OnDaily reads
 * it again at the tap. Both ways into the game set Constants::IsDayChallenge before they open
 * PanelGame and then close this panel. While the panel lives, LateUpdate keeps handing the free
 * screen band to HomePreviewManager, and BeforeClose clears that preview.
 */
#include "game/screens/PanelHome.h"

#include <ctime>

#include "game/core/Texts.h"
#include "game/core/TimeUtils.h"
#include "game/data/Constants.h"
#include "game/data/UserData.h"
#include "game/puzzle/HomePreviewManager.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenUtils.h"

// With no parameters the callback stays unset, which Start allows for.
void PanelHome::Init(const UIParams& list) {
    if (!list.empty()) callback = UIParamCallback(list, 0);
}

void PanelHome::BeforeClose() {
    if (HomePreviewManager::Instance) HomePreviewManager::Instance->ClearPreview();
}

void PanelHome::LateUpdate() {
    if (HomePreviewManager::Instance)
        HomePreviewManager::Instance->SetViewBand(Screens::FreeBand(node(), {"TopRight"}, {"Bottom"}, {"Side"}));
}

void PanelHome::Start() {
    Constants::GameState = 0;
    RegisterObserver(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &PanelHome::OnRefreshLanguage));
    if (IButton* b = btnStart.get()) b->AddEvent(IButton::Handler(this, &PanelHome::OnStart));
    if (IButton* b = btnSettings.get()) b->AddEvent(IButton::Handler([](fx::Node*) { Screens::Open(UIID::PanelSettings, UIID::PanelHome); }));
    if (IButton* b = btnShop.get()) b->AddEvent(IButton::Handler([](fx::Node*) { Screens::Open(UIID::PanelShop, UIID::PanelHome); }));

    UserData* record = Screens::Record();
    // Without a record the player counts as level 1, which keeps the daily challenge locked.
    const int level = record ? record->GetLevel() : 1;
    ShowLevel();

    if (IButton* daily = btnDaily.get()) {
        fx::Node* n = daily->node();
        const bool unlocked = level >= kDailyFromLevel;
        Screens::Show(n->child(0), unlocked);
        Screens::Show(n->child(1), !unlocked);
        const bool done = record && record->GetDayChallenge() >= 1;
        Screens::Show(n, "completed", done);
        // A finished challenge overrides the lock: child 0 shows and child 1 hides whatever the
        // level is.
        if (done) {
            Screens::Show(n->child(0), true);
            Screens::Show(n->child(1), false);
        }
        daily->AddEvent(IButton::Handler(this, &PanelHome::OnDaily));
    }
    if (IButton* b = btnRank.get())
        b->AddEvent(IButton::Handler([](fx::Node*) {
            Ads::OpenRank();
            Ads::TrackEvent("ClickRank", "clickRank");
        }));
    if (IButton* b = btnSign.get())
        b->AddEvent(IButton::Handler([](fx::Node*) {
            Screens::Open(UIID::PanelSign, UIID::UINone);
            Ads::TrackEvent("ClickSign", "clickSign");
        }));
    RegisterObserver(EventName::RefreshEnergy, EventListenerDelegate(this, &PanelHome::Nothing));
    RegisterObserver(EventName::RefreshEnergyTime, EventListenerDelegate(this, &PanelHome::Nothing));
    SetCounts();
    // Hidden here and again by the main scene's callback from the payload (it may come without).
    Screens::HideLoadingCover();
    if (callback) callback();
}

void PanelHome::OnStart(fx::Node*) {
    // The flag is shared state, so it must be cleared here or an earlier daily challenge would
    // still mark this game as one.
    Constants::IsDayChallenge = false;
    Screens::Open(UIID::PanelGame, UIID::PanelShop);
    CloseUI();
}

void PanelHome::OnDaily(fx::Node*) {
    UserData* record = Screens::Record();
    if (!record) return;
    // Done is tested before the level, so a finished challenge gets the "done" tip and is not
    // started twice.
    if (record->GetDayChallenge() >= 1) {
        Screens::Tip(Tr(TextId::HomeDailyDone), UIID::PanelHome);
    } else if (record->GetLevel() >= kDailyFromLevel) {
        Constants::IsDayChallenge = true;
        // The counter wraps through the 29 challenge levels: 28 gives level 29 and 29 gives level
        // 1 again.
        Constants::ChallengeLevel = ChallengeFor(record->GetEveryDay());
        Screens::Open(UIID::PanelGame, UIID::PanelShop);
        CloseUI();
    } else {
        Screens::Tip(Tr(TextId::HomeDailyLocked), UIID::PanelHome);
    }
}

// The number comes from the clock alone, at 6 for each full minute since local midnight.
void PanelHome::SetCounts() {
    if (fx::Text* t = countText.get()) t->text = Tr(TextId::HomeCount, CalculateMinuteCount(6));
}

void PanelHome::ShowLevel() {
    UserData* record = Screens::Record();
    if (fx::Text* t = levelText.get()) t->text = Tr(TextId::HomeLevel, record ? record->GetLevel() : 1);
}

void PanelHome::OnRefreshLanguage(UEvent&) {
    ShowLevel();
    SetCounts();
}

int64_t PanelHome::DayStart() {
    const std::time_t now = TimeUtils::Clock::to_time_t(TimeUtils::Now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A negative value lets mktime work out whether daylight saving holds at midnight, which can
    // differ from now on the day the clocks change.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local)) * 1000;
}

// The division comes first and drops the started minute: 90.5 minutes after midnight at 6 a minute
// gives 90 * 6 = 540.
int64_t PanelHome::CalculateMinuteCount(int perMinuteNum) {
    return (TimeUtils::GetTimeStampMilliSecond() - DayStart()) / 60000 * perMinuteNum;
}
