// The skill screen: spending from the stock, a skill for a video, a failed video, no callback.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/screens/PanelSkills.h"

namespace {

using fxtest::ScreenWorld;

struct Opened {
    PanelSkills* view;
    std::vector<int> calls;
};

TEST(PanelSkills, WithStockTheUseButtonSpendsOneAndStartsTheSkill) {
    ScreenWorld w;
    // Adding the difference brings the stock to exactly 2, whatever a new record starts with.
    w.record().AddBomb(2 - w.record().GetBomb());
    std::vector<int> calls;
    // The arguments travel as std::any, which keeps the exact type. The lambda is therefore first
    // stored as a SkillCallback; passed as it is, it would arrive under its own type. The same
    // goes for int32_t in the call below.
    PanelSkills::SkillCallback cb = [&](int t) { calls.push_back(t); };
    auto* v = w.open<PanelSkills>(UIID::PanelSkills, UIID::PanelGame, {int32_t{SkillType::Bomb}, cb});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->text, "炸弹");
    EXPECT_EQ(v->description->text, "随机炸毁3个方块");
    EXPECT_TRUE(v->goods[0]->activeSelf());
    EXPECT_FALSE(v->goods[2]->activeSelf());
    // Use and claim exclude each other: with stock the player spends, without it a video is
    // offered.
    EXPECT_TRUE(v->btnUse->node()->activeSelf());
    EXPECT_FALSE(v->btnClaim->node()->activeSelf());
    ScreenWorld::press(v->btnUse.get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetBomb(), 1);
    EXPECT_EQ(calls, (std::vector<int>{SkillType::Bomb}));
    EXPECT_EQ(w.count("RefreshBtnInfo"), 1);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSkills), nullptr);
}

TEST(PanelSkills, WithoutStockAVideoGrantsOneUseAndAFailedOneNothing) {
    ScreenWorld w;
    // Adding the negative of the stock empties it, which brings up the claim button.
    w.record().AddLight(-w.record().GetLight());
    std::vector<int> calls;
    PanelSkills::SkillCallback cb = [&](int t) { calls.push_back(t); };
    auto* v = w.open<PanelSkills>(UIID::PanelSkills, UIID::PanelGame, {int32_t{SkillType::Light}, cb});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->text, "提示");
    EXPECT_FALSE(v->btnUse->node()->activeSelf());
    EXPECT_TRUE(v->btnClaim->node()->activeSelf());

    ScreenWorld::press(v->btnClaim.get());
    // A video without a reward leaves the screen open and the button working, so the player can
    // try again, as the second half does.
    w.host.answerVideo(false);
    w.t.runFor(0.3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w.host.events.empty());
    EXPECT_NE(w.mgr->GetViewById(UIID::PanelSkills), nullptr);

    ScreenWorld::press(v->btnClaim.get());
    w.host.answerVideo(true);
    w.t.runFor(0.3);
    EXPECT_EQ(calls, (std::vector<int>{SkillType::Light}));
    EXPECT_EQ(w.host.events, (std::vector<std::string>{"pay/skillTips"}));
    // The video's use goes straight to the skill and does not pass through the stock, which stays
    // at 0.
    EXPECT_EQ(w.record().GetLight(), 0);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSkills), nullptr);
}

// The reward belongs to the player once the video is watched, even if the screen has gone
// meanwhile. The answer must therefore be handled without relying on a living view, and must not
// close a closing screen a second time.
TEST(PanelSkills, AVideoEarnedWhileTheScreenClosesStillGrantsTheSkill) {
    struct Case {
        const char* name;
        double closingFor;  // seconds between the close and the video's answer
    };
    const Case cases[] = {{"still closing", 0.0}, {"closed and gone", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWorld w;
        w.record().AddMagic(-w.record().GetMagic());
        std::vector<int> calls;
        PanelSkills::SkillCallback cb = [&](int t) { calls.push_back(t); };
        auto* v = w.open<PanelSkills>(UIID::PanelSkills, UIID::PanelGame, {int32_t{SkillType::Magic}, cb});
        ASSERT_NE(v, nullptr);
        ScreenWorld::press(v->btnClaim.get());
        // Closes the screen while the video is still unanswered. From here on the view may be
        // destroyed, so the test no longer touches it.
        ScreenWorld::press(v->btnClose.get());
        // With 0.0 the answer comes while the screen is still closing; with 1.0 the close has run
        // its course first.
        w.t.runFor(c.closingFor);
        w.host.answerVideo(true);
        w.t.runFor(1.0);
        EXPECT_EQ(calls, (std::vector<int>{SkillType::Magic}));
        EXPECT_EQ(w.host.events, (std::vector<std::string>{"pay/skillMagic"}));
        EXPECT_EQ(w.count("RefreshBtnInfo"), 1);
        EXPECT_EQ(w.record().GetMagic(), 0);
        EXPECT_EQ(w.count("CLOSEUI:PanelSkills"), 1);  // closed once
        EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSkills), nullptr);
    }
}

// Two taps ask for two videos and both are answered with a reward, but only the first answer
// counts: one call and one event.
TEST(PanelSkills, OneScreenGrantsItsSkillOnce) {
    ScreenWorld w;
    w.record().AddBomb(-w.record().GetBomb());
    std::vector<int> calls;
    PanelSkills::SkillCallback cb = [&](int t) { calls.push_back(t); };
    auto* v = w.open<PanelSkills>(UIID::PanelSkills, UIID::PanelGame, {int32_t{SkillType::Bomb}, cb});
    ASSERT_NE(v, nullptr);
    ScreenWorld::press(v->btnClaim.get());
    ScreenWorld::press(v->btnClaim.get());  // a second tap before the first video ends
    w.host.answerVideo(true);
    w.host.answerVideo(true);
    w.t.runFor(1.0);
    EXPECT_EQ(calls, (std::vector<int>{SkillType::Bomb}));
    EXPECT_EQ(w.host.events, (std::vector<std::string>{"pay/skillEraser"}));
}

TEST(PanelSkills, WithoutACallbackUsingStillSpendsAndCloses) {
    ScreenWorld w;
    // At least one in stock, so that the use button is the one shown.
    w.record().AddMagic(1);
    const int before = w.record().GetMagic();
    // The empty std::any stands in the callback's place. The skill is still taken from the stock
    // and the screen still closes; only the call is left out.
    auto* v = w.open<PanelSkills>(UIID::PanelSkills, UIID::PanelGame, {int32_t{SkillType::Magic}, std::any()});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->text, "魔法棒");
    ScreenWorld::press(v->btnUse.get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetMagic(), before - 1);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSkills), nullptr);
}

}  // namespace
