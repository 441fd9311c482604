// The bot on the shipped game: it asks for aids as a player does, through the screens.
#include <gtest/gtest.h>

#include "../game/scenes/ShippedGameWorld.h"
#include "app/Bot.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"
#include "game/aids/HintSkill.h"
#include "game/screens/PanelSkills.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;

TEST(BotAids, AHintIsAskedForWithTheBulbAndTheSkillScreen) {
    ShippedLevels assets;
    Game g(assets, 3);
    auto* game = g.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    HintSkill* hint = game->getComponent<HintSkill>();
    ASSERT_NE(hint, nullptr);
    // A pane over the play field, under the screen's buttons: no cube can be touched, so the bot
    // turns in vain and then asks for a hint.
    fx::Node* pane = g.t->scene().createNode("Pane", game->node());
    auto* rt = pane->addComponent<fx::RectTransform>();
    rt->anchorMin = fx::vec2(0.0f);
    rt->anchorMax = fx::vec2(1.0f);
    rt->sizeDelta = fx::vec2(0.0f);
    pane->addComponent<fx::Image>()->color = fx::vec4(0.0f, 0.0f, 0.0f, 0.2f);
    pane->setSiblingIndex(0);
    const int lightsBefore = g.record().GetLight();

    Bot bot(g.t->app(), *g.manager());
    bool skillScreenSeen = false;
    ASSERT_TRUE(g.runUntil([&] {
        skillScreenSeen = skillScreenSeen || g.view<PanelSkills>(UIID::PanelSkills);
        return hint->IsHinting();
    }, 30.0)) << "no hint started";
    EXPECT_TRUE(skillScreenSeen) << "the hint did not come through the skill screen";
    EXPECT_EQ(bot.hints(), 1);
    EXPECT_EQ(g.record().GetLight(), lightsBefore);  // granted by the video, none spent
    // The screen goes once it has granted, and the bot is back at the level.
    EXPECT_TRUE(g.runUntil([&] { return g.view<PanelSkills>(UIID::PanelSkills) == nullptr; }, 3.0));
}

// With debug lines printed, one trace line a frame with the cluster's exact bits, which two
// builds' runs are diffed by; without them, none (the line is not even built).
TEST(BotTrace, OneLineAFrameWithTheClustersBitsOnlyWhenDebugLinesPrint) {
    ShippedLevels assets;
    Game g(assets, 775);
    for (const bool debug : {false, true}) {
        fx::Log::SetMinPrintLevel(debug ? fx::LogLevel::Debug : fx::LogLevel::Info);
        fx::Log::Capture log;
        {
            Bot bot(g.t->app(), *g.manager());
            g.t->frames(5);
        }
        fx::Log::SetMinPrintLevel(fx::LogLevel::Info);
        if (!debug) {
            EXPECT_EQ(log.count("[Bot] frame"), 0);
            continue;
        }
        EXPECT_EQ(log.count("[Bot] frame"), 5);
        // The level's starting turn, x y z w, as the shipped game sets it.
        EXPECT_TRUE(log.contains("[Bot] frame 1 ")) << "frames count from the bot's first";
        EXPECT_GE(log.count(" root be65b07e 3eba19f1 3db999e2 3f664ef9 "), 1);
        EXPECT_GE(log.count(" cubes "), 5);
    }
}

}  // namespace
