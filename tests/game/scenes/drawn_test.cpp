// What a player sees, read from the headless draw data of the shipped game (the real scenes,
// templates, sprites and fonts of the build): the in-game screen of a shipped level and the
// home screen, with their labels, buttons and the cluster where it lands on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ShippedGameWorld.h"
#include "TestApp.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/render/DrawData.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelToast.h"
#include "game/screens/PanelVictory.h"

namespace {

namespace fs = std::filesystem;
using fx::Rect;
using fx::vec2;

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack && inner.max.x <= outer.max.x + slack &&
           inner.max.y <= outer.max.y + slack;
}

class ShippedGameDrawn : public ::testing::Test {
protected:
    void SetUp() override {
        assets = fs::path(FLYOUT_BUILD_DIR) / "assets";
        if (!fs::exists(assets / "Sprites/Interface.json") || !fs::exists(assets / "Fonts/FlyoutLatin.ttf"))
            GTEST_SKIP() << "the build's assets are not made yet";
    }
    void TearDown() override {
        t.reset();
        EventMgr::Terminate();
        Ads::Use(nullptr);
        GameSettings::Reset();
    }
    // Boots the game as the command line does: a stored level, or straight into `playLevel`.
    void start(int storedLevel, std::optional<int> playLevel) {
        fx::AppConfig cfg;
        cfg.assetRoot = assets.string();
        cfg.dataDir = (data.path() / "d").string();
        cfg.screenSize = {450, 800};
        if (storedLevel > 1) shippedgame::StoreEarlierRun(cfg, storedLevel);
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        t->app().setRenderer(&renderer);
        GameFlowOptions flow;
        flow.level = playLevel;
        RegisterGameScenes(t->app(), flow);
        t->app().loadScene(Load::kSceneName);
        t->step();
    }
    const fx::DrawData& drawn() const { return renderer.last(); }
    Rect screen() const { return Rect{vec2(0.0f), vec2(drawn().screenSize)}; }
    // The sprite drawn by a child named `child` of the node named `parent`.
    const fx::UiSprite* spriteUnder(const std::string& parent, const std::string& child) const {
        for (const fx::UiSprite& s : drawn().sprites)
            if (s.nodeName == child && s.node->parent() && s.node->parent()->name == parent) return &s;
        return nullptr;
    }

    fs::path assets;
    fxtest::TempDir data;
    fx::HeadlessRenderer renderer;
    std::unique_ptr<fxtest::TestApp> t;
};

TEST_F(ShippedGameDrawn, TheInGameScreenShowsTheLevelLabelTheAidButtonsAndTheClusterOnScreen) {
    start(1, 12);
    CubeGameManager* gm = nullptr;
    for (int i = 0; i < 600; ++i) {
        t->step();
        gm = Main::Instance ? Main::Instance->gameManager.get() : nullptr;
        if (gm && gm->IsLevelReady()) break;
    }
    ASSERT_TRUE(gm && gm->IsLevelReady());
    t->runFor(1.0);  // the cubes have flown in
    const fx::DrawData& d = drawn();

    auto labels = d.FindTextsOf("LevelText");
    ASSERT_EQ(labels.size(), 1u);
    const fx::TextRun& label = *labels[0];
    EXPECT_EQ(label.text, "第 12 关");
    const fx::UiSprite* pill = d.FindSpriteOf("LevelPill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->spriteName, "pill");
    EXPECT_GT(label.box.size().x, 10.0f);
    EXPECT_TRUE(Inside(label.box, pill->screen)) << "the label fits its pill";
    EXPECT_GT(label.box.min.y, screen().max.y * 0.75f) << "at the top";

    Rect buttons{vec2(1e9f), vec2(-1e9f)};
    for (const auto& [button, icon] : {std::pair{"BtnBomb", "icon_bomb"}, {"BtnMagic", "icon_refresh"}, {"BtnLight", "icon_hint"}}) {
        SCOPED_TRACE(button);
        const fx::UiSprite* face = d.FindSpriteOf(button);
        const fx::UiSprite* shown = spriteUnder(button, "Icon");
        ASSERT_NE(face, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(face->spriteName, "btn_blue");
        EXPECT_EQ(shown->spriteName, icon);
        EXPECT_TRUE(Inside(shown->screen, face->screen));
        EXPECT_TRUE(Inside(face->screen, screen()));
        EXPECT_LT(face->screen.max.y, screen().max.y * 0.25f) << "at the bottom";
        EXPECT_GT(face->canvasOrder, -1);
        buttons.max = glm::max(buttons.max, face->screen.max);
    }

    Rect cluster;
    ASSERT_TRUE(d.MeshScreenBounds(~0u, cluster));
    EXPECT_TRUE(Inside(cluster, screen())) << cluster.min.x << "," << cluster.min.y << " " << cluster.max.x << "," << cluster.max.y;
    EXPECT_GT(cluster.size().x, screen().max.x * 0.3f);
    EXPECT_GT(cluster.min.y, buttons.max.y) << "above the aid buttons";
    EXPECT_LT(cluster.max.y, label.box.min.y) << "below the level label";
}

TEST_F(ShippedGameDrawn, TheHomeScreenShowsTheStoredLevelTheStartButtonAndThePreview) {
    start(4, std::nullopt);
    for (int i = 0; i < 600 && !(UIMgr::Instance && UIMgr::Instance->GetViewById(UIID::PanelHome)); ++i) t->step();
    ASSERT_NE(UIMgr::Instance->GetViewById(UIID::PanelHome), nullptr);
    t->runFor(1.0);
    const fx::DrawData& d = drawn();

    const fx::UiSprite* badge = d.FindSpriteOf("LevelBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->spriteName, "pill");
    auto levels = d.FindTexts("第4关");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->nodeName, "Level");
    EXPECT_TRUE(Inside(levels[0]->box, badge->screen));
    EXPECT_GT(levels[0]->box.size().x, 10.0f);

    const fx::UiSprite* start = d.FindSpriteOf("BtnStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->spriteName, "btn_green");
    const fx::UiSprite* play = spriteUnder("BtnStart", "Icon");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->spriteName, "icon_play");
    EXPECT_TRUE(Inside(play->screen, start->screen));
    auto startLabel = d.FindTexts("开始");
    ASSERT_EQ(startLabel.size(), 1u);
    EXPECT_TRUE(Inside(startLabel[0]->box, start->screen));
    EXPECT_TRUE(Inside(start->screen, screen()));
    // The side buttons, each with its icon on its face.
    for (const auto& [button, icon] : {std::pair{"BtnSign", "icon_gift"}, {"BtnShop", "icon_shop"}, {"BtnRank", "icon_leaderboard"}}) {
        SCOPED_TRACE(button);
        const fx::UiSprite* face = d.FindSpriteOf(button);
        const fx::UiSprite* shown = spriteUnder(button, "Icon");
        ASSERT_NE(face, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->spriteName, icon);
        EXPECT_TRUE(Inside(shown->screen, face->screen));
        EXPECT_TRUE(Inside(face->screen, screen()));
    }
    // Nothing of the in-game screen is drawn.
    EXPECT_TRUE(d.FindTextsOf("LevelText").empty());

    // The cluster of the level to come turns behind the screen, on it and clear of the start button.
    Rect preview;
    ASSERT_TRUE(d.MeshScreenBounds(~0u, preview));
    EXPECT_TRUE(Inside(preview, screen())) << preview.min.x << "," << preview.min.y << " " << preview.max.x << "," << preview.max.y;
    EXPECT_GT(preview.size().x, screen().max.x * 0.2f);
    EXPECT_GT(preview.min.y, start->screen.max.y) << "above the start button";
}

// Headless play draws the art sheet's sprites without ever decoding its pictures: only a renderer
// that uploads a texture asks for pixels, and then gets the whole page.
TEST_F(ShippedGameDrawn, TheHomeScreenDrawsTheArtSheetWithoutDecodingItsPictures) {
    start(4, std::nullopt);
    for (int i = 0; i < 600 && !(UIMgr::Instance && UIMgr::Instance->GetViewById(UIID::PanelHome)); ++i) t->step();
    ASSERT_NE(UIMgr::Instance->GetViewById(UIID::PanelHome), nullptr);
    t->runFor(1.0);
    const fx::DrawData& d = drawn();
    const fx::UiSprite* start = d.FindSpriteOf("BtnStart");
    ASSERT_NE(start, nullptr);
    ASSERT_GE(start->texture, 0);
    ASSERT_LT(static_cast<size_t>(start->texture), d.textures.size());
    for (const auto& page : d.textures) {
        SCOPED_TRACE(page->address);
        EXPECT_GT(page->width, 0);
        EXPECT_TRUE(page->rgba.empty()) << "decoded by a run that shows nothing";
    }
    const fx::Sprite& sheet = *d.textures[static_cast<size_t>(start->texture)];
    const std::vector<uint8_t>& px = sheet.pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4);
    size_t opaque = 0;
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] == 255;
    EXPECT_GT(opaque, px.size() / 40) << "the sheet's sprites are there";
}

// Level 1 won, and level 2 cannot be fetched (offline on the page): the in-game screen waits
// with the new level's label and no counters of the level before, and draws no board.
TEST_F(ShippedGameDrawn, ALevelWaitingForTheNetworkShowsNoCountersOfTheLevelBefore) {
    // The build's assets without level 2, which only a server has.
    fxtest::TempDir site;
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "Levels") fs::copy(e.path(), site.path() / e.path().filename(), fs::copy_options::recursive);
    fs::create_directories(site.path() / "Levels");
    for (const char* f : {"Level1.json", "Level1.lvl"}) fs::copy_file(assets / "Levels" / f, site.path() / "Levels" / f);
    assets = site.path();
    start(1, std::nullopt);
    t->app().assets().setFetcher([](const std::string& address, std::function<void(bool)> arrived) {
        arrived(address.find("Levels/Level2.") == std::string::npos);  // offline for level 2
    });
    CubeGameManager* gm = nullptr;
    ASSERT_TRUE(t->stepUntil([&] { return (gm = CubeGameManager::Instance) && gm->IsLevelReady(); }, 10.0));
    t->runFor(1.0);
    auto shown = [&](const char* node) {
        auto runs = drawn().FindTextsOf(node);
        return runs.size() == 1 ? runs[0]->text : std::string("<" + std::to_string(runs.size()) + " runs>");
    };
    const std::string movesBefore = shown("MovesText");
    EXPECT_EQ(shown("TotalCubeText"), std::to_string(gm->allCubes.size()));

    // Won by taps on the free cubes.
    UserData* record = UserCacheMgr::Instance->GetUserData();
    for (int taps = 0; taps < 20 && record->GetLevel() == 1; ++taps) {
        const std::vector<Cube*> free = gm->GetCubesNotBlocked();
        ASSERT_FALSE(free.empty());
        t->tapTouch(fx::vec2(gm->sceneCamera->WorldToScreenPoint(free[0]->node()->position())));
        t->runFor(0.3);
    }
    ASSERT_EQ(record->GetLevel(), 2);
    PanelVictory* victory = nullptr;
    ASSERT_TRUE(t->stepUntil([&] { return (victory = UIMgr::Instance->GetView<PanelVictory>(UIID::PanelVictory)) != nullptr; }, 5.0));
    t->runFor(1.0);
    const fx::Rect next = victory->btnNext->getComponent<fx::RectTransform>()->worldRect();
    t->tapTouch(next.center() * fx::Canvas::Of(victory->btnNext->node())->scaleFactor());
    ASSERT_TRUE(t->stepUntil([&] { return UIMgr::Instance->GetView<PanelToast>(UIID::PanelToast) != nullptr; }, 5.0));
    t->runFor(1.5);

    EXPECT_FALSE(gm->IsLevelReady());
    EXPECT_EQ(shown("LevelText"), "第 2 关");
    for (const char* node : {"MovesText", "CurCubeText", "TotalCubeText"}) EXPECT_EQ(shown(node), PanelGame::kWaitingText) << node;
    EXPECT_NE(shown("MovesText"), movesBefore);
    fx::Rect board;
    EXPECT_FALSE(drawn().MeshScreenBounds(~0u, board)) << "no cubes drawn";
    EXPECT_EQ(record->GetLevel(), 2) << "nothing skipped";
}

}  // namespace

// The loading cover draws its few sprites from their own small atlas: the interface atlas (the
// big picture, slow to decode and upload) is not read while the cover comes up.
TEST_F(ShippedGameDrawn, TheLoadingCoverDrawsFromItsOwnSmallAtlasOnly) {
    start(1, std::nullopt);
    const std::string root = t->app().assets().root();
    for (int i = 0; i < 10 && drawn().FindSprites("bar_track").empty(); ++i) t->step();
    const fx::DrawData& cover = drawn();
    ASSERT_FALSE(cover.FindSprites("bar_track").empty()) << "the cover's progress bar is not drawn";
    EXPECT_FALSE(t->app().assets().isLoaded(root + fx::SpriteAtlas::kInterface)) << "the big atlas was read for the cover";
    int pictures = 0;
    for (const fx::UiSprite& s : cover.sprites) {
        if (s.spriteName.empty()) continue;
        ++pictures;
        ASSERT_GE(s.texture, 0) << s.spriteName;
        ASSERT_LT(static_cast<size_t>(s.texture), cover.textures.size()) << s.spriteName;
        EXPECT_EQ(fs::path(cover.textures[static_cast<size_t>(s.texture)]->address).filename(), "Cover_0.png") << s.spriteName;
    }
    EXPECT_GE(pictures, 2);

    // The home screen, once there, draws from the interface atlas.
    for (int i = 0; i < 600 && !t->app().assets().isLoaded(root + fx::SpriteAtlas::kInterface); ++i) t->step();
    EXPECT_TRUE(t->app().assets().isLoaded(root + fx::SpriteAtlas::kInterface));
}

// The desktop runs the first update, and lays out its frame, while its window opens, before a
// renderer or the audio device is attached: that frame is the cover with its texts, no
// picture to upload, and nothing played.
TEST_F(ShippedGameDrawn, TheFirstFrameIsTheCoverLaidOutWithoutARenderer) {
    fx::AppConfig cfg;
    cfg.assetRoot = assets.string();
    cfg.dataDir = (data.path() / "d").string();
    cfg.screenSize = {450, 800};
    t = std::make_unique<fxtest::TestApp>(cfg);
    fx::App& app = t->app();
    RegisterGameScenes(app, GameFlowOptions{});
    app.loadScene(Load::kSceneName);
    app.update(1.0f / 60.0f);
    app.buildDrawData();
    const fx::DrawData& first = app.drawData();
    EXPECT_EQ(first.screenSize, fx::ivec2(450, 800));
    EXPECT_FALSE(first.FindTexts("0%").empty()) << "the cover's count is not laid out";
    EXPECT_FALSE(first.FindTexts("Flyout").empty()) << "the cover's title is not laid out";
    EXPECT_TRUE(first.textures.empty()) << "the first frame would upload a picture";
    EXPECT_FALSE(first.hasCamera) << "the first frame has 3D to draw";
    EXPECT_EQ(app.nullAudio().playingCount(), 0) << "a sound started before the audio device is attached";
    EXPECT_EQ(renderer.last().frame, 0) << "nothing was rendered";
}
