// Where the shipped game puts the cluster, read from what a frame draws: once a shipped level has
// landed, its cubes lie in the room the in-game screen leaves between its top bars (level label,
// moves, progress and count) and its aid buttons, inside the screen's sides, at every shape of
// screen; a resize or a turn of the phone fits it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGameWorld.h"
#include "engine/render/DrawData.h"
#include "game/puzzle/HomePreviewManager.h"
#include "game/screens/PanelHome.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;

struct Band {
    fx::Rect free;
    bool found = false;
};

// The free band as drawn: below every drawn part of the top bars, above every aid button; on a
// screen on its side the bars stand in a column at the left and the aid buttons in one at the right.
Band DrawnBand(const fx::DrawData& d) {
    Band b;
    b.free = {fx::vec2(0.0f), fx::vec2(d.screenSize)};
    const bool side = d.screenSize.x > d.screenSize.y;
    int top = 0, bottom = 0;
    auto bar = [&](const fx::Rect& r) {
        if (side) b.free.min.x = std::max(b.free.min.x, r.max.x);
        else b.free.max.y = std::min(b.free.max.y, r.min.y);
    };
    auto button = [&](const fx::Rect& r) {
        if (side) b.free.max.x = std::min(b.free.max.x, r.min.x);
        else b.free.min.y = std::max(b.free.min.y, r.max.y);
    };
    for (const char* n : {"BtnSettings", "BtnRestart", "LevelPill", "Moves", "Progress"})
        if (const fx::UiSprite* s = d.FindSpriteOf(n)) {
            bar(s->screen);
            ++top;
        }
    for (const char* n : {"LevelText", "MovesText", "CurCubeText", "Slash", "TotalCubeText"})
        for (const fx::TextRun* t : d.FindTextsOf(n)) {
            bar(t->screen);
            bar(t->box);
        }
    for (const char* n : {"BtnBomb", "BtnMagic", "BtnLight", "BtnReset"})
        if (const fx::UiSprite* s = d.FindSpriteOf(n)) {
            button(s->screen);
            ++bottom;
        }
    b.found = top >= 4 && bottom >= 3;
    return b;
}

std::string Show(const fx::Rect& r) {
    return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " " + std::to_string(int(r.max.x)) + "," +
           std::to_string(int(r.max.y)) + "]";
}

void ExpectClusterInBand(Game& g, const std::string& where) {
    SCOPED_TRACE(where);
    fx::DrawDataBuilder builder;
    fx::DrawData d;
    builder.build(g.t->scene(), g.t->app().screenSize(), d);
    const Band band = DrawnBand(d);
    ASSERT_TRUE(band.found) << "the in-game bars are drawn";
    fx::Rect cluster;
    ASSERT_TRUE(d.MeshScreenBounds(~0u, cluster)) << "the cubes are drawn";
    const std::string both = "cluster " + Show(cluster) + " band " + Show(band.free);
    EXPECT_GE(cluster.min.x, band.free.min.x) << both;
    EXPECT_LE(cluster.max.x, band.free.max.x) << both;
    EXPECT_GE(cluster.min.y, band.free.min.y) << both;
    EXPECT_LE(cluster.max.y, band.free.max.y) << both;
    // Fitted, not merely small: it fills the band along one axis, less the margins.
    const fx::vec2 fill = cluster.size() / band.free.size();
    EXPECT_GT(std::max(fill.x, fill.y), 0.75f) << both;
}

TEST(BandLayout, EveryShippedSampleLandsBetweenTheBarsAtEveryShapeOfScreen) {
    const ShippedLevels assets({1, 5, 7, 15, 50, 77, 300, 775, 801});
    const fx::ivec2 sizes[] = {{450, 800}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {1280, 720}};
    for (const fx::ivec2 size : sizes) {
        const std::string screen = std::to_string(size.x) + "x" + std::to_string(size.y);
        Game g(assets, 1, size);
        for (int level : {1, 5, 7, 15, 50, 77, 300, 775, 801}) {
            if (level != 1) {
                g.manager()->NextLevel(level);
                g.runUntil([&] { return !g.manager()->IsLevelReady(); }, 1.0);
                ASSERT_TRUE(g.waitForLevel()) << screen << " level " << level;
            }
            g.t->step();
            ExpectClusterInBand(g, screen + " level " + std::to_string(level));
        }
    }
}

TEST(BandLayout, AResizeOrATurnOfThePhoneFitsTheClusterAgain) {
    const ShippedLevels assets({7, 775});
    Game g(assets, 7, {450, 800});
    ExpectClusterInBand(g, "450x800");
    const float before = g.clusterScale();
    for (const fx::ivec2 size : {fx::ivec2(1080, 2520), fx::ivec2(1280, 720), fx::ivec2(1536, 2048)}) {
        g.t->app().setScreenSize(size);
        g.t->runFor(0.1);
        ExpectClusterInBand(g, "after a resize to " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    g.t->app().setScreenSize({450, 800});
    g.t->runFor(0.1);
    EXPECT_NEAR(g.clusterScale(), before, before * 1e-3f) << "back on the first shape, the first fit";
    // The reset button returns to the fit of the current shape, not the one of the load.
    g.manager()->NextLevel(775);
    g.runUntil([&] { return !g.manager()->IsLevelReady(); }, 1.0);
    ASSERT_TRUE(g.waitForLevel());
    g.t->app().setScreenSize({1280, 720});
    g.t->runFor(0.1);
    g.manager()->cubeRoot->setLocalScale(fx::vec3(g.clusterScale() * 2.0f));
    g.manager()->ResetToInitialTransform(0.5f, fx::Ease::OutCubic);
    g.t->runFor(0.6);
    ExpectClusterInBand(g, "reset after a turn");
}

}  // namespace

namespace {

// The home screen of a player who stands on `level`, with the shipped levels.
class Home {
public:
    Home(const ShippedLevels& assets, int level, fx::ivec2 screen) {
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.str();
        cfg.screenSize = screen;
        shippedgame::StoreEarlierRun(cfg, level);
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        RegisterGameScenes(t->app());
        t->app().loadScene(Load::kSceneName);
        shown = t->stepUntil([&] { return HomePreviewManager::Instance && home() && home()->node()->activeInHierarchy(); }, 10.0);
        t->runFor(2.0);  // the preview's cubes are made and it turns
    }
    ~Home() {
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
        Constants::GameState = 0;
    }
    PanelHome* home() const { return UIMgr::Instance ? UIMgr::Instance->GetView<PanelHome>(UIID::PanelHome) : nullptr; }

    fxtest::TempDir data;
    std::unique_ptr<fxtest::TestApp> t;
    bool shown = false;
};

}  // namespace

// The turning preview behind the home screen stays clear of its buttons, on every side it shows.
TEST(BandLayout, TheHomePreviewTurnsClearOfTheHomeButtons) {
    const ShippedLevels assets({7, 300, 775});
    for (const fx::ivec2 size : {fx::ivec2(450, 800), fx::ivec2(1080, 2520), fx::ivec2(1536, 2048), fx::ivec2(1280, 720)})
        for (int level : {7, 300, 775}) {
            const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + " level " + std::to_string(level);
            Home h(assets, level, size);
            ASSERT_TRUE(h.shown) << where;
            for (int look = 0; look < 4; ++look) {
                fx::DrawDataBuilder builder;
                fx::DrawData d;
                builder.build(h.t->scene(), h.t->app().screenSize(), d);
                fx::Rect preview;
                ASSERT_TRUE(d.MeshScreenBounds(~0u, preview)) << where << ": the preview is drawn";
                for (const char* n : {"BtnStart", "LevelBadge", "BtnSettings", "BtnDaily", "BtnSign", "BtnShop", "BtnRank"}) {
                    const fx::UiSprite* s = d.FindSpriteOf(n);
                    ASSERT_NE(s, nullptr) << where << " " << n;
                    const bool apart = preview.max.x <= s->screen.min.x || s->screen.max.x <= preview.min.x ||
                                       preview.max.y <= s->screen.min.y || s->screen.max.y <= preview.min.y;
                    EXPECT_TRUE(apart) << where << " after " << look * 4 << " s: preview " << Show(preview) << " over " << n << " "
                                       << Show(s->screen);
                }
                EXPECT_GE(preview.min.x, 0.0f) << where;
                EXPECT_LE(preview.max.x, float(size.x)) << where;
                h.t->runFor(4.0);
            }
        }
}
