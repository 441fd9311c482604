/*
 * Builds a playable level session in temporary folders, so a test can write a level, open the
 * in-game screen and check the cubes, the player record and the ad requests. The constructor lays
 * out the asset files, starts the app, registers components, creates the managers and then wires
 * the scene. Tests call writeLevel before playLevel, move time with runFor or runUntil, and press
 * buttons with tap. PuzzleHooks and several Constants are process-wide, so they are set back on
 * construction and again on destruction.
 */
#pragma once
// A headless app with the managers, a play field like the main scene's, the UI root and the
// shipped view templates, and a recording ads backend in place of the host. Levels are written
// by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "game/aids/AidsComponents.h"
#include "game/core/AssetLoader.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventMgr.h"
#include "game/core/IButton.h"
#include "game/core/IScheduler.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/PuzzleHooks.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenComponents.h"

namespace leveltest {

namespace fs = std::filesystem;

// Records every request as one line ("interstitial", "event game lose_12", "score 12"); videos
// answer with `videoReward` at once, or wait for `finishVideo` when `holdVideos` is set.
class RecordingAds : public Ads::Backend {
public:
    std::vector<std::string> calls;
    bool videoReward = true;
    bool holdVideos = false;
    std::vector<Ads::RewardCallback> waiting;

    void DisplayBannerAd() override { calls.push_back("banner on"); }
    void ConcealBannerAd() override { calls.push_back("banner off"); }
    void DisplayInterstitialAd(std::function<void()> cb) override {
        calls.push_back("interstitial");
        if (cb) cb();
    }
    void DisplayRewardVideoAd(Ads::RewardCallback cb) override {
        calls.push_back("video");
        // The request is already in calls when the callback runs, so whatever the game records
        // from inside it comes after "video". A held video ignores videoReward; finishVideo
        // supplies its answer.
        if (holdVideos) waiting.push_back(std::move(cb));
        else if (cb) cb(videoReward, videoReward ? "" : "skipped");
    }
    void TrackEvent(const std::string& k, const std::string& n) override { calls.push_back("event " + k + " " + n); }
    void ShowRateBox(int n) override { calls.push_back("rate " + std::to_string(n)); }
    void SetScore(int32_t s) override { calls.push_back("score " + std::to_string(s)); }
    void finishVideo(bool reward) {
        // The list is taken out before the loop, so a callback that asks for another held video
        // adds to an empty waiting list, not to the one being walked. That request waits for the
        // next finishVideo.
        auto list = std::move(waiting);
        waiting.clear();
        for (auto& cb : list) cb(reward, reward ? "" : "skipped");
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

inline std::string Block(int x, int y, int dir) {
    return "{\"pos\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"z\":0},\"color\":1,\"dir\":" + std::to_string(dir) +
           "}";
}
inline std::string Level(const std::vector<std::string>& blocks) {
    std::string s = "{\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"blocks\":[";
    // The comma goes before each block but the first, so an empty list still gives a valid empty
    // array.
    for (size_t i = 0; i < blocks.size(); ++i) s += (i ? "," : "") + blocks[i];
    return s + "]}";
}
// `n` cubes in a column, every one free to leave towards the camera.
inline std::string FreeLevel(int n) {
    std::vector<std::string> b;
    for (int i = 0; i < n; ++i) b.push_back(Block(0, i, 5));
    return Level(b);
}
// `n` cubes in a row, each blocked by the next; the last one faces back.
inline std::string BlockedLevel(int n) {
    std::vector<std::string> b;
    // With n = 3 the directions are 3, 3, 2; with n = 1 the single cube gets 2.
    for (int i = 0; i < n; ++i) b.push_back(Block(i, 0, i + 1 < n ? 3 : 2));
    return Level(b);
}

class LevelWorld {
public:
    explicit LevelWorld(fx::ivec2 screen = {750, 1334}) {
        PuzzleHooks::Reset();
        Constants::GameState = 0;
        Constants::IsDayChallenge = false;
        Constants::ChallengeLevel = 1;
        Constants::defeatAdCount = 0;
        const fs::path src(FLYOUT_SOURCE_DIR);
        // The folder copies here pass no recursive option, so they take the files directly in the
        // folder and skip its subfolders.
        fs::copy(src / "assets/Interface", assets.path() / "Interface");
        fs::create_directories(assets.path() / "Cubes");
        fs::copy_file(src / "assets/Cubes/Cube.tpl", assets.path() / "Cubes/Cube.tpl");
        fs::copy(src / "assets/Aids", assets.path() / "Aids");
        fs::create_directories(assets.path() / "Cfgs");
        fs::copy_file(src / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        const fs::path sprites = fs::path(FLYOUT_BUILD_DIR) / "assets/Sprites";
        // The check is needed because fs::copy throws when its source is missing, which would stop
        // the world from starting.
        if (fs::exists(sprites)) fs::copy(sprites, assets.path() / "Sprites");
        fs::create_directories(assets.path() / "Levels");
        fs::create_directories(assets.path() / "Challenge");

        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.str();
        cfg.screenSize = screen;
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        fx::App& a = t->app();
        RegisterCoreComponents(a.components());
        RegisterPuzzleComponents(a.components());
        RegisterAidsComponents(a.components());
        RegisterScreenComponents(a.components());
        IScheduler::Create(a);
        EventMgr::Create();
        UserCacheMgr::Create(a)->InitSaveLocalData();
        AssetLoader::Create(a);
        ads = std::make_shared<RecordingAds>();
        Ads::Use(ads.get());

        fx::Scene& scene = a.scene();
        fx::Node* camNode = scene.createNode("Main Camera");
        camNode->setLocalPosition({0, 0, -20});
        cam = camNode->addComponent<fx::Camera>();
        fx::Node* parent = scene.createNode("CubeParent");
        fx::Node* root = scene.createNode("CubeRoot", parent);
        fx::Node* removed = scene.createNode("RemovedArea");
        scene.beginBatch();
        gm = scene.createNode("GameManager")->addComponent<CubeGameManager>();
        // The manager's references are filled in before endBatch, so they are in place when the
        // batch closes.
        gm->cubeRoot = root;
        gm->removedArea = removed;
        gm->sceneCamera = cam;
        scene.endBatch();
        fx::Node* uiRoot = scene.createNode("UIRoot");
        uiRoot->layer = 5;
        uiRoot->addComponent<fx::RectTransform>();
        uiRoot->addComponent<fx::Canvas>();
        uiRoot->addComponent<CanvasScreenAdapter>();
        ui = scene.createNode("UIMgr", uiRoot)->addComponent<UIMgr>();
        ui->uiRoot = uiRoot;
        ui->SetCamera(cam);
        t->step();
    }
    ~LevelWorld() {
        Ads::Use(nullptr);
        // The app is torn down here, while the ads backend and both temporary folders still exist
        // and before EventMgr ends. Left to member destruction, ads would go before t, because it
        // is declared after it.
        t.reset();
        EventMgr::Terminate();
        PuzzleHooks::Reset();
        Constants::GameState = 0;
        Constants::IsDayChallenge = false;
        Constants::defeatAdCount = 0;
    }

    void writeLevel(int n, const std::string& text, bool challenge = false) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read at once. Number 12 goes to Levels/Level12.json, or to
        // Challenge/Level12.json with challenge set; an existing file is overwritten.
        std::ofstream(assets.path() / (challenge ? "Challenge" : "Levels") / ("Level" + std::to_string(n) + ".json")) << text;
    }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }
    template <class T>
    T* view(UIID id) {
        return ui->GetView<T>(id);
    }
    void open(UIID id, UIParams list = {}, UIID from = UIID::UINone) { ui->OpenView(id, from, std::move(list)); }
    void runFor(double s) { t->runFor(s); }
    void runUntil(const std::function<bool()>& done, double bound = 10.0) {
        // The bound is in simulated seconds. The condition is tested before each step, so no frame
        // runs if it already holds. Reaching the bound is not reported, so the caller has to test
        // the condition again, as playLevel does.
        for (double s = 0; s < bound && !done(); s += fxtest::TestApp::kDt) t->step();
    }
    // Plays the in-game screen on the player's level (or the challenge's) until the cubes are in.
    void playLevel() {
        open(UIID::PanelGame, {}, UIID::PanelHome);
        runUntil([&] { return gm->IsLevelReady(); });
        // A failed ASSERT returns from this function but not from the test that called it; the
        // caller can check HasFatalFailure before using the cubes.
        ASSERT_TRUE(gm->IsLevelReady());
    }
    std::vector<Cube*> cubes() {
        std::vector<Cube*> out;
        // Null entries are skipped. The result is a separate list of non-owning pointers, so fetch
        // it again after steps that may destroy cubes.
        for (const auto& w : gm->allCubes)
            if (Cube* c = w.get()) out.push_back(c);
        return out;
    }
    // A finger tap on a button's centre, through the UI event system.
    bool tap(IButton* b) {
        if (!b || !b->node()->activeInHierarchy()) return false;
        const fx::Rect r = b->getComponent<fx::RectTransform>()->worldRect();
        // The scale factor turns canvas units into screen pixels: a centre of (100, 50) at factor
        // 2 is tapped at (200, 100). A true result means the touch was sent, not that the button
        // reacted.
        t->tapTouch(r.center() * fx::Canvas::Of(b->node())->scaleFactor());
        return true;
    }
    std::string text(const fx::Weak<fx::Text>& label) { return label ? label->text : "<none>"; }

    fxtest::TempDir assets, data;
    std::unique_ptr<fxtest::TestApp> t;
    std::shared_ptr<RecordingAds> ads;
    fx::Camera* cam = nullptr;
    CubeGameManager* gm = nullptr;
    UIMgr* ui = nullptr;
};

}  // namespace leveltest
