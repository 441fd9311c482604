// The first-level guide of the shipped game, read from what a frame draws: a new player's level 1
// shows a hand on a cube a tap would clear, with one line; the first tap takes both away for
// good (a mark in the preferences, not in the record); the first blocked tap after it explains
// the bump once; a player who is past level 1 sees none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedGameWorld.h"
#include "engine/render/DrawData.h"
#include "game/core/ICacheUtils.h"
#include "game/core/Texts.h"
#include "game/screens/FirstLevelGuide.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;

fx::DrawData Frame(Game& g) {
    fx::DrawDataBuilder builder;
    fx::DrawData d;
    builder.build(g.t->scene(), g.t->app().screenSize(), d);
    return d;
}

const fx::UiSprite* Hand(const fx::DrawData& d) {
    const auto hands = d.FindSprites(FirstLevelGuide::kHandSprite);
    return hands.size() == 1 ? hands[0] : nullptr;
}

bool Shows(const fx::DrawData& d, int32_t id) { return !d.FindTexts(Tr(id)).empty(); }

bool Inside(const fx::Rect& inner, const fx::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const fx::Rect& a, const fx::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

fx::vec2 ScreenOf(Game& g, const Cube* c) { return fx::vec2(g.manager()->sceneCamera->WorldToScreenPoint(c->node()->position())); }

// The cube in play whose centre is drawn nearest to `p`.
Cube* NearestTo(Game& g, fx::vec2 p) {
    Cube* best = nullptr;
    float bestD = 1e9f;
    for (const auto& w : g.manager()->allCubes)
        if (Cube* c = w.get()) {
            const float dist = glm::length(ScreenOf(g, c) - p);
            if (dist < bestD) bestD = dist, best = c;
        }
    return best;
}

bool FreeByTheBoard(Game& g, const Cube* c) {
    const PieceId id = g.manager()->PieceOf(c);
    const std::vector<PieceId> free = g.manager()->CurrentBoard().FreePieces();
    return id >= 0 && std::find(free.begin(), free.end(), id) != free.end();
}

// Where the drawn hand's fingertip points.
fx::vec2 Tip(const fx::UiSprite& hand) { return hand.screen.min + fx::vec2(0.36f, 0.95f) * hand.screen.size(); }

// The hand and its line lie in the band the screen leaves for the cluster, off the aid buttons.
void ExpectInTheBand(Game& g, const fx::DrawData& d, const std::string& where) {
    SCOPED_TRACE(where);
    const fx::Rect view = g.manager()->ViewBand();
    const fx::vec2 screen(d.screenSize);
    const fx::Rect band{view.min * screen, view.max * screen};
    const fx::UiSprite* hand = Hand(d);
    ASSERT_TRUE(hand);
    const fx::UiSprite* line = d.FindSpriteOf("GuideLine");
    ASSERT_TRUE(line);
    const auto texts = d.FindTexts(Tr(TextId::GuideTap));
    ASSERT_EQ(texts.size(), 1u);
    for (const fx::Rect& r : {hand->screen, line->screen, texts[0]->box}) EXPECT_TRUE(Inside(r, band));
    EXPECT_TRUE(Inside(texts[0]->box, line->screen)) << "the line fits its bubble";
    for (const char* button : {"BtnBomb", "BtnMagic", "BtnLight", "BtnReset", "BtnSettings", "BtnRestart"})
        if (const fx::UiSprite* b = d.FindSpriteOf(button)) {
            EXPECT_FALSE(Overlap(hand->screen, b->screen)) << button;
            EXPECT_FALSE(Overlap(line->screen, b->screen)) << button;
        }
}

TEST(FirstLevelGuide, ANewPlayersHandPointsAtAFreeCubeFollowsTheTurnAndLeavesForGoodAtTheFirstTap) {
    const ShippedLevels assets({1, 2});
    fxtest::TempDir player;
    {
        Game g(assets, std::nullopt, {750, 1334}, nullptr, player.str());
        ASSERT_EQ(g.record().GetLevel(), 1) << "a new player";
        g.t->runFor(0.2);
        fx::DrawData d = Frame(g);
        const fx::UiSprite* hand = Hand(d);
        ASSERT_TRUE(hand) << "the hand is drawn";
        EXPECT_TRUE(Shows(d, TextId::GuideTap));
        ExpectInTheBand(g, d, "at the start");
        Cube* pointed = NearestTo(g, Tip(*hand));
        ASSERT_TRUE(pointed);
        EXPECT_TRUE(FreeByTheBoard(g, pointed)) << "the hand points at a cube a tap clears";
        EXPECT_LT(glm::length(ScreenOf(g, pointed) - Tip(*hand)), 40.0f);

        // The player turns the cluster: the hand goes with a free cube.
        const fx::vec2 before = ScreenOf(g, pointed);
        const fx::vec2 from(200.0f, 420.0f);
        g.t->drag(from, from + fx::vec2(120.0f, 160.0f), 12);
        g.t->runFor(0.3);
        ASSERT_GT(glm::length(ScreenOf(g, pointed) - before), 20.0f) << "the cluster turned";
        d = Frame(g);
        hand = Hand(d);
        ASSERT_TRUE(hand) << "still there after a turn";
        pointed = NearestTo(g, Tip(*hand));
        ASSERT_TRUE(pointed);
        EXPECT_TRUE(FreeByTheBoard(g, pointed));
        EXPECT_LT(glm::length(ScreenOf(g, pointed) - Tip(*hand)), 40.0f) << "on the cube where the turn took it";
        ExpectInTheBand(g, d, "after a turn");

        // The first tap, on the cube it points at.
        EXPECT_FALSE(ICacheUtils::HasKey(g.t->app().prefs(), FirstLevelGuide::kTapMark));
        g.t->tapTouch(ScreenOf(g, pointed));
        g.t->step();
        EXPECT_EQ(ICacheUtils::GetData(g.t->app().prefs(), FirstLevelGuide::kTapMark).value_or(""), "1") << "stored at once";
        g.t->runFor(0.5);
        d = Frame(g);
        EXPECT_FALSE(Hand(d));
        EXPECT_FALSE(Shows(d, TextId::GuideTap));

        // A restart of level 1: no hand.
        g.manager()->NextLevel(1);
        g.runUntil([&] { return !g.manager()->IsLevelReady(); }, 1.0);
        ASSERT_TRUE(g.waitForLevel());
        g.t->runFor(0.5);
        EXPECT_FALSE(Hand(Frame(g))) << "after a restart";
    }
    // A later start of the same player, still on level 1: no hand.
    Game again(assets, std::nullopt, {750, 1334}, nullptr, player.str());
    ASSERT_EQ(again.record().GetLevel(), 1);
    again.t->runFor(0.5);
    const fx::DrawData d = Frame(again);
    EXPECT_FALSE(Hand(d)) << "after a new start";
    EXPECT_FALSE(Shows(d, TextId::GuideTap));
}

// A cube the camera sees, drawn nearest where it is tapped, that its tap would bump.
Cube* VisibleBlocked(Game& g) {
    for (const auto& w : g.manager()->allCubes)
        if (Cube* c = w.get(); c && !c->IsProps && !FreeByTheBoard(g, c) && g.manager()->IsCubeVisibleFromCamera(c->node()) &&
                               NearestTo(g, ScreenOf(g, c)) == c)
            return c;
    return nullptr;
}

// Moves on through the shipped levels until one shows a cube to bump.
Cube* LevelWithABump(Game& g, std::initializer_list<int> levels) {
    for (int level : levels) {
        if (level != g.manager()->LoadingLevel()) {
            g.manager()->NextLevel(level);
            g.runUntil([&] { return !g.manager()->IsLevelReady(); }, 1.0);
            if (!g.waitForLevel()) return nullptr;
        }
        if (Cube* c = VisibleBlocked(g)) return c;
    }
    return nullptr;
}

TEST(FirstLevelGuide, TheFirstBlockedTapExplainsTheBumpOnceInEitherLanguage) {
    const ShippedLevels assets({1, 2, 3, 4});
    Game g(assets);
    g.t->runFor(0.2);
    const fx::DrawData start = Frame(g);
    const fx::UiSprite* hand = Hand(start);
    ASSERT_TRUE(hand);
    Cube* first = NearestTo(g, Tip(*hand));
    ASSERT_TRUE(first);
    g.t->tapTouch(ScreenOf(g, first));
    g.t->runFor(0.5);
    EXPECT_FALSE(Shows(Frame(g), TextId::GuideBump)) << "a tap that clears says nothing";

    Cube* blocked = LevelWithABump(g, {1, 2, 3, 4});
    ASSERT_TRUE(blocked) << "a shipped level with a cube to bump";
    Texts::Instance->SetLanguage(Language::English);
    const int moves = g.manager()->GetMovesLeft();
    g.t->tapTouch(ScreenOf(g, blocked));
    g.t->runFor(0.3);
    ASSERT_EQ(g.manager()->GetMovesLeft(), moves - 1) << "the tap bumped";
    fx::DrawData d = Frame(g);
    const auto lines = d.FindTexts(Tr(TextId::GuideBump));
    ASSERT_EQ(lines.size(), 1u) << "the bump is explained";
    EXPECT_EQ(lines[0]->text, "A cube in the way: it bumps back, and the move is spent");
    const fx::Rect view = g.manager()->ViewBand();
    const fx::Rect band{view.min * fx::vec2(d.screenSize), view.max * fx::vec2(d.screenSize)};
    EXPECT_TRUE(Inside(lines[0]->box, band)) << "in the band, off the bars and buttons";
    EXPECT_EQ(ICacheUtils::GetData(g.t->app().prefs(), FirstLevelGuide::kBumpMark).value_or(""), "1");

    // It switches with the language while it shows, then goes by itself.
    Texts::Instance->SetLanguage(Language::Chinese);
    g.t->step();
    EXPECT_EQ(Frame(g).FindTexts("箭头前方有方块挡着：它撞一下弹回，这一步白走了").size(), 1u);
    g.t->runFor(FirstLevelGuide::kBumpLineSeconds + 0.2);
    EXPECT_FALSE(Shows(Frame(g), TextId::GuideBump));

    // A second bump says nothing.
    Cube* again = VisibleBlocked(g);
    ASSERT_TRUE(again);
    g.t->tapTouch(ScreenOf(g, again));
    g.t->runFor(0.3);
    EXPECT_EQ(g.manager()->GetMovesLeft(), moves - 2) << "bumped again";
    EXPECT_FALSE(Shows(Frame(g), TextId::GuideBump)) << "once only";
}

TEST(FirstLevelGuide, APlayerPastLevelOneSeesNoGuide) {
    const ShippedLevels assets({5});
    Game g(assets, 5);
    g.t->runFor(0.5);
    fx::DrawData d = Frame(g);
    EXPECT_FALSE(Hand(d));
    EXPECT_FALSE(Shows(d, TextId::GuideTap));
    // A bump of a player who played before the guide existed is not explained either.
    Cube* blocked = VisibleBlocked(g);
    ASSERT_TRUE(blocked);
    const int moves = g.manager()->GetMovesLeft();
    g.t->tapTouch(ScreenOf(g, blocked));
    g.t->runFor(0.3);
    ASSERT_EQ(g.manager()->GetMovesLeft(), moves - 1) << "the tap bumped";
    EXPECT_FALSE(Shows(Frame(g), TextId::GuideBump));
    EXPECT_FALSE(ICacheUtils::HasKey(g.t->app().prefs(), FirstLevelGuide::kBumpMark));
}

}  // namespace
