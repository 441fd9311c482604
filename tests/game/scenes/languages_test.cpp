// The shipped game in its two languages, read from the headless draw data (the real scenes,
// templates, sprites and cut fonts of the build): the system's language from the loading
// screen on, the settings row switching every open screen at once and keeping the choice, and
// English labels that fit their boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShippedGameWorld.h"
#include "TestApp.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/render/DrawData.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextFit.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/ICacheUtils.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelVictory.h"
#include "game/screens/ToastData.h"

namespace {

namespace fs = std::filesystem;

// Scans for UTF-8 lead bytes 0xE3 to 0xE9, which open the three-byte characters U+3000 to U+9FFF;
// continuation bytes stay within 0x80 to 0xBF, so they can't match by accident. "方" is E6 96 B9
// and is caught by its first byte, while plain ASCII and an empty string give false.
bool HasCjk(const std::string& s) {
    // The bytes are read as unsigned: where char is signed they would be negative and the range
    // test would never hold.
    for (unsigned char c : s)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

// LC_ALL, LC_MESSAGES and LANG as a desktop session sets them, put back afterwards.
class SystemLocale {
public:
    explicit SystemLocale(const char* lang) {
        // All three variables are cleared first, because LC_ALL and LC_MESSAGES take precedence
        // over LANG and a value left from the developer's session would hide the language under
        // test.
        for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(n);
            // The value is copied before unsetenv, since the pointer from getenv need not survive
            // a change to the environment. nullopt records "was not set", which differs from set
            // but empty.
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(n);
        }
        // A null language leaves all three variables unset.
        if (lang) setenv("LANG", lang, 1);
        Texts::SetStartChoice({"", DesktopLocales()});  // what main() hands the game
    }
    // A variable that was unset before is unset again instead of being left empty, and the start
    // choice, which is static and outlives the test, goes back to its default.
    ~SystemLocale() {
        for (const auto& [n, v] : saved_) v ? setenv(n, v->c_str(), 1) : unsetenv(n);
        Texts::SetStartChoice({});
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Runs the built game frame by frame against a headless renderer and reads the texts of its last
// frame. A test sets the language first, then calls start(), waitFor() and tap(), and stop()
// before it starts again. The data folder belongs to the fixture, not to the app, so a second
// start finds what the first one stored unless the test removes the folder in between.
class ShippedLanguages : public ::testing::Test {
protected:
    void SetUp() override {
        assets = fs::path(FLYOUT_BUILD_DIR) / "assets";
        if (!fs::exists(assets / "Sprites/Interface.json") || !fs::exists(assets / "Fonts/FlyoutLatin.ttf"))
            GTEST_SKIP() << "the build's assets are not made yet";
    }
    void TearDown() override { stop(); }
    // The app goes first, while the managers and settings it runs on still exist; then the static
    // state is reset so that the next start, in this test or another, begins clean. It also works
    // when no app was made, as after a skipped SetUp.
    void stop() {
        t.reset();
        EventMgr::Terminate();
        Ads::Use(nullptr);
        GameSettings::Reset();
        Constants::IsDayChallenge = false;
    }
    // Without a level, a new data folder gets an earlier run stored at level 3, so the home screen
    // opens; an existing folder is left as it is. With a level, nothing is stored beforehand and
    // the flow is given that level. On return one frame has run, so shows() right after it reads
    // the first frame.
    void start(fx::ivec2 size = {450, 800}, std::optional<int> level = std::nullopt) {
        fx::AppConfig cfg;
        cfg.assetRoot = assets.string();
        cfg.dataDir = (data.path() / "d").string();
        cfg.screenSize = size;
        // A player past the first level starts on the home screen.
        if (!level && !fs::exists(data.path() / "d")) shippedgame::StoreEarlierRun(cfg, 3);
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        t->app().setRenderer(&renderer);
        GameFlowOptions flow;
        flow.level = level;
        RegisterGameScenes(t->app(), flow);
        t->app().loadScene(Load::kSceneName);
        t->step();
    }
    // Steps until the view exists, at most 900 frames. When it never comes the result is null, so
    // callers must check it before use.
    template <class T>
    T* waitFor(UIID id) {
        for (int i = 0; i < 900 && !(UIMgr::Instance && UIMgr::Instance->GetView<T>(id)); ++i) t->step();
        t->runFor(0.6);  // its opening animation
        return UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
    }
    bool tap(IButton* b) {
        if (!b || !b->node()->activeInHierarchy()) return false;
        // The rectangle is in canvas units and touches are in screen pixels, hence the canvas
        // scale: at a factor of 2, a centre of (100, 50) is touched at (200, 100).
        const fx::Rect r = b->getComponent<fx::RectTransform>()->worldRect();
        t->tapTouch(r.center() * fx::Canvas::Of(b->node())->scaleFactor());
        // Lets the tap be handled and a new frame be drawn, so the caller's next shows() sees its
        // effect.
        t->runFor(0.1);
        return true;
    }
    const fx::DrawData& drawn() const { return renderer.last(); }
    bool shows(const std::string& text) const { return !drawn().FindTexts(text).empty(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const fx::TextRun& r : drawn().texts) out.push_back(r.text);
        return out;
    }

    fs::path assets;
    fxtest::TempDir data;
    fx::HeadlessRenderer renderer;
    // Declared after the renderer and so destroyed before it, as the app holds a plain pointer to
    // it.
    std::unique_ptr<fxtest::TestApp> t;
};

// {"a", "b"} becomes "a | b"; used for failure messages.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " | ") + x;
    return s;
}

}  // namespace

TEST_F(ShippedLanguages, TheSystemLanguageShowsFromTheLoadingScreenOn) {
    const struct {
        const char* lang;
        const char *title, *start, *other;
    } cases[] = {
        {"en_US.UTF-8", "Cubes Fly Out", "Start", "方块飞出"},
        {"zh_CN.UTF-8", "方块飞出", "开始", "Cubes Fly Out"},
        {"C.UTF-8", "方块飞出", "开始", "Cubes Fly Out"},  // no language named: the documents' Chinese
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        SystemLocale locale(c.lang);
        start();
        EXPECT_TRUE(shows(c.title)) << "the first frame: " << Join(texts());
        EXPECT_FALSE(shows(c.other));
        ASSERT_NE(waitFor<PanelHome>(UIID::PanelHome), nullptr);
        EXPECT_TRUE(shows(c.start)) << Join(texts());
        if (std::string(c.lang) == "en_US.UTF-8") {
            for (const std::string& s : texts()) EXPECT_FALSE(HasCjk(s)) << s;
        }
        stop();
        // Removing the folder also makes start() store the level 3 run again for the next
        // language.
        fs::remove_all(data.path() / "d");  // the next start is a first one again
    }
}

TEST_F(ShippedLanguages, TheSettingsRowSwitchesEveryOpenScreenAtOnceAndTheChoiceIsKept) {
    SystemLocale locale("zh_CN.UTF-8");
    start();
    PanelHome* home = waitFor<PanelHome>(UIID::PanelHome);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tap(home->btnSettings.get()));
    PanelSettings* settings = waitFor<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(shows("设置"));
    EXPECT_TRUE(shows("第3关"));
    EXPECT_EQ(settings->btnZh->getComponent<fx::Image>()->spriteName(), "btn_blue");

    ASSERT_TRUE(tap(settings->btnEn.get()));
    EXPECT_TRUE(shows("Settings")) << Join(texts());
    EXPECT_TRUE(shows("Sound"));
    EXPECT_FALSE(shows("设置"));
    EXPECT_TRUE(shows("Level 3")) << "the home screen under the settings follows";
    EXPECT_TRUE(shows("Start"));
    EXPECT_EQ(settings->btnEn->getComponent<fx::Image>()->spriteName(), "btn_blue");
    EXPECT_EQ(settings->btnZh->getComponent<fx::Image>()->spriteName(), "btn_grey");
    EXPECT_EQ(t->app().prefs().GetString(Texts::kPrefsKey), "en");
    // A missing record reads as empty and fails the next check, so the search for "Language" can't
    // pass on nothing.
    const std::string record = ICacheUtils::GetData(t->app().prefs(), UserCacheMgr::Instance->GetUserData()->ZSaveKey()).value_or("");
    EXPECT_FALSE(record.empty());
    EXPECT_EQ(record.find("Language"), std::string::npos) << "the player record keeps its own format";

    // The next start, with a Chinese system, keeps the player's choice.
    stop();
    // The data folder is kept this time, so the stored "en" meets a system that still asks for
    // Chinese. The old screens died with the first app, which is why both pointers are fetched
    // again.
    start();
    EXPECT_TRUE(shows("Cubes Fly Out")) << Join(texts());
    home = waitFor<PanelHome>(UIID::PanelHome);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tap(home->btnSettings.get()));
    settings = waitFor<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(tap(settings->btnZh.get()));
    EXPECT_TRUE(shows("设置"));
    EXPECT_TRUE(shows("开始"));
    EXPECT_FALSE(shows("Settings"));
    EXPECT_EQ(t->app().prefs().GetString(Texts::kPrefsKey), "zh");
}

// The song a won level played comes from the melody table, which names it in Chinese; an English
// player reads its English title once the video has revealed it, the longest ones too, inside
// the song's box.
TEST_F(ShippedLanguages, TheSongAVideoRevealsIsNamedInTheChosenLanguage) {
    const struct {
        const char* lang;
        int level;  // the first ten levels play the table's first ten songs in order
    } cases[] = {{"en", 1}, {"en", 2}, {"zh", 1}};  // level 1: the longest English title
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " level " + std::to_string(c.level));
        // The language is named outright here, with no system locales, so the environment has no
        // say.
        Texts::SetStartChoice({c.lang, ""});
        start({450, 800}, c.level);
        for (int i = 0; i < 900 && !(CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady()); ++i) t->step();
        ASSERT_TRUE(CubeGameManager::Instance && CubeGameManager::Instance->GetSongName()) << "the level plays a song";
        // Copied before the reveal, as the untranslated title that the Chinese run must show
        // unchanged.
        const std::string chinese = *CubeGameManager::Instance->GetSongName();
        UIMgr::Instance->OpenView(UIID::PanelVictory, UIID::PanelGame, {});
        PanelVictory* v = waitFor<PanelVictory>(UIID::PanelVictory);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(tap(v->btnSong.get()));  // the desktop's video pays at once
        t->runFor(0.5);
        const std::string shown = v->curSong->text;
        if (std::string(c.lang) == "en") {
            EXPECT_FALSE(shown.empty());
            EXPECT_FALSE(HasCjk(shown)) << shown;
        } else {
            EXPECT_EQ(shown, chinese);
        }
        const std::vector<const fx::TextRun*> runs = drawn().FindTexts(shown);
        // Exactly one match is required; otherwise the box measured below might belong to another
        // text.
        ASSERT_EQ(runs.size(), 1u) << Join(texts());
        const fx::TextRun& r = *runs[0];
        // The glyph margin is given at the atlas's base size, so it is scaled to the drawn size:
        // at half of kBasePixels it is half of kPadding. One more pixel allows for rounding.
        const float pad = fx::FontAtlas::kPadding * r.fontSize / fx::FontAtlas::kBasePixels + 1.0f;
        EXPECT_GE(r.box.min.x, r.screen.min.x - pad) << shown;
        EXPECT_LE(r.box.max.x, r.screen.max.x + pad) << shown << " at " << r.fontSize;
        EXPECT_GE(r.box.min.y, r.screen.min.y - pad) << shown;
        EXPECT_LE(r.box.max.y, r.screen.max.y + pad) << shown << " at " << r.fontSize;
        stop();
        fs::remove_all(data.path() / "d");
    }
    Texts::SetStartChoice({});
}

// Two languages at three sizes make six starts, and each opens all ten screens one after another
// over the game screen.
TEST_F(ShippedLanguages, EveryLabelFitsItsBoxInBothLanguagesAtThreeSizes) {
    const std::vector<std::pair<UIID, UIParams>> screens = {
        {UIID::PanelSettings, {}}, {UIID::PanelShop, {}},     {UIID::PanelSign, {}},
        {UIID::PanelVictory, {}},  {UIID::PanelRestart, {}},  {UIID::PanelConfirm, {}},
        {UIID::PanelRateBox, {}},  {UIID::PanelHard, {}},     {UIID::PanelDefeat, {int32_t{5}, Action([] {})}},
        {UIID::PanelSkills, {int32_t{3}, PanelSkills::SkillCallback([](int32_t) {})}},
    };
    for (const char* lang : {"en", "zh"})
        for (const fx::ivec2 size : {fx::ivec2(450, 800), fx::ivec2(1080, 2340), fx::ivec2(1536, 2048)}) {
            SCOPED_TRACE(std::string(lang) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
            Texts::SetStartChoice({lang, ""});
            start(size, 1);
            // The screens are opened from the game screen, so it must exist first.
            for (int i = 0; i < 900 && !(UIMgr::Instance && UIMgr::Instance->GetViewById(UIID::PanelGame)); ++i) t->step();
            t->runFor(1.5);
            for (const auto& [id, params] : screens) {
                SCOPED_TRACE(UIIDName(id));
                UIMgr::Instance->OpenView(id, UIID::PanelGame, params);
                t->runFor(0.8);
                // Counts the labels actually measured, so a screen that drew none fails instead of
                // passing unchecked.
                int labels = 0;
                // A box whose right edge lies left of its left edge holds no glyphs, so there is
                // nothing to measure.
                for (const fx::TextRun& r : drawn().texts) {
                    // The labels of the table's texts (numbers keep the boxes they always had).
                    if (r.box.max.x < r.box.min.x || !r.node->getComponent<fx::TextFit>()) continue;
                    ++labels;
                    // Never wider than its box, nor off the screen. The glyph quads carry the
                    // distance field's margin around the letters.
                    const float pad = fx::FontAtlas::kPadding * r.fontSize / fx::FontAtlas::kBasePixels + 1.0f;
                    // Width is held to the label's own rectangle, but height only to the screen,
                    // with half a pixel of tolerance: a label may stand taller than its rectangle.
                    EXPECT_GE(r.box.min.x, r.screen.min.x - pad) << r.nodeName << " \"" << r.text << "\"";
                    EXPECT_LE(r.box.max.x, r.screen.max.x + pad) << r.nodeName << " \"" << r.text << "\" " << r.box.min.x << ".." << r.box.max.x << " in " << r.screen.min.x << ".." << r.screen.max.x << " at " << r.fontSize;
                    EXPECT_GE(r.box.min.y, -0.5f) << r.nodeName;
                    EXPECT_LE(r.box.max.y, static_cast<float>(size.y) + 0.5f) << r.nodeName;
                    if (std::string(lang) == "en") {
                        // "中文" is the one Chinese text allowed in English, since a language choice
                        // is named in its own language.
                        EXPECT_FALSE(HasCjk(r.text) && r.text != "中文") << r.nodeName << " \"" << r.text << "\"";
                    }
                }
                EXPECT_GT(labels, 0);
                // Closed and given time to leave, so its labels are not measured again as part of
                // the next screen.
                if (BaseUI* v = UIMgr::Instance->GetViewById(id)) UIMgr::Instance->CloseView(v);
                t->runFor(0.6);
            }
            stop();
            fs::remove_all(data.path() / "d");
        }
    // The choice is static, so it is put back to keep later tests from inheriting the last
    // language.
    Texts::SetStartChoice({});
}
