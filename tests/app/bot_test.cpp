// The bot on the shipped game: it asks for aids as a player does, through the screens.
#include <gtest/gtest.h>

#include "../game/scenes/ShippedGameWorld.h"
#include "app/Bot.h"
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

}  // namespace
