#pragma once
// The home screen: the next level's number, the daily challenge with its lock and its "done"
// mark, a count of players who cleared today, and the start, settings, shop, leaderboard and
// sign-in buttons. The turning preview of the next level stands behind it.
#include <cstdint>

#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelHome : public BaseUI {
public:
    fx::Weak<IButton> btnStart, btnSettings, btnDaily, btnRank, btnShop, btnSign;
    fx::Weak<fx::Text> levelText, countText;

    Action callback;

    static constexpr int kDailyFromLevel = 6;
    static constexpr int kChallengeLevels = 29;

    void Init(const UIParams& list) override;
    void BeforeClose() override;
    void Start() override;
    // Every frame, so that the preview stays clear of the buttons after a resize.
    void LateUpdate() override;

    void SetCounts();
    static int64_t CalculateMinuteCount(int perMinuteNum);
    // Today's local midnight in Unix milliseconds.
    static int64_t DayStart();
    // The challenge level for a daily counter.
    static int ChallengeFor(int everyDay) { return everyDay % kChallengeLevels + 1; }

    void OnStart(fx::Node*);
    void OnDaily(fx::Node*);

private:
    void Nothing(UEvent&) {}
    // A language switch shows the level and the count again in the new language.
    void OnRefreshLanguage(UEvent&);
    void ShowLevel();
};
