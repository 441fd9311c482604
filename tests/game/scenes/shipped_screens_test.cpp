// The shipped game as a player meets it: the loading and main scenes, the shipped templates and
// atlas, fingers on the screen. The top bar's gold after the victory's cross, the coins of a
// gold gain, a restart inside the win second, and the top bar's place beside every dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "Drawn.h"
#include "ShippedGameWorld.h"
#include "TestApp.h"
#include "engine/camera/Camera.h"
#include "game/core/EventMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelRestart.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSign.h"
#include "game/screens/PanelTop.h"
#include "game/screens/PanelVictory.h"

namespace {

namespace fs = std::filesystem;

// Videos and everything else answered like the desktop, analytics kept quiet.
class QuietHost : public Ads::Backend {
public:
    void TrackEvent(const std::string&, const std::string&) override {}
};

class ScreensGame {
public:
    // A player on `level`, which holds one cube free to leave.
    explicit ScreensGame(fx::ivec2 screen = {450, 800}, int level = 4) {
        const fs::path src(FLYOUT_SOURCE_DIR), built(FLYOUT_BUILD_DIR);
        fs::copy(src / "tests/game/data/fixtures/Cfgs", assets.path() / "Cfgs");
        fs::copy_file(src / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        // The templates as written, the atlas and sounds as the build makes them.
        for (const char* dir : {"Interface", "Cubes", "Aids"}) fs::copy(src / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        fs::copy(built / "assets/Sprites", assets.path() / "Sprites", fs::copy_options::recursive);
        // The sanitizer builds make no sounds: these tests look, they do not listen.
        for (const char* dir : {"SFX", "Notes"})
            if (fs::exists(built / "assets" / dir)) fs::copy(built / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        fs::create_directories(assets.path() / "Levels");
        for (int n : {level, level + 1})
            std::ofstream(assets.path() / "Levels" / ("Level" + std::to_string(n) + ".json"))
                << R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":5}]})";
        GameSettings::Set(fxtest::TestSettings());
        Ads::Use(&host);
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = (data.path() / "d").string();
        cfg.screenSize = screen;
        shippedgame::StoreEarlierRun(cfg, level);
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        RegisterGameScenes(t->app());
        t->app().loadScene(Load::kSceneName);
        started = t->stepUntil([&] { return home() && home()->btnStart && home()->btnStart->node()->activeInHierarchy() && top(); }, 10.0);
        t->runFor(0.5);  // the home screen's pop-up and the top bar's first frame
    }
    ~ScreensGame() {
        t.reset();
        EventMgr::Terminate();
        Ads::Use(nullptr);
        GameSettings::Reset();
        Constants::GameState = 0;
    }

    template <class T>
    T* view(UIID id) const {
        return UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
    }
    PanelHome* home() const { return view<PanelHome>(UIID::PanelHome); }
    PanelTop* top() const { return view<PanelTop>(UIID::PanelTop); }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }

    // A finger tap on a button's middle, through the interface's event system.
    bool tap(const fx::Weak<IButton>& b) {
        if (!b || !b->node()->activeInHierarchy()) return false;
        const fx::Rect r = b->getComponent<fx::RectTransform>()->worldRect();
        t->tapTouch(r.center() * fx::Canvas::Of(b->node())->scaleFactor());
        return true;
    }
    // Start on the home screen, wait for the cube and tap it: the level is won.
    bool playAndWin() {
        if (!tap(home()->btnStart)) return false;
        CubeGameManager* gm = nullptr;
        if (!t->stepUntil([&] { return (gm = CubeGameManager::Instance) && gm->IsLevelReady(); }, 5.0)) return false;
        t->runFor(0.2);
        Cube* cube = gm->allCubes.empty() ? nullptr : gm->allCubes[0].get();
        if (!cube) return false;
        const fx::vec3 at = gm->sceneCamera->WorldToScreenPoint(cube->node()->position());
        const int level = record().GetLevel();
        t->tapTouch(fx::vec2(at));
        return record().GetLevel() == level + 1;
    }
    // The gold pill as drawn: everything of the top bar's gold group on screen.
    std::vector<fxtest::Drawn> gold() const {
        const PanelTop* bar = top();
        return bar && bar->goldPanel ? fxtest::DrawnUnder(t->scene(), bar->goldPanel.get()) : std::vector<fxtest::Drawn>{};
    }
    // Coins of the top bar in flight: drawn coin sprites on its canvas, its own icon left out.
    std::vector<fxtest::Drawn> flyingCoins() const {
        std::vector<fxtest::Drawn> out;
        const PanelTop* bar = top();
        if (!bar) return out;
        const fx::Canvas* canvas = fx::Canvas::Of(bar->node());
        for (const fxtest::Drawn& d : fxtest::DrawnSprites(t->scene(), "icon_coin"))
            if (d.canvas == canvas && d.node != bar->coinIcon.get()) out.push_back(d);
        return out;
    }

    fxtest::TempDir assets, data;
    QuietHost host;
    std::unique_ptr<fxtest::TestApp> t;
    bool started = false;
};

TEST(ShippedScreens, ClosingTheVictoryWithTheCrossKeepsTheGoldOnHomeAndInTheShop) {
    ScreensGame g;
    ASSERT_TRUE(g.started);
    EXPECT_FALSE(g.gold().empty()) << "the gold shows over the home screen";
    ASSERT_TRUE(g.playAndWin());
    EXPECT_TRUE(g.gold().empty()) << "and hides while a level is played";
    ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelVictory>(UIID::PanelVictory) != nullptr; }, 2.0));
    g.t->runFor(0.5);
    EXPECT_FALSE(g.gold().empty()) << "the victory shows it";
    ASSERT_TRUE(g.tap(g.view<PanelVictory>(UIID::PanelVictory)->btnClose));
    g.t->runFor(1.0);
    ASSERT_NE(g.home(), nullptr);
    EXPECT_EQ(g.view<PanelVictory>(UIID::PanelVictory), nullptr);
    EXPECT_FALSE(g.gold().empty()) << "home after the cross";
    ASSERT_TRUE(g.tap(g.home()->btnShop));
    g.t->runFor(0.6);
    ASSERT_NE(g.view<PanelShop>(UIID::PanelShop), nullptr);
    EXPECT_FALSE(g.gold().empty()) << "the shop over home";
}

TEST(ShippedScreens, EveryGoldGainBurstsCoinsThatFlyIntoThePill) {
    ScreensGame g;
    ASSERT_TRUE(g.started);
    EXPECT_TRUE(g.flyingCoins().empty());
    ASSERT_TRUE(g.playAndWin());
    ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelVictory>(UIID::PanelVictory) != nullptr; }, 2.0));
    g.t->runFor(0.5);
    const int gold = g.record().GetGoldNum();
    ASSERT_TRUE(g.tap(g.view<PanelVictory>(UIID::PanelVictory)->btnNext));
    EXPECT_EQ(g.record().GetGoldNum(), gold + 5);
    g.t->runFor(1.0);  // every coin has left: ten of them, each after its short wait
    const auto burst = g.flyingCoins();
    EXPECT_EQ(burst.size(), 10u);
    // They burst out of the middle of the screen and head for the pill's coin.
    const fx::Canvas* canvas = fx::Canvas::Of(g.top()->node());
    const fx::vec2 middle = canvas->size() * canvas->scaleFactor() * 0.5f;
    const fx::vec2 icon = g.top()->coinIcon->getComponent<fx::RectTransform>()->worldRect().center() * canvas->scaleFactor();
    float before = 0.0f;
    for (const auto& c : burst) before += glm::distance(c.rect.center(), icon);
    EXPECT_GT(before / static_cast<float>(burst.size()), 0.5f * glm::distance(middle, icon));
    g.t->runFor(1.6);
    const auto late = g.flyingCoins();
    ASSERT_FALSE(late.empty());
    float after = 0.0f;
    for (const auto& c : late) after += glm::distance(c.rect.center(), icon);
    EXPECT_LT(after / static_cast<float>(late.size()), before / static_cast<float>(burst.size()));
    g.t->runFor(1.5);
    EXPECT_TRUE(g.flyingCoins().empty()) << "all landed";
}

TEST(ShippedScreens, ARestartInsideTheWinSecondIsRefusedAndTheVictoryOpensOverTheWonLevel) {
    ScreensGame g;
    ASSERT_TRUE(g.started);
    int reloads = 0;
    ASSERT_TRUE(g.playAndWin());
    CubeGameManager::Instance->OnNextLevel.Subscribe([&] { ++reloads; });
    PanelGame* game = g.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    g.t->runFor(0.3);
    ASSERT_TRUE(g.tap(game->btnRestart));
    g.t->runFor(0.3);
    // Where the dialog opens, its restart would load the level after the won one.
    if (PanelRestart* dialog = g.view<PanelRestart>(UIID::PanelRestart)) g.tap(dialog->btnRestart);
    g.t->runFor(1.0);
    EXPECT_EQ(g.view<BaseUI>(UIID::PanelRestart), nullptr);
    EXPECT_EQ(reloads, 0);
    ASSERT_NE(g.view<PanelVictory>(UIID::PanelVictory), nullptr);
    // The victory's next goes on from the won level, once.
    ASSERT_TRUE(g.tap(g.view<PanelVictory>(UIID::PanelVictory)->btnNext));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(game->_currentLevel, 5);
}

// The top bar's gold against everything else drawn: no overlap except with full-screen masks,
// and a sorting order no other view on screen has.
void ExpectTopBarApart(const ScreensGame& g, const std::string& where) {
    SCOPED_TRACE(where);
    const auto gold = g.gold();
    ASSERT_FALSE(gold.empty()) << "the gold shows";
    const fx::Canvas* bar = fx::Canvas::Of(g.top()->node());
    const fx::vec2 screen = fx::vec2(g.t->app().screenSize());
    for (const fxtest::Drawn& d : fxtest::DrawnUi(g.t->scene())) {
        if (d.canvas == bar) continue;
        EXPECT_NE(d.order, bar->sortingOrder) << d.node->name << " shares the top bar's order";
        const fx::vec2 size = d.rect.size();
        if (size.x >= screen.x - 1.0f && size.y >= screen.y - 1.0f) continue;  // a dimming mask
        for (const fxtest::Drawn& p : gold)
            EXPECT_FALSE(fxtest::Overlaps(p.rect, d.rect))
                << p.node->name << " [" << p.rect.min.x << "," << p.rect.min.y << " " << p.rect.max.x << "," << p.rect.max.y << "] over "
                << d.node->name << " [" << d.rect.min.x << "," << d.rect.min.y << " " << d.rect.max.x << "," << d.rect.max.y << "]";
    }
    // Over the screens it shows on.
    for (UIID id : {UIID::PanelHome, UIID::PanelVictory})
        if (const BaseUI* v = g.view<BaseUI>(id)) {
            EXPECT_GT(bar->sortingOrder, fx::Canvas::Of(v->node())->sortingOrder) << UIIDName(id);
        }
    // Inside the screen.
    for (const fxtest::Drawn& p : gold) {
        EXPECT_GE(p.rect.min.y, -0.5f);
        EXPECT_LE(p.rect.max.y, screen.y + 0.5f);
        EXPECT_GE(p.rect.min.x, -0.5f);
    }
}

TEST(ShippedScreensLayout, TheTopBarsGoldSharesItsPlaceWithNoDialogAtTwoPhoneSizes) {
    for (const fx::ivec2 size : {fx::ivec2(450, 800), fx::ivec2(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ScreensGame g(size);
        ASSERT_TRUE(g.started);
        ExpectTopBarApart(g, "home");
        struct Dialog {
            UIID id;
            std::function<fx::Weak<IButton>(PanelHome&)> opener;
            std::function<fx::Weak<IButton>(BaseUI&)> closer;
        };
        const Dialog dialogs[] = {
            {UIID::PanelSettings, [](PanelHome& h) { return h.btnSettings; }, [](BaseUI& v) { return static_cast<PanelSettings&>(v).btnClose; }},
            {UIID::PanelShop, [](PanelHome& h) { return h.btnShop; }, [](BaseUI& v) { return static_cast<PanelShop&>(v).btnBack; }},
            {UIID::PanelSign, [](PanelHome& h) { return h.btnSign; }, [](BaseUI& v) { return static_cast<PanelSign&>(v).btnClose; }},
        };
        for (const Dialog& d : dialogs) {
            ASSERT_TRUE(g.tap(d.opener(*g.home()))) << UIIDName(d.id);
            g.t->runFor(0.6);
            BaseUI* v = g.view<BaseUI>(d.id);
            ASSERT_NE(v, nullptr) << UIIDName(d.id);
            ExpectTopBarApart(g, UIIDName(d.id) + " over home");
            ASSERT_TRUE(g.tap(d.closer(*v))) << UIIDName(d.id);
            g.t->runFor(0.6);
            ASSERT_EQ(g.view<BaseUI>(d.id), nullptr) << UIIDName(d.id);
        }
        ASSERT_TRUE(g.playAndWin());
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelVictory>(UIID::PanelVictory) != nullptr; }, 2.0));
        g.t->runFor(0.5);
        ExpectTopBarApart(g, "victory over the level");
    }
}

}  // namespace
