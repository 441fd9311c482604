// Every screen of the shipped game on every shape of screen a player brings: small and tall
// portrait phones, a tablet, a phone on its side and a desktop window. Read from what a frame
// draws: each label inside its box and the safe rectangle, no two buttons of one screen on top of
// each other, no text below a readable size; and the shipped levels' clusters inside the room the
// in-game screen leaves them. The checks read rectangles and sizes, never the texts themselves,
// so that they hold in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostSim.h"
#include "ShippedGameWorld.h"
#include "engine/render/DrawData.h"
#include "engine/ui/TextFit.h"
#include "game/core/IButton.h"
#include "game/core/Texts.h"
#include "game/platform/HostSimCards.h"
#include "game/puzzle/HomePreviewManager.h"
#include "game/screens/PanelHome.h"
#ifdef FLYOUT_LEVEL_PLAN
#include "Design.h"
#endif

namespace {

using shippedgame::ShippedLevels;
namespace fs = std::filesystem;

constexpr float kReadablePoints = 12.0f;

struct Shape {
    fx::ivec2 size;
    fx::App::Insets insets;
};

std::string Name(fx::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

std::string Show(const fx::Rect& r) {
    std::ostringstream o;
    o << "[" << int(r.min.x) << "," << int(r.min.y) << " " << int(r.max.x) << "," << int(r.max.y) << "]";
    return o.str();
}

bool Inside(const fx::Rect& inner, const fx::Rect& outer, float slack = 1.0f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack && inner.max.x <= outer.max.x + slack &&
           inner.max.y <= outer.max.y + slack;
}

// What the player sees in the frame just drawn, checked against the rules every screen keeps.
void ExpectReadable(fxtest::TestApp& t, const std::string& where) {
    SCOPED_TRACE(where);
    fx::DrawDataBuilder builder;
    fx::DrawData d;
    builder.build(t.scene(), t.app().screenSize(), d);
    const fx::Rect safe = t.app().safeRect();
    const float ratio = std::max(1.0f, t.app().input().pixelRatio);
    int labels = 0;
    for (const fx::TextRun& run : d.texts) {
        if (run.color.a < 0.5f || run.text.empty() || run.quadCount == 0) continue;
        ++labels;
        const std::string who = run.nodeName + " \"" + run.text + "\" box " + Show(run.screen) + " glyphs " + Show(run.box) + " safe " + Show(safe);
        EXPECT_GE(run.fontSize / ratio, kReadablePoints) << who << " is drawn at " << run.fontSize << " px";
        // Glyph quads carry the atlas's transparent margin around the letter (its outline draws
        // there): a label may reach that far past its box edge, no further.
        const float margin = float(fx::FontAtlas::kPadding) * run.fontSize / float(fx::FontAtlas::kBasePixels) + 1.0f;
        EXPECT_TRUE(Inside(run.box, run.screen, margin)) << who << ": the label spills out of its box";
        EXPECT_TRUE(Inside(run.box, safe, margin)) << who << ": the label leaves the safe rectangle";
        // A button's own words stay on the button's picture (a count's badge may sit on its corner).
        const IButton* button = run.node && run.node->getComponent<fx::TextFit>() ? run.node->getComponentInParent<IButton>() : nullptr;
        if (button) {
            for (const fx::UiSprite& s : d.sprites)
                if (s.node == button->node() && s.quadCount > 0) {
                    EXPECT_TRUE(Inside(run.box, s.screen, margin)) << who << ": the label runs off its button " << s.nodeName << " " << Show(s.screen);
                }
        }
    }
    EXPECT_GT(labels, 0) << "something is written";
    for (const fx::UiSprite& s : d.sprites) {
        if (s.color.a < 0.5f || s.quadCount == 0) continue;
        // Drawn pictures (not plain-colour backdrops) stay on the screen.
        if (!s.spriteName.empty()) {
            EXPECT_TRUE(Inside(s.screen, safe)) << s.nodeName << " (" << s.spriteName << ") " << Show(s.screen) << " leaves the safe rectangle " << Show(safe);
        }
        // Nothing of its own screen is drawn over a label.
        for (const fx::TextRun& run : d.texts) {
            if (run.color.a < 0.5f || run.quadCount == 0 || run.canvasOrder != s.canvasOrder || s.firstQuad < run.firstQuad) continue;
            const fx::vec2 lo = glm::max(run.box.min, s.screen.min), hi = glm::min(run.box.max, s.screen.max);
            const fx::vec2 size = run.box.max - run.box.min;
            EXPECT_FALSE(hi.x - lo.x > 0.25f * size.x && hi.y - lo.y > 0.25f * size.y)
                << s.nodeName << " " << Show(s.screen) << " is drawn over the label " << run.nodeName << " \"" << run.text << "\" " << Show(run.box);
            // Not even the end of a word slips under a picture beside it: the glyph quads' own
            // margin is all the two may share.
            const float margin = float(fx::FontAtlas::kPadding) * run.fontSize / float(fx::FontAtlas::kBasePixels) + 1.0f;
            if (!s.spriteName.empty() && s.node && run.node && !run.node->isChildOf(s.node)) {
                EXPECT_FALSE(hi.x - lo.x > margin && hi.y - lo.y > 0.25f * size.y)
                    << s.nodeName << " (" << s.spriteName << ") " << Show(s.screen) << " covers the end of the label " << run.nodeName << " \"" << run.text << "\" " << Show(run.box);
            }
        }
    }
    // Buttons of one screen (one canvas) never lie over each other.
    std::vector<const fx::UiSprite*> buttons;
    for (const fx::UiSprite& s : d.sprites)
        if (s.node && s.color.a >= 0.5f && s.quadCount > 0 && s.node->getComponent<IButton>()) buttons.push_back(&s);
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const fx::UiSprite& a = *buttons[i];
            const fx::UiSprite& b = *buttons[j];
            if (a.canvasOrder != b.canvasOrder) continue;
            const fx::vec2 lo = glm::max(a.screen.min, b.screen.min), hi = glm::min(a.screen.max, b.screen.max);
            EXPECT_FALSE(hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f)
                << a.nodeName << " " << Show(a.screen) << " overlaps " << b.nodeName << " " << Show(b.screen);
        }
}

// The shipped game on one shape of screen, from its home screen.
class ShapedGame : public shippedgame::Driver {
public:
    // `prepare` sets up the app's host before the first scene loads.
    ShapedGame(const ShippedLevels& assets, int level, const Shape& shape, const std::function<void(fxtest::TestApp&)>& prepare = nullptr) {
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();
        Constants::IsDayChallenge = false;
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.str();
        cfg.screenSize = shape.size;
        shippedgame::StoreEarlierRun(cfg, level);
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        t->app().setSafeInsets(shape.insets);
        if (prepare) prepare(*t);
        RegisterGameScenes(t->app());
        t->app().loadScene(Load::kSceneName);
        t->runFor(0.5);
        ExpectReadable(*t, "the loading cover");
        home = runUntil([&] { return HomeView() && HomeView()->btnStart && HomeView()->btnStart->node()->activeInHierarchy(); });
        t->runFor(1.0);  // the home screen's pop-up, the top bar, the preview's first turns
    }
    ~ShapedGame() {
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
        Constants::GameState = 0;
    }
    PanelHome* HomeView() { return view<PanelHome>(UIID::PanelHome); }
    // Opens a screen the way the game does, lets its animation end, checks it and closes it.
    // Opens a view, checks it as it is drawn (readable, by default), closes it again.
    void Visit(UIID id, UIID from, UIParams params, const std::string& where, const std::function<void(UIID, const std::string&)>& check = nullptr) {
        UIMgr::Instance->OpenView(id, from, std::move(params));
        ASSERT_TRUE(runUntil([&] { return view<BaseUI>(id) != nullptr; }, 3.0)) << UIIDName(id);
        t->runFor(0.6);
        if (check)
            check(id, where);
        else
            ExpectReadable(*t, where + ", " + UIIDName(id));
        UIMgr::Instance->CloseViewById(id);
        t->runFor(0.6);
    }

    fxtest::TempDir data;
    bool home = false;
};

const Shape kShapes[] = {
    {{360, 640}, {}}, {{390, 844}, {}}, {{450, 800}, {}}, {{768, 1024}, {}}, {{844, 390}, {}}, {{1280, 720}, {}},
    {{360, 840}, {}}, {{1680, 720}, {}},  // 9:21 and 21:9
    // A notched phone upright and on its side (the insets the browser reports, in pixels).
    {{390, 844}, {0, 34, 0, 47}},
    {{844, 390}, {47, 21, 47, 0}},
};

// The language the game starts in, for one scope.
struct StartLanguage {
    explicit StartLanguage(const char* code) { Texts::SetStartChoice({code, ""}); }
    ~StartLanguage() { Texts::SetStartChoice({}); }
};

// In both languages: English words run longer than Chinese ones in the same boxes, and a label
// that shrinks to fit must still be readable on the smallest phone.
TEST(ScreenShapes, EveryScreenIsReadableAndItsButtonsApartAtEveryShapeOfScreen) {
    const ShippedLevels assets({4, 5, 6});
    for (const char* lang : {"zh", "en"}) {
        for (const Shape& shape : kShapes) {
            const StartLanguage language(lang);
            const std::string screen = std::string(lang) + " " + Name(shape.size) + (shape.insets == fx::App::Insets{} ? "" : " notched");
            SCOPED_TRACE(screen);
            {
                // Past level 5 the daily challenge's own label shows instead of the lock's.
                ShapedGame open(assets, 6, shape);
                ASSERT_TRUE(open.home);
                ExpectReadable(*open.t, "home past level 5");
            }
            ShapedGame g(assets, 4, shape);
            ASSERT_TRUE(g.home);
            ExpectReadable(*g.t, "home");
            const std::pair<UIID, UIParams> fromHome[] = {
                {UIID::PanelSettings, {}}, {UIID::PanelShop, {}},           {UIID::PanelSign, {}},
                {UIID::PanelRateBox, {}},  {UIID::PanelConfirm, {int32_t(1)}}, {UIID::PanelSkills, {int32_t(0)}},
                {UIID::PanelTips, {std::string("提示")}}, {UIID::PanelToast, {std::string("提示")}},
            };
            for (const auto& [id, params] : fromHome) g.Visit(id, UIID::PanelHome, params, "over home");
            // Into the level through the start button, as a player goes.
            ASSERT_TRUE(g.tap(g.HomeView()->btnStart));
            ASSERT_TRUE(g.runUntil([&] { return CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady() && g.view<PanelGame>(UIID::PanelGame); }))
                << "the level starts";
            g.t->runFor(0.5);
            ExpectReadable(*g.t, "in the level");
            const std::pair<UIID, UIParams> fromGame[] = {
                {UIID::PanelRestart, {}}, {UIID::PanelDefeat, {int32_t(5)}}, {UIID::PanelVictory, {}}, {UIID::PanelHard, {}}, {UIID::PanelSkills, {int32_t(1)}},
            };
            for (const auto& [id, params] : fromGame) g.Visit(id, UIID::PanelGame, params, "over the level");
        }
    }
}

// The host's banner strip lies over the bottom of the screen while a dialog that asks for it is
// open (the desktop's host simulator draws it where a phone's host puts its own): no button of
// that dialog may lie under it, or the player cannot reach it.
TEST(ScreenShapes, TheHostsBannerCoversNoButtonOfTheDialogThatAskedForIt) {
    const ShippedLevels assets({4, 5});
    fxtest::TempDir hostData;
    const auto simulator = [&](fxtest::TestApp& t) {
        fxtest::InstallHostSim(t.app(), hostData.str());
        HostSimCards::CreateOnOwnNode(t.app());
    };
    const Shape shapes[] = {{{844, 390}, {}}, {{1280, 720}, {}}, {{390, 844}, {}}, {{360, 640}, {}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(Name(shape.size));
        ShapedGame g(assets, 4, shape, simulator);
        ASSERT_TRUE(g.home);
        int banners = 0;
        const auto check = [&](UIID id, const std::string& where) {
            SCOPED_TRACE(where + ", " + UIIDName(id));
            BaseUI* dialog = g.view<BaseUI>(id);
            ASSERT_NE(dialog, nullptr);
            if (!g.view<BaseUI>(UIID::SimBanner)) return;  // this one shows no banner
            ++banners;
            fx::DrawDataBuilder builder;
            fx::DrawData d;
            builder.build(g.t->scene(), g.t->app().screenSize(), d);
            const fx::UiSprite* strip = d.FindSpriteOf("Strip");
            ASSERT_NE(strip, nullptr) << "the banner is drawn";
            for (const fx::UiSprite& s : d.sprites) {
                if (!s.node || s.color.a < 0.5f || s.quadCount == 0 || !s.node->getComponent<IButton>()) continue;
                if (!s.node->isChildOf(dialog->node())) continue;
                const fx::vec2 lo = glm::max(s.screen.min, strip->screen.min), hi = glm::min(s.screen.max, strip->screen.max);
                EXPECT_FALSE(hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f) << s.nodeName << " " << Show(s.screen) << " lies under the banner " << Show(strip->screen);
            }
        };
        for (UIID id : {UIID::PanelSettings, UIID::PanelShop, UIID::PanelSign}) g.Visit(id, UIID::PanelHome, {}, "over home", check);
        ASSERT_TRUE(g.tap(g.HomeView()->btnStart));
        ASSERT_TRUE(g.runUntil([&] { return CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady() && g.view<PanelGame>(UIID::PanelGame); }));
        g.t->runFor(0.5);
        const std::pair<UIID, UIParams> fromGame[] = {
            {UIID::PanelSettings, {}}, {UIID::PanelRestart, {}}, {UIID::PanelDefeat, {int32_t(5)}}, {UIID::PanelVictory, {}}, {UIID::PanelSkills, {int32_t(1)}},
        };
        for (const auto& [id, params] : fromGame) g.Visit(id, UIID::PanelGame, params, "over the level", check);
        EXPECT_GE(banners, 4) << "the dialogs ask for the banner";
    }
}

// ---- the shipped levels in the band

struct LevelShape {
    int number = 0;
    int cubes = 0;
    glm::ivec3 span{0};
};

std::vector<LevelShape> ReadShippedLevels() {
    std::vector<LevelShape> out;
    const fs::path dir = fs::path(FLYOUT_BUILD_DIR) / "assets" / "Levels";
    for (int n = 1;; ++n) {
        std::ifstream in(dir / ("Level" + std::to_string(n) + ".json"));
        if (!in) break;
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("blocks")) continue;
        glm::ivec3 lo(1 << 20), hi(-(1 << 20));
        LevelShape s;
        s.number = n;
        for (const auto& b : j["blocks"]) {
            const glm::ivec3 p(b["pos"].value("x", 0), b["pos"].value("y", 0), b["pos"].value("z", 0));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            ++s.cubes;
        }
        s.span = hi - lo + 1;
        out.push_back(s);
    }
    return out;
}

// The first level of every shape family the level plan names, where the tests can read the
// plan; elsewhere a level every fifteen, which meets the families as the deck deals them.
std::vector<int> FamilyLevels(int count) {
    std::set<int> picked;
#ifdef FLYOUT_LEVEL_PLAN
    std::set<std::string> seen;
    for (const levels::LevelPlan& p : levels::PlanMain(levels::kDefaultSeed))
        if (p.number <= count && seen.insert(p.family).second) picked.insert(p.number);
#else
    for (int n = 1; n <= count; n += 15) picked.insert(n);
#endif
    return {picked.begin(), picked.end()};
}

void ExpectClusterInBand(shippedgame::Game& g, const std::string& where) {
    SCOPED_TRACE(where);
    fx::DrawDataBuilder builder;
    fx::DrawData d;
    builder.build(g.t->scene(), g.t->app().screenSize(), d);
    fx::Rect cluster;
    ASSERT_TRUE(d.MeshScreenBounds(~0u, cluster)) << "the cubes are drawn";
    const fx::vec2 screen(g.t->app().screenSize());
    const fx::Rect view = g.manager()->ViewBand();
    const fx::Rect band{view.min * screen, view.max * screen};
    EXPECT_TRUE(Inside(cluster, band)) << "cluster " << Show(cluster) << " band " << Show(band);
    EXPECT_TRUE(Inside(band, g.t->app().safeRect())) << "band " << Show(band) << " safe " << Show(g.t->app().safeRect());
    // The band itself lies clear of every drawn label and button of the in-game screen (the
    // first-level guide's lines belong in the band, by the cube they explain).
    for (const fx::TextRun& t : d.texts) {
        if (t.color.a < 0.5f || t.text.empty() || t.quadCount == 0) continue;
        if (t.nodeName == "GuideLineText" || t.nodeName == "BumpLineText") continue;
        const fx::vec2 lo = glm::max(t.box.min, band.min), hi = glm::min(t.box.max, band.max);
        EXPECT_FALSE(hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f) << t.nodeName << " " << Show(t.box) << " lies in the band " << Show(band);
    }
}

TEST(ScreenShapes, ASampleOfShippedLevelsLandsInTheFreeBand) {
    const std::vector<LevelShape> all = ReadShippedLevels();
    ASSERT_GE(all.size(), 100u) << "build the flyout target (its levels) first";
    std::vector<int> sample = FamilyLevels(static_cast<int>(all.size()));
    auto most = [&](auto key) {
        return std::max_element(all.begin(), all.end(), [&](const LevelShape& a, const LevelShape& b) { return key(a) < key(b); })->number;
    };
    const int tallest = most([](const LevelShape& s) { return float(s.span.y) / float(std::max(s.span.x, s.span.z)); });
    const int widest = most([](const LevelShape& s) { return float(std::max(s.span.x, s.span.z)) / float(s.span.y); });
    const int largest = most([](const LevelShape& s) { return s.cubes; });
    const int highest = most([](const LevelShape& s) { return s.span.y; });
    const std::vector<int> extremes = {tallest, widest, largest, highest};
    for (int n : extremes)
        if (std::find(sample.begin(), sample.end(), n) == sample.end()) sample.push_back(n);
    ASSERT_GE(sample.size(), 60u);
    std::set<int> files(sample.begin(), sample.end());
    const ShippedLevels assets(std::initializer_list<int>{});
    for (int n : files)
        for (const char* ext : {".json", ".lvl"}) {
            const fs::path f = fs::path(FLYOUT_BUILD_DIR) / "assets/Levels" / ("Level" + std::to_string(n) + ext);
            if (fs::exists(f)) fs::copy_file(f, assets.dir.path() / "Levels" / f.filename(), fs::copy_options::overwrite_existing);
        }
    struct Pass {
        fx::ivec2 size;
        bool everyLevel;
        fx::App::Insets insets;
    };
    // Every sampled level upright and on its side; the extremes at every shape, and on a notched
    // phone both ways.
    const Pass passes[] = {{{390, 844}, true, {}},   {{844, 390}, true, {}},   {{360, 640}, false, {}},
                           {{450, 800}, false, {}},  {{768, 1024}, false, {}}, {{1280, 720}, false, {}},
                           {{1680, 720}, false, {}}, {{390, 844}, false, {0, 34, 0, 47}}, {{844, 390}, false, {47, 21, 47, 0}}};
    for (const Pass& pass : passes) {
        const std::vector<int>& levels = pass.everyLevel ? sample : extremes;
        shippedgame::Game g(assets, levels.front(), pass.size);
        const bool notched = !(pass.insets == fx::App::Insets{});
        if (notched) {
            g.t->app().setSafeInsets(pass.insets);
            g.t->runFor(0.1);
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string where = Name(pass.size) + (notched ? " notched" : "") + " level " + std::to_string(levels[i]);
            if (i > 0) {
                g.manager()->NextLevel(levels[i]);
                g.runUntil([&] { return !g.manager()->IsLevelReady(); }, 1.0);
                ASSERT_TRUE(g.waitForLevel()) << where;
            }
            g.t->step();
            ExpectClusterInBand(g, where);
        }
    }
}

}  // namespace
