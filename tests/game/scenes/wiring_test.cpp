// The wiring of the shipped screens as a finger meets it: every button of every shipped template
// tapped through the UI event system in the real scenes, and what it does: the views it opens and
// closes, the host calls and analytics events it makes, the sounds it plays, the goods it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/input/PointerCoalescer.h"
#include "engine/input/TextInput.h"
#include "engine/ui/InputField.h"
#include "game/platform/AdHandler.h"
#include "TestApp.h"
#include "engine/ui/UI.h"
#include "game/core/EventMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/aids/BombSkill.h"
#include "game/aids/HintSkill.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelDefeat.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelItemTips.h"
#include "game/screens/PanelRateBox.h"
#include "game/screens/PanelRestart.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSign.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelTips.h"
#include "game/screens/PanelTop.h"
#include "game/screens/PanelVictory.h"

namespace {

namespace fs = std::filesystem;

// Every host call as one line; videos answered at once with `reward`, interstitials at once.
class RecordingHost : public Ads::Backend {
public:
    // Appended to in call order and read by position: a test remembers the size before an action
    // and later takes the tail with since(). Clearing the log between the two would shift that
    // tail.
    std::vector<std::string> calls;
    // Read at the moment a video is asked for, so it also governs videos shown on the way to a
    // screen, not just the one a test is about.
    bool reward = true;
    // Banner calls leave no line in the log. The tests compare the log with exact lists, so
    // recording banners here would add a line to many of them.
    void DisplayBannerAd() override {}
    void ConcealBannerAd() override {}
    // The line is logged before the callback runs, so host calls made from inside the callback
    // stand after "interstitial" in the log.
    void DisplayInterstitialAd(std::function<void()> cb) override {
        calls.push_back("interstitial");
        if (cb) cb();
    }
    // The answer comes inside the call itself, without a frame in between: (true, "") when reward
    // is set, (false, "no fill") when not. Whatever the game does with the reward has therefore
    // started before DisplayRewardVideoAd returns.
    void DisplayRewardVideoAd(Ads::RewardCallback cb) override {
        calls.push_back("video");
        if (cb) cb(reward, reward ? "" : "no fill");
    }
    // Key and name are joined with a slash, so a defeat on level 12 is logged as "event
    // game/lose_12". The expected lists in the tables are written in this form.
    void TrackEvent(const std::string& key, const std::string& name) override { calls.push_back("event " + key + "/" + name); }
    void OpenRank() override { calls.push_back("rank"); }
    void ShowRateBox(int num) override { calls.push_back("rate " + std::to_string(num)); }
    void SetScore(int32_t score) override { calls.push_back("score " + std::to_string(score)); }
    void ExchangeCode(const std::string& code) override { calls.push_back("exchange " + code); }
    void OpenUrl(const std::string& url) override { calls.push_back("url " + url); }
    // Login questions are answered yes at once and are not logged, so the exact call lists need
    // not mention them.
    void CheckLogin(Ads::LoginCallback cb) override {
        if (cb) cb(true);
    }
    void Login(Ads::LoginCallback cb) override {
        if (cb) cb(true);
    }
    // The calls other than the scenes' own start-up events.
    std::vector<std::string> since(size_t from) const { return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()}; }
};

// The shipped game on one device, on `level`, which holds one cube free to leave.
class Wired {
public:
    // Builds a private asset tree, sets the process-wide state, writes the player's record with a
    // first app and then starts the real game on the same data directory. The order matters: the
    // settings and the host must be in place before an app starts, and the record must be written
    // before Load reads it.
    explicit Wired(int level = 4, int gold = 100) {
        const fs::path src(FLYOUT_SOURCE_DIR), built(FLYOUT_BUILD_DIR);
        fs::copy(src / "tests/game/data/fixtures/Cfgs", assets.path() / "Cfgs");
        // copy_file without options fails on an existing target, so the fixture folder copied just
        // before must not contain a Texts.json of its own. The shipped texts are used because the
        // tests compare labels and tips word for word.
        fs::copy_file(src / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        for (const char* dir : {"Interface", "Cubes", "Aids"}) fs::copy(src / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        fs::copy(built / "assets/Sprites", assets.path() / "Sprites", fs::copy_options::recursive);
        // These folders are copied when the build has them. The sound checks look for the same SFX
        // folder in the build directory and are left out when it is absent.
        for (const char* dir : {"SFX", "Notes"})
            if (fs::exists(built / "assets" / dir)) fs::copy(built / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        // Both sequences get levels 1 to 30. That covers the level after a win (13 leads to 14)
        // and the daily numbers, which run from 1 to 29. One cube per level means a single tap
        // wins it.
        for (const char* dir : {"Levels", "Challenge"}) {
            fs::create_directories(assets.path() / dir);
            for (int n = 1; n <= 30; ++n)
                std::ofstream(assets.path() / dir / ("Level" + std::to_string(n) + ".json"))
                    << R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":5}]})";
        }
        // Settings and host are process-wide. They must be set before the first app below is
        // built, and the destructor takes both back so that the next test starts from nothing.
        GameSettings::Set(fxtest::TestSettings());
        Ads::Use(&host);
        // These statics outlive a game, so a daily run or a defeat in an earlier test would
        // otherwise carry over into this one.
        Constants::IsDayChallenge = false;
        Constants::ChallengeLevel = 1;
        Constants::defeatAdCount = 0;
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = (data.path() / "d").string();
        cfg.screenSize = {450, 800};
#ifdef __EMSCRIPTEN__
        cfg.jobMode = fx::JobMode::Sliced;  // as the page runs its jobs: no threads there
#endif
        {
            // A short-lived app whose one job is to write the record. It ends with this block, so
            // it no longer holds the data directory when the game under test opens it.
            fxtest::TestApp before(cfg);
            UserCacheMgr::Create(before.app());
            UserCacheMgr::Instance->InitSaveLocalData();
            UserData* u = UserCacheMgr::Instance->GetUserData();
            u->SetLevel(level);
            // AddGoldNum takes a difference, not a total. With x gold in a new record, x + (100 -
            // x) gives 100, so the result does not depend on what a new player starts with.
            u->AddGoldNum(gold - u->GetGoldNum());
        }
        // Ends the event manager between the two apps, as the destructor does after the last one,
        // so nothing registered during the saving run reaches the game under test.
        EventMgr::Terminate();
        t = std::make_unique<fxtest::TestApp>(cfg);
        // Input comes from touches alone, as on a phone; no mouse pointer takes part in hit tests.
        t->app().input().mousePresent = false;
        RegisterGameScenes(t->app());
        t->app().loadScene(Load::kSceneName);
        // The fatal gtest assertions cannot be used in a constructor, so the outcome is kept in
        // `started` and the tests assert it first. Without that check, a load that ran out its 10
        // seconds would show up as a null home() further on.
        started = t->stepUntil([&] { return Load::Ready() && home() && home()->btnStart && home()->btnStart->node()->activeInHierarchy() && top(); }, 10.0);
        // Lets the opening animations end, since tap() aims by a button's current rectangle.
        t->runFor(0.6);
    }
    // The game goes first, while the event manager, the host and the settings it uses are still
    // there. The host is a member of this object, so Ads must let go of it before the members are
    // destroyed.
    ~Wired() {
        t.reset();
        EventMgr::Terminate();
        Ads::Use(nullptr);
        GameSettings::Reset();
        Constants::GameState = 0;
        Constants::IsDayChallenge = false;
        Constants::defeatAdCount = 0;
    }

    // Looks the view up anew on each call and gives null when it is not open or when no UIMgr
    // exists. Tests should ask again after time has passed instead of keeping a pointer, because a
    // view may have closed meanwhile.
    template <class T>
    T* view(UIID id) const {
        return UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
    }
    bool open(UIID id) const { return view<BaseUI>(id) != nullptr; }
    // This and the two lookups below give null while their screen is not open. Helpers such as
    // HomeBtn and GameBtn dereference the result, so they may run only once that screen has been
    // reached.
    PanelHome* home() const { return view<PanelHome>(UIID::PanelHome); }
    PanelTop* top() const { return view<PanelTop>(UIID::PanelTop); }
    PanelGame* game() const { return view<PanelGame>(UIID::PanelGame); }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }

    // Refuses a null or hidden button. The rectangle is in canvas units, and multiplying its
    // centre by the canvas scale factor gives the screen pixel to touch. True means the touch was
    // sent, not that the button got it: a view lying on top would take it instead, which the
    // checks after the tap then reveal.
    bool tap(IButton* b) {
        if (!b || !b->node()->activeInHierarchy()) return false;
        const fx::Rect r = b->getComponent<fx::RectTransform>()->worldRect();
        t->tapTouch(r.center() * fx::Canvas::Of(b->node())->scaleFactor());
        return true;
    }
    bool tap(const fx::Weak<IButton>& b) { return tap(b.get()); }
    // Waits for a view and its opening animation.
    template <class T>
    T* waitFor(UIID id) {
        (void)t->stepUntil([&] { return view<T>(id) != nullptr; }, 3.0);
        // This time passes even when the wait above ran out. The second lookup then gives null
        // both for a view that never came and for one that closed itself again during the 0.6 s.
        t->runFor(0.6);
        return view<T>(id);
    }
    // False when the button is hidden or the level is not ready within 5 s, so a refused daily
    // challenge ends here. The in-game panel is waited for as well, because callers use game()
    // right afterwards.
    bool startLevel(bool daily = false) {
        if (!tap(daily ? home()->btnDaily : home()->btnStart)) return false;
        if (!t->stepUntil([&] { return CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady() && game(); }, 5.0)) return false;
        t->runFor(0.6);
        return true;
    }
    // Starts the level and taps its one cube away: the level is won and the victory is up.
    bool win(bool daily = false) {
        if (!startLevel(daily)) return false;
        CubeGameManager* gm = CubeGameManager::Instance;
        Cube* cube = gm->allCubes.empty() ? nullptr : gm->allCubes[0].get();
        if (!cube) return false;
        // The cube is hit where the camera draws its centre; the depth in the third component is
        // dropped when the touch is sent.
        const fx::vec3 at = gm->sceneCamera->WorldToScreenPoint(cube->node()->position());
        // Both marks are taken right before the winning tap, so since(beforeWin) and
        // sounds(beforeWinSounds) leave out what starting the level reported and played.
        beforeWin = host.calls.size();
        beforeWinSounds = t->app().nullAudio().played.size();
        t->tapTouch(fx::vec2(at));
        return waitFor<PanelVictory>(UIID::PanelVictory) != nullptr;
    }
    // The sound clips played since `from`.
    std::vector<std::string> sounds(size_t from) const {
        // A start beyond the end gives an empty list, as since() does for host calls.
        std::vector<std::string> out;
        const auto& p = t->app().nullAudio().played;
        for (size_t i = from; i < p.size(); ++i) out.push_back(p[i].clip);
        return out;
    }
    // The reward toasts on screen, as "goodId +num": the shown icon's place and the label.
    std::vector<std::string> toasts() const {
        // The good is told by the position of the active child in goodLayout: 0 gold, 1 hint, 2
        // bomb, 3 magic. A toast with no active icon is listed as "?", so it fails the comparison
        // instead of dropping out of it.
        std::vector<std::string> out;
        const PanelItemTips* v = view<PanelItemTips>(UIID::PanelItemTips);
        if (!v) return out;
        for (const auto& w : v->_activeToasts) {
            const ItemToastNode* toast = w.get();
            if (!toast || !toast->goodLayout || !toast->textLabel) continue;
            std::string icon = "?";
            for (size_t i = 0; i < toast->goodLayout->childCount(); ++i)
                if (toast->goodLayout->child(i)->activeSelf()) icon = std::to_string(i);
            out.push_back(icon + " " + toast->textLabel->text);
        }
        return out;
    }
    // The messages the tips view shows or holds.
    std::vector<std::string> tips() const {
        // Hidden items are skipped because a finished tip stays in the list switched off. Queued
        // messages follow the shown ones, so a check passes whether its tip is already up or still
        // waiting for its turn.
        std::vector<std::string> out;
        const PanelTips* v = view<PanelTips>(UIID::PanelTips);
        if (!v || !v->tipsParent) return out;
        for (size_t i = 0; i < v->tipsParent->childCount(); ++i)
            if (fx::Node* item = v->tipsParent->child(i); item->activeSelf())
                if (const fx::Text* text = item->getComponentInChildren<fx::Text>(true)) out.push_back(text->text);
        for (const auto& q : v->queue) out.push_back(q);
        return out;
    }

    // The directories and the host stand before the app because members are destroyed in reverse
    // order. If the constructor throws, the destructor body does not run, and this order alone
    // makes the app go before them.
    fxtest::TempDir assets, data;
    RecordingHost host;
    std::unique_ptr<fxtest::TestApp> t;
    bool started = false;
    size_t beforeWin = 0, beforeWinSounds = 0;  // the host calls and sounds before the winning tap
};

// Compares whole strings. A tip or label must match to the last character, punctuation included.
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

}  // namespace

namespace {

using Reach = std::function<bool(Wired&)>;
using Button = std::function<IButton*(Wired&)>;

// The constructor of Wired has already brought the game to the home screen, so nothing is left to
// do.
bool OnHome(Wired&) { return true; }
// Taps `opener` on the screen reached so far and waits for `id`.
Reach Then(Reach before, Button opener, UIID id) {
    // The chain stops at the first step that fails. The opener is evaluated after `before` has
    // succeeded, so it may dereference a view that exists only on the screen just reached.
    // Captures are by value because the result outlives this call.
    return [=](Wired& g) { return before(g) && g.tap(opener(g)) && g.waitFor<BaseUI>(id) != nullptr; };
}
Reach InGame() {
    // Wrapped in a lambda because startLevel has a default argument, which a Reach cannot use
    // directly.
    return [](Wired& g) { return g.startLevel(); };
}
Reach Won() {
    return [](Wired& g) { return g.win(); };
}
// The moves run out with the level's cube still there: the in-game screen's own loss step.
Reach Lost() {
    return [](Wired& g) {
        if (!g.startLevel()) return false;
        g.game()->ShowFail();
        return g.waitFor<PanelDefeat>(UIID::PanelDefeat) != nullptr;
    };
}
Reach Settings() { return Then(OnHome, [](Wired& g) { return g.home()->btnSettings.get(); }, UIID::PanelSettings); }
Reach Shop() { return Then(OnHome, [](Wired& g) { return g.home()->btnShop.get(); }, UIID::PanelShop); }

template <class T>
T* V(Wired& g, UIID id) {
    return g.view<T>(id);
}

// One row of the button table. Left-out fields keep their defaults, and these are not all neutral:
// an empty `host` or `toasts` demands that there were none, while an empty `opens`, `closes`,
// `stays` or `sounds` checks nothing. The rows use designated initializers, which must follow the
// order of declaration here.
struct ButtonCase {
    const char* name = "";
    Reach reach{};
    Button button{};
    std::vector<UIID> opens{};            // up shortly after the tap
    std::vector<UIID> closes{};           // gone once it has settled
    std::vector<UIID> stays{};            // still up once it has settled
    std::vector<std::string> host{};      // every host call the tap makes, in order
    std::vector<std::string> sounds{};    // clips played among the tap's sounds
    std::function<void(Wired&)> check{};  // the goods and state it changes
    // Seconds between the early look at 0.3 s and the final checks. The victory's next and claim
    // rows use 2.0 because that view closes about two seconds after the tap; the running bomb uses
    // 0.2, so it is looked at after 0.5 s in all.
    double settle = 1.0;
    int level = 4, gold = 100;
    std::function<void(Wired&)> before{};  // the record before the screen is reached
    bool reward = true;                  // how the host answers reward videos
    std::vector<std::string> toasts{};   // the reward toasts shown, as "goodId +num"
};

void NoSkills(Wired& g);

// Plays one row in a game of its own, so no row sees what another did. A failed assertion returns
// from this function alone, and the remaining rows still run.
void RunButtonCase(const ButtonCase& c) {
    SCOPED_TRACE(c.name);
    Wired g(c.level, c.gold);
    ASSERT_TRUE(g.started);
    // Comes before the row's own `before`: with the stocks at zero, a row that adds two bombs
    // holds exactly two.
    NoSkills(g);
    // Set ahead of reaching the screen, since a video asked for on the way would be answered by it
    // too.
    g.host.reward = c.reward;
    if (c.before) c.before(g);
    ASSERT_TRUE(c.reach(g)) << "the screen was not reached";
    IButton* b = c.button(g);
    ASSERT_NE(b, nullptr) << "the template has no such button";
    // Counted after the screen is reached, so the openers' own reports stay out. The "settings
    // sfx" row therefore lists its sfxOff event but not the clickSettings event that opening the
    // settings sent.
    const size_t calls = g.host.calls.size(), sounds = g.t->app().nullAudio().played.size();
    ASSERT_TRUE(g.tap(b)) << "the button is not on screen";
    // An early look, for views and toasts that are up for a short time. By the end of the settling
    // time they may be gone again.
    g.t->runFor(0.3);
    for (UIID id : c.opens) EXPECT_TRUE(g.open(id)) << UIIDName(id) << " did not open";
    EXPECT_EQ(g.toasts(), c.toasts) << Join(g.toasts());
    g.t->runFor(c.settle);
    // Also passes for a view that was never up. Rows use this for refusals: the daily button
    // before level 6 lists PanelGame here to show that no level started.
    for (UIID id : c.closes) EXPECT_FALSE(g.open(id)) << UIIDName(id) << " did not close";
    for (UIID id : c.stays) EXPECT_TRUE(g.open(id)) << UIIDName(id) << " closed";
    // The whole list is compared in order, so an extra event fails the row just as a missing one
    // does.
    EXPECT_EQ(g.host.since(calls), c.host) << "host calls: " << Join(g.host.since(calls));
    // Builds without the sound tool have no clips to play.
    const bool clips = fs::exists(fs::path(FLYOUT_BUILD_DIR) / "assets/SFX");
    const auto played = g.sounds(sounds);
    // Clips are checked by presence alone, because other sounds may play in the same stretch of
    // time.
    for (const auto& s : clips ? c.sounds : std::vector<std::string>{}) EXPECT_TRUE(Has(played, s)) << s << " not among: " << Join(played);
    if (c.check) c.check(g);
}

// Takes a pointer to the member instead of a button, because the table is built before any game
// exists. The button is read from the live home screen when the row runs.
Button HomeBtn(fx::Weak<IButton> PanelHome::*m) {
    return [m](Wired& g) { return (g.home()->*m).get(); };
}
Button GameBtn(fx::Weak<IButton> PanelGame::*m) {
    return [m](Wired& g) { return (g.game()->*m).get(); };
}
template <class T>
Button Btn(UIID id, fx::Weak<IButton> T::*m) {
    // Gives null when the view is not open, which RunButtonCase reports as a missing button
    // instead of crashing.
    return [id, m](Wired& g) {
        T* v = g.view<T>(id);
        return v ? (v->*m).get() : nullptr;
    };
}
Button ShopRow(size_t i) {
    // A row beyond the end of the list gives null, so a shortened shop fails with a message.
    return [i](Wired& g) {
        PanelShop* s = g.view<PanelShop>(UIID::PanelShop);
        return s && i < s->items.size() ? s->items[i].get() : nullptr;
    };
}

// The four goods of the record in the order of the toast ids, gold first. The bare lists in the
// tables rely on it: {50, 0, 1, 0} is 50 gold and one bomb.
struct Stocks {
    int gold, light, bomb, magic;
    bool operator==(const Stocks&) const = default;
};
Stocks StocksOf(Wired& g) { return {g.record().GetGoldNum(), g.record().GetLight(), g.record().GetBomb(), g.record().GetMagic()}; }
// gtest finds this operator through the argument's namespace and prints the stocks by name when a
// comparison fails.
std::ostream& operator<<(std::ostream& o, const Stocks& s) { return o << "gold " << s.gold << " light " << s.light << " bomb " << s.bomb << " magic " << s.magic; }

// The record's goods after the tap, from a start of 100 gold and no skills.
std::function<void(Wired&)> Goods(Stocks want) {
    return [want](Wired& g) { EXPECT_EQ(StocksOf(g), want); };
}
std::function<void(Wired&)> Tip(const std::string& text) {
    // Uses tips(), so a message still waiting in the queue counts too.
    return [text](Wired& g) { EXPECT_TRUE(Has(g.tips(), text)) << "tips: " << Join(g.tips()); };
}
void NoSkills(Wired& g) {
    // Adding the negative of the present stock brings it to 0 whatever a new record starts with.
    // Gold is left alone, since Wired has set it.
    g.record().AddLight(-g.record().GetLight());
    g.record().AddBomb(-g.record().GetBomb());
    g.record().AddMagic(-g.record().GetMagic());
}

}  // namespace

namespace {

using U = UIID;

Reach InGameThen(Button opener, UIID id) { return Then(InGame(), std::move(opener), id); }
Reach SkillsFrom(fx::Weak<IButton> PanelGame::*m) { return InGameThen(GameBtn(m), U::PanelSkills); }
// The numbers are the skill screen's own: 1 bomb, 2 magic, 3 light. They differ from the toast
// ids, where 1 is light, 2 bomb and 3 magic, so the two must not be mixed.
std::function<void(Wired&)> SkillType(int type) {
    return [type](Wired& g) {
        const PanelSkills* s = g.view<PanelSkills>(U::PanelSkills);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->skillType, type);
    };
}
// Spends one of the skill from its button's skill screen, which leaves the skill running.
Reach UsingSkill(fx::Weak<IButton> PanelGame::*m) {
    return [m](Wired& g) {
        // The row must have put at least one of the skill into the stock through its `before`,
        // because NoSkills emptied it and this path taps use, not claim.
        if (!SkillsFrom(m)(g)) return false;
        PanelSkills* s = g.view<PanelSkills>(U::PanelSkills);
        if (!s || !g.tap(s->btnUse)) return false;
        g.t->runFor(0.6);  // the skill screen's closing
        const PanelGame* game = g.game();
        // Succeeds for a running hint or bomb alone. There is no such state to ask for with magic,
        // so this path cannot serve a magic row.
        return game && ((game->_hint && game->_hint->IsHinting()) || (game->_bomb && game->_bomb->IsBombing()));
    };
}
// Winning `level` brings up the rating prompt over the victory.
Reach RatePrompt() {
    // The prompt depends on the level that was won, so the rows that use this path set the level
    // to 5.
    return [](Wired& g) { return g.win() && g.waitFor<BaseUI>(U::PanelRateBox) != nullptr; };
}

TEST(ScreenWiring, EveryButtonOfEveryShippedScreenDoesItsOneThing) {
    // Taken from the same test settings that Wired installs, so the expected link follows them if
    // they change.
    const std::string url = "url " + fxtest::TestSettings().storeUrl;
    // These small helpers fix the view's type and id together, so a row names just the button and
    // cannot pair it with the wrong screen.
    const auto settings = [](fx::Weak<IButton> PanelSettings::*m) { return Btn<PanelSettings>(U::PanelSettings, m); };
    const auto shop = [](fx::Weak<IButton> PanelShop::*m) { return Btn<PanelShop>(U::PanelShop, m); };
    const auto skills = [](fx::Weak<IButton> PanelSkills::*m) { return Btn<PanelSkills>(U::PanelSkills, m); };
    const auto victory = [](fx::Weak<IButton> PanelVictory::*m) { return Btn<PanelVictory>(U::PanelVictory, m); };
    const auto defeat = [](fx::Weak<IButton> PanelDefeat::*m) { return Btn<PanelDefeat>(U::PanelDefeat, m); };
    const auto restart = [](fx::Weak<IButton> PanelRestart::*m) { return Btn<PanelRestart>(U::PanelRestart, m); };
    const auto confirm = [](fx::Weak<IButton> PanelConfirm::*m) { return Btn<PanelConfirm>(U::PanelConfirm, m); };
    const auto rate = [](fx::Weak<IButton> PanelRateBox::*m) { return Btn<PanelRateBox>(U::PanelRateBox, m); };
    const auto sign = [](fx::Weak<IButton> PanelSign::*m) { return Btn<PanelSign>(U::PanelSign, m); };
    // Paths shared by several rows. They are plain functions without state, so each row walks the
    // path again in its own game.
    const Reach toSign = Then(OnHome, HomeBtn(&PanelHome::btnSign), U::PanelSign);
    const Reach toConfirm = Then(Settings(), settings(&PanelSettings::btnClear), U::PanelConfirm);
    const Reach toRestart = InGameThen(GameBtn(&PanelGame::btnRestart), U::PanelRestart);
    const Reach gameSettings = InGameThen(GameBtn(&PanelGame::btnSettings), U::PanelSettings);

    const ButtonCase cases[] = {
        // home
        {.name = "home start", .reach = OnHome, .button = HomeBtn(&PanelHome::btnStart), .opens = {U::PanelGame}, .closes = {U::PanelHome}, .stays = {U::PanelGame, U::PanelTop},
         .check = [](Wired&) { EXPECT_FALSE(Constants::IsDayChallenge); }},
        {.name = "home settings", .reach = OnHome, .button = HomeBtn(&PanelHome::btnSettings), .opens = {U::PanelSettings}, .stays = {U::PanelHome},
         .host = {"event settings/clickSettings"}},
        {.name = "home shop", .reach = OnHome, .button = HomeBtn(&PanelHome::btnShop), .opens = {U::PanelShop}, .stays = {U::PanelHome}},
        {.name = "home sign", .reach = OnHome, .button = HomeBtn(&PanelHome::btnSign), .opens = {U::PanelSign}, .stays = {U::PanelHome},
         .host = {"event ClickSign/clickSign"}},
        {.name = "home rank", .reach = OnHome, .button = HomeBtn(&PanelHome::btnRank), .stays = {U::PanelHome}, .host = {"rank", "event ClickRank/clickRank"}},
        {.name = "home daily before level 6", .reach = OnHome, .button = HomeBtn(&PanelHome::btnDaily), .opens = {U::PanelTips}, .closes = {U::PanelGame},
         .stays = {U::PanelHome}, .check = Tip("通过第5关后解锁！"), .level = 5},
        {.name = "home daily from level 6", .reach = OnHome, .button = HomeBtn(&PanelHome::btnDaily), .opens = {U::PanelGame}, .closes = {U::PanelHome},
         .check =
             [](Wired& g) {
                 EXPECT_TRUE(Constants::IsDayChallenge);
                 // The daily number runs through 1 to 29 and starts over: day count 0 gives 1, 28
                 // gives 29 and 29 gives 1 again.
                 EXPECT_EQ(Constants::ChallengeLevel, g.record().GetEveryDay() % 29 + 1);
             },
         .level = 6},
        {.name = "home daily already won today", .reach = OnHome, .button = HomeBtn(&PanelHome::btnDaily), .opens = {U::PanelTips}, .closes = {U::PanelGame},
         .stays = {U::PanelHome}, .check = Tip("今日挑战已完成!"), .level = 6, .before = [](Wired& g) { g.record().SetDayChallenge(1); }},
        // top bar
        {.name = "top gold", .reach = OnHome, .button = [](Wired& g) { return g.top()->btnGold.get(); }, .opens = {U::PanelShop}, .stays = {U::PanelHome}},
        // settings over home
        {.name = "settings close", .reach = Settings(), .button = settings(&PanelSettings::btnClose), .closes = {U::PanelSettings}, .stays = {U::PanelHome}},
        {.name = "settings sfx", .reach = Settings(), .button = settings(&PanelSettings::btnSFX), .stays = {U::PanelSettings}, .host = {"event sfxOff/sfxOff"},
         .check = [](Wired& g) { EXPECT_FALSE(g.record().GetSfx()); }},
        {.name = "settings music", .reach = Settings(), .button = settings(&PanelSettings::btnMusic), .stays = {U::PanelSettings}, .host = {"event musicOff/musicOff"},
         .check = [](Wired& g) { EXPECT_FALSE(g.record().GetMusic()); }},
        {.name = "settings shake", .reach = Settings(), .button = settings(&PanelSettings::btnShake), .stays = {U::PanelSettings},
         .check = [](Wired& g) { EXPECT_FALSE(g.record().GetShake()); }},
        {.name = "settings clear", .reach = Settings(), .button = settings(&PanelSettings::btnClear), .opens = {U::PanelConfirm}, .stays = {U::PanelSettings}},
        {.name = "settings exchange, no code", .reach = Settings(), .button = settings(&PanelSettings::btnExchange), .opens = {U::PanelTips}, .stays = {U::PanelSettings},
         .check = Tip("兑换码不能为空！")},
        // settings over a level
        {.name = "settings back home", .reach = gameSettings, .button = settings(&PanelSettings::btnBack), .opens = {U::PanelHome}, .closes = {U::PanelSettings, U::PanelGame}},
        {.name = "settings close over a level", .reach = gameSettings, .button = settings(&PanelSettings::btnClose), .closes = {U::PanelSettings}, .stays = {U::PanelGame}},
        // confirm
        {.name = "confirm cancel", .reach = toConfirm, .button = confirm(&PanelConfirm::btnCancel), .closes = {U::PanelConfirm}, .stays = {U::PanelSettings},
         .check = [](Wired& g) { EXPECT_FALSE(g.t->app().quitRequested()); }},
        {.name = "confirm close", .reach = toConfirm, .button = confirm(&PanelConfirm::btnClose), .closes = {U::PanelConfirm}, .stays = {U::PanelSettings},
         .check = [](Wired& g) { EXPECT_FALSE(g.t->app().quitRequested()); }},
        // The erase waits for the cloud's answer, which no host gives here: the mask covers the screen.
        {.name = "confirm erase", .reach = toConfirm, .button = confirm(&PanelConfirm::btnConfirm), .stays = {U::PanelConfirm},
         .check =
             [](Wired& g) {
                 // The view is looked up again after the settling time; it has to be still open,
                 // with its mask active.
                 const PanelConfirm* c = g.view<PanelConfirm>(U::PanelConfirm);
                 ASSERT_NE(c, nullptr);
                 EXPECT_TRUE(c->loadingMask && c->loadingMask->activeInHierarchy());
             }},
        // shop: one row per button, in the table's order
        {.name = "shop back", .reach = Shop(), .button = shop(&PanelShop::btnBack), .closes = {U::PanelShop}, .stays = {U::PanelHome}},
        {.name = "shop row 0: a video for 75 gold", .reach = Shop(), .button = ShopRow(0), .opens = {U::PanelItemTips}, .stays = {U::PanelShop}, .host = {"video"},
         .sounds = {"Gold"}, .check = Goods({175, 0, 0, 0}), .toasts = {"0 +75"}},
        {.name = "shop row 0, the video fails", .reach = Shop(), .button = ShopRow(0), .closes = {U::PanelItemTips}, .stays = {U::PanelShop}, .host = {"video"},
         .check = Goods({100, 0, 0, 0}), .reward = false},
        {.name = "shop row 1: a hint for 50", .reach = Shop(), .button = ShopRow(1), .opens = {U::PanelItemTips}, .stays = {U::PanelShop}, .check = Goods({50, 1, 0, 0}), .toasts = {"1 +1"}},
        {.name = "shop row 2: a bomb for 50", .reach = Shop(), .button = ShopRow(2), .opens = {U::PanelItemTips}, .stays = {U::PanelShop}, .check = Goods({50, 0, 1, 0}), .toasts = {"2 +1"}},
        {.name = "shop row 3: a refresh for 50", .reach = Shop(), .button = ShopRow(3), .opens = {U::PanelItemTips}, .stays = {U::PanelShop}, .check = Goods({50, 0, 0, 1}), .toasts = {"3 +1"}},
        {.name = "shop row 3 with 49 gold", .reach = Shop(), .button = ShopRow(3), .opens = {U::PanelTips}, .closes = {U::PanelItemTips}, .stays = {U::PanelShop},
         .check = [](Wired& g) {
             // Tip and Goods return a check, and the trailing (g) runs it at once. With 49 gold
             // the price of 50 is missed by one, so the message must come and neither gold nor
             // stock may move.
             Tip("金币不足！")(g);
             Goods({49, 0, 0, 0})(g);
         },
         .gold = 49},
        // sign-in
        {.name = "sign", .reach = toSign, .button = sign(&PanelSign::btnSign), .stays = {U::PanelSign}, .host = {url, "event game/goToSign"}, .check = Goods({100, 0, 0, 0})},
        {.name = "sign close", .reach = toSign, .button = sign(&PanelSign::btnClose), .closes = {U::PanelSign}, .stays = {U::PanelHome}},
        // in-game
        {.name = "game settings", .reach = InGame(), .button = GameBtn(&PanelGame::btnSettings), .opens = {U::PanelSettings}, .stays = {U::PanelGame},
         .host = {"event settings/clickSettings"}},
        {.name = "game bomb", .reach = InGame(), .button = GameBtn(&PanelGame::btnBomb), .opens = {U::PanelSkills}, .stays = {U::PanelGame}, .check = SkillType(1)},
        {.name = "game magic", .reach = InGame(), .button = GameBtn(&PanelGame::btnMagic), .opens = {U::PanelSkills}, .stays = {U::PanelGame}, .check = SkillType(2)},
        {.name = "game light", .reach = InGame(), .button = GameBtn(&PanelGame::btnLight), .opens = {U::PanelSkills}, .stays = {U::PanelGame}, .check = SkillType(3)},
        {.name = "game restart", .reach = InGame(), .button = GameBtn(&PanelGame::btnRestart), .opens = {U::PanelRestart}, .stays = {U::PanelGame}},
        // skills: claim through a video when the stock is empty, use one when there is
        {.name = "skills close", .reach = SkillsFrom(&PanelGame::btnBomb), .button = skills(&PanelSkills::btnClose), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .check = Goods({100, 0, 0, 0})},
        {.name = "skills claim bomb", .reach = SkillsFrom(&PanelGame::btnBomb), .button = skills(&PanelSkills::btnClaim), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .host = {"video", "event pay/skillEraser"}, .check = Goods({100, 0, 0, 0})},
        {.name = "skills claim magic", .reach = SkillsFrom(&PanelGame::btnMagic), .button = skills(&PanelSkills::btnClaim), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .host = {"video", "event pay/skillMagic"}, .check = Goods({100, 0, 0, 0})},
        {.name = "skills claim light", .reach = SkillsFrom(&PanelGame::btnLight), .button = skills(&PanelSkills::btnClaim), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .host = {"video", "event pay/skillTips"}, .check = Goods({100, 0, 0, 0})},
        {.name = "skills claim, the video fails", .reach = SkillsFrom(&PanelGame::btnLight), .button = skills(&PanelSkills::btnClaim), .stays = {U::PanelSkills, U::PanelGame},
         .host = {"video"}, .reward = false},
        {.name = "skills use bomb", .reach = SkillsFrom(&PanelGame::btnBomb), .button = skills(&PanelSkills::btnUse), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .check = Goods({100, 0, 1, 0}), .before = [](Wired& g) { g.record().AddBomb(2); }},
        {.name = "skills use magic", .reach = SkillsFrom(&PanelGame::btnMagic), .button = skills(&PanelSkills::btnUse), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .check = Goods({100, 0, 0, 1}), .before = [](Wired& g) { g.record().AddMagic(2); }},
        {.name = "skills use light", .reach = SkillsFrom(&PanelGame::btnLight), .button = skills(&PanelSkills::btnUse), .closes = {U::PanelSkills}, .stays = {U::PanelGame},
         .check = Goods({100, 1, 0, 0}), .before = [](Wired& g) { g.record().AddLight(2); }},
        // a skill still running: the tips say so and no skill screen opens
        {.name = "game light while a hint runs", .reach = UsingSkill(&PanelGame::btnLight), .button = GameBtn(&PanelGame::btnLight), .opens = {U::PanelTips},
         .closes = {U::PanelSkills}, .stays = {U::PanelGame}, .check = Tip("技能使用中！"), .before = [](Wired& g) { g.record().AddLight(1); }},
        {.name = "game bomb while a bomb runs", .reach = UsingSkill(&PanelGame::btnBomb), .button = GameBtn(&PanelGame::btnBomb), .opens = {U::PanelTips},
         .closes = {U::PanelSkills}, .check = Tip("技能使用中！"), .settle = 0.2, .before = [](Wired& g) { g.record().AddBomb(1); }},
        // restart dialog
        {.name = "restart close", .reach = toRestart, .button = restart(&PanelRestart::btnClose), .closes = {U::PanelRestart}, .stays = {U::PanelGame}},
        {.name = "restart", .reach = toRestart, .button = restart(&PanelRestart::btnRestart), .closes = {U::PanelRestart}, .stays = {U::PanelGame},
         .check = [](Wired& g) {
             // A restart has to bring the level back to playable, on the same number: 4 stays 4.
             EXPECT_TRUE(CubeGameManager::Instance->IsLevelReady());
             EXPECT_EQ(g.game()->_currentLevel, 4);
         }},
        // victory after level 4
        {.name = "victory next", .reach = Won(), .button = victory(&PanelVictory::btnNext), .opens = {U::PanelItemTips}, .closes = {U::PanelVictory}, .stays = {U::PanelGame},
         .sounds = {"Gold"},
         .check =
             [](Wired& g) {
                 // 100 gold at the start plus the plain reward of 5.
                 Goods({105, 0, 0, 0})(g);
                 EXPECT_EQ(g.game()->_currentLevel, 5);
             },
         .settle = 2.0, .toasts = {"0 +5"}},
        {.name = "victory claim", .reach = Won(), .button = victory(&PanelVictory::btnClaim), .opens = {U::PanelItemTips}, .closes = {U::PanelVictory}, .stays = {U::PanelGame},
         .host = {"video"}, .sounds = {"Gold"},
         .check =
             [](Wired& g) {
                 // The video's 50 takes the place of the plain 5 instead of adding to it: 100 + 50
                 // = 150.
                 Goods({150, 0, 0, 0})(g);
                 EXPECT_EQ(g.game()->_currentLevel, 5);
             },
         .settle = 2.0, .toasts = {"0 +50"}},
        {.name = "victory claim, the video fails", .reach = Won(), .button = victory(&PanelVictory::btnClaim), .closes = {U::PanelItemTips}, .stays = {U::PanelVictory},
         .host = {"video"}, .check = Goods({100, 0, 0, 0}), .settle = 2.0, .reward = false},
        {.name = "victory close", .reach = Won(), .button = victory(&PanelVictory::btnClose), .opens = {U::PanelHome}, .closes = {U::PanelVictory, U::PanelGame},
         .check = Goods({100, 0, 0, 0})},
        {.name = "victory song", .reach = Won(), .button = victory(&PanelVictory::btnSong), .stays = {U::PanelVictory}, .host = {"video", "event pay/showSongName"},
         .check =
             [](Wired& g) {
                 const PanelVictory* v = g.view<PanelVictory>(U::PanelVictory);
                 // Once the video is paid for, the song's name takes the button's place, so one is
                 // hidden and the other shown with some text.
                 EXPECT_FALSE(v->btnSong->node()->activeInHierarchy());
                 EXPECT_TRUE(v->curSong->node()->activeInHierarchy());
                 EXPECT_FALSE(v->curSong->text.empty());
             }},
        // defeat on level 4 with its one cube left: 1 + 5 moves
        {.name = "defeat revive", .reach = Lost(), .button = defeat(&PanelDefeat::btnRevive), .closes = {U::PanelDefeat}, .stays = {U::PanelGame},
         .host = {"video", "event pay/ad_revive_4"}, .check = [](Wired&) { EXPECT_GE(CubeGameManager::Instance->GetMovesLeft(), 6); }},
        {.name = "defeat revive, the video fails", .reach = Lost(), .button = defeat(&PanelDefeat::btnRevive), .stays = {U::PanelDefeat, U::PanelGame}, .host = {"video"},
         .reward = false},
        {.name = "defeat give up", .reach = Lost(), .button = defeat(&PanelDefeat::btnClose), .opens = {U::PanelHome}, .closes = {U::PanelDefeat, U::PanelGame}},
        // the rating prompt after level 5
        {.name = "rate submit", .reach = RatePrompt(), .button = rate(&PanelRateBox::btnSubmit), .closes = {U::PanelRateBox}, .stays = {U::PanelVictory},
         .host = {"rate 1", "event game/RateBoxSubmit"}, .level = 5},
        {.name = "rate cancel", .reach = RatePrompt(), .button = rate(&PanelRateBox::btnCancel), .closes = {U::PanelRateBox}, .stays = {U::PanelVictory},
         .host = {"event game/RateBoxCancel"}, .level = 5},
    };
    // A failed row is told apart from the others by its name in the trace.
    for (const ButtonCase& c : cases) RunButtonCase(c);
}

}  // namespace

namespace {

// What a won level tells the host as the victory opens: the daily mark, the interstitial every
// third level from 7, the leaderboard score, and the rating prompt after level 5.
TEST(LevelScreenEvents, TheVictoryReportsTheWonLevelAndShowsItsAdsOnTheirLevels) {
    struct Case {
        int level;
        bool daily;
        std::vector<std::string> host;
        bool ratePrompt;
    };
    // The expected scores fit a number read from the record after the win, less one. Winning 7
    // leaves the record on 8, and a daily win at 8 leaves it on 8 as well, so both report 7 and
    // both show the interstitial.
    const Case cases[] = {
        {4, false, {"score 4"}, false},
        {5, false, {"score 5"}, true},
        {6, false, {"score 6"}, false},
        {7, false, {"interstitial", "score 7"}, false},
        {8, false, {"score 8"}, false},
        {9, false, {"score 9"}, false},
        {10, false, {"interstitial", "score 10"}, false},
        {11, false, {"score 11"}, false},
        {13, false, {"interstitial", "score 13"}, false},
        // The daily challenge keeps the player's level: the score and the ads go by level - 1.
        {6, true, {"event game/dayChallenge", "score 5"}, false},
        {8, true, {"event game/dayChallenge", "interstitial", "score 7"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.daily ? " daily" : ""));
        Wired g(c.level);
        ASSERT_TRUE(g.started);
        // Read before the win, because a daily win raises this count by one.
        const int everyDay = g.record().GetEveryDay();
        ASSERT_TRUE(g.win(c.daily));
        // win() returns once the victory is up; the extra half second gives the rating prompt time
        // to open over it.
        g.t->runFor(0.5);
        // The mark was set right before the winning tap, so the list holds the victory's calls and
        // not those of the level's start.
        EXPECT_EQ(g.host.since(g.beforeWin), c.host) << Join(g.host.since(g.beforeWin));
        EXPECT_EQ(g.open(UIID::PanelRateBox), c.ratePrompt);
        const PanelVictory* v = g.view<PanelVictory>(UIID::PanelVictory);
        ASSERT_NE(v, nullptr);
        // The two buttons exclude each other: next leads on in the main sequence, while a daily
        // challenge has no next level and offers home.
        EXPECT_EQ(v->btnNext->node()->activeInHierarchy(), !c.daily);
        EXPECT_EQ(v->btnHome->node()->activeInHierarchy(), c.daily);
        // The two kinds of win move different parts of the record. A daily win raises the day
        // count and sets today's mark, a main win raises the level, and neither touches the
        // other's part.
        EXPECT_EQ(g.record().GetEveryDay(), everyDay + (c.daily ? 1 : 0));
        EXPECT_EQ(g.record().GetDayChallenge(), c.daily ? 1 : 0);
        EXPECT_EQ(g.record().GetLevel(), c.level + (c.daily ? 0 : 1));
        if (fs::exists(fs::path(FLYOUT_BUILD_DIR) / "assets/SFX")) {
            EXPECT_TRUE(Has(g.sounds(g.beforeWinSounds), "Victory")) << Join(g.sounds(g.beforeWinSounds));
        }
    }
}

// Each loss sends its lose_ event with the main-sequence level; only the first defeat of a run
// shows an interstitial. The grant is the ordinary cubes left + 5.
TEST(LevelScreenEvents, EveryDefeatReportsItsLevelAndOnlyTheFirstOfARunShowsAnInterstitial) {
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "main sequence");
        // One level number serves both runs. The daily one plays a challenge level, yet its losses
        // must still be reported as lose_12, after the main sequence.
        Wired g(12);
        ASSERT_TRUE(g.started);
        ASSERT_TRUE(g.startLevel(daily));
        // The losses of one run in order. The interstitial stands in the first entry alone, so a
        // second one in the same run fails the comparison.
        const std::vector<std::vector<std::string>> losses = {
            {"event game/lose_12", "interstitial"},
            {"event game/lose_12"},
            {"event game/lose_12"},
        };
        // Each pass ends with a revive, which keeps the same level going, so all three losses
        // belong to one run. The next value of `daily` gets a new game with the defeat counter set
        // back to 0.
        for (size_t i = 0; i < losses.size(); ++i) {
            SCOPED_TRACE("loss " + std::to_string(i + 1));
            const size_t calls = g.host.calls.size(), sounds = g.t->app().nullAudio().played.size();
            g.game()->ShowFail();
            PanelDefeat* d = g.waitFor<PanelDefeat>(UIID::PanelDefeat);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(g.host.since(calls), losses[i]) << Join(g.host.since(calls));
            EXPECT_EQ(d->addMoveText->text, "+6步数");
            if (fs::exists(fs::path(FLYOUT_BUILD_DIR) / "assets/SFX")) {
            EXPECT_TRUE(Has(g.sounds(sounds), "Failed")) << Join(g.sounds(sounds));
        }
            // ShowFail was called directly, with no moves played out, so the moves left are not
            // known to be zero. The gain is therefore measured as a difference.
            const int moves = CubeGameManager::Instance->GetMovesLeft();
            const size_t beforeRevive = g.host.calls.size();
            ASSERT_TRUE(g.tap(d->btnRevive));
            g.t->runFor(0.8);
            EXPECT_EQ(g.host.since(beforeRevive), (std::vector<std::string>{"video", "event pay/ad_revive_12"}));
            // One cube left plus 5, the same 6 that the label promised.
            EXPECT_EQ(CubeGameManager::Instance->GetMovesLeft(), moves + 6);
            EXPECT_FALSE(g.open(UIID::PanelDefeat));
        }
    }
}

}  // namespace

namespace {

// Each row of the shop is drawn with its own good, amount and price, in the table's order.
TEST(ShopTable, EveryRowButtonShowsTheGoodAmountAndPriceOfItsRow) {
    Wired g;
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.tap(g.home()->btnShop));
    PanelShop* shop = g.waitFor<PanelShop>(UIID::PanelShop);
    ASSERT_NE(shop, nullptr);
    struct Row {
        ShopItemType type;
        int cost, reward;
        const char *name, *price;
    };
    const Row rows[] = {
        {ShopItemType::AdReward, 0, 75, "金币 x75", "免费"},
        {ShopItemType::Light, 50, 1, "提示 x1", "50"},
        {ShopItemType::Bomb, 50, 1, "炸弹 x1", "50"},
        {ShopItemType::Magic, 50, 1, "魔法棒 x1", "50"},
    };
    // Both sizes are fatal checks, because the loop below uses one index for the table, the config
    // and the buttons.
    ASSERT_EQ(PanelShop::Config.size(), std::size(rows));
    ASSERT_EQ(shop->items.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(PanelShop::Config[i].type, rows[i].type);
        EXPECT_EQ(PanelShop::Config[i].cost, rows[i].cost);
        EXPECT_EQ(PanelShop::Config[i].reward, rows[i].reward);
        std::vector<fx::Text*> texts;
        // Gathers the labels under the row's button. Name and price are then looked for among
        // them, so the check does not depend on their order in the template.
        shop->items[i]->node()->getComponentsInChildren<fx::Text>(texts);
        std::vector<std::string> shown;
        for (const fx::Text* t : texts) shown.push_back(t->text);
        EXPECT_TRUE(Has(shown, rows[i].name)) << Join(shown);
        EXPECT_TRUE(Has(shown, rows[i].price)) << Join(shown);
    }
}

}  // namespace

namespace {

// Steps the game until `done` holds; returns the game time it took (or -1).
double TimeUntil(Wired& g, const std::function<bool()>& done, double bound) {
    // The condition is tested before the first step, so 0 means it held already. The result is
    // exact to one step of kDt, and -1 marks a bound that ran out, which is why callers assert
    // that it is at least 0.
    for (double s = 0; s <= bound; s += fxtest::TestApp::kDt) {
        if (done()) return s;
        g.t->step();
    }
    return -1.0;
}

// The shipped hard-level banner: its template's timings, fading in and out by itself on a
// fifth level and gone 2.4 s after it appeared.
TEST(ScreenAnimations, TheHardBannerOfAFifthLevelFadesInStaysAndFadesOutOnItsTemplatesTimes) {
    Wired g(5);
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.tap(g.home()->btnStart));
    // The clock of this test starts here, at the first step that has the banner open; the times in
    // the notes below count from this moment.
    ASSERT_GE(TimeUntil(g, [&] { return g.open(UIID::PanelHard); }, 3.0), 0.0);
    const PanelHard* hard = g.view<PanelHard>(UIID::PanelHard);
    // The three times add up to 2.2 s, and the 2.4 s in all leave 0.2 s of waiting in front. So
    // the fade-in runs from 0.2 to 0.8 s, the stay lasts until 1.8 s and the fade-out until 2.4 s.
    EXPECT_FLOAT_EQ(hard->stayTime, 1.0f);
    EXPECT_FLOAT_EQ(hard->popInTime, 0.6f);
    EXPECT_FLOAT_EQ(hard->popOutTime, 0.6f);
    EXPECT_EQ(hard->popInEase, fx::Ease::OutBack);
    EXPECT_EQ(hard->popOutEase, fx::Ease::InBack);
    ASSERT_TRUE(hard->itemRectTransform);
    // Looks the view up on each call, because the banner closes by itself during the test. With
    // nothing there it gives -1, a value no expected alpha comes near.
    const auto alpha = [&] {
        const PanelHard* h = g.view<PanelHard>(UIID::PanelHard);
        const fx::CanvasGroup* c = h && h->itemRectTransform ? h->itemRectTransform->getComponent<fx::CanvasGroup>() : nullptr;
        return c ? c->alpha : -1.0f;
    };
    g.t->runFor(0.15);
    EXPECT_NEAR(alpha(), 0.0f, 0.01f) << "still waiting";
    g.t->runFor(0.75);  // 0.9 s: in
    EXPECT_NEAR(alpha(), 1.0f, 0.05f);
    g.t->runFor(0.8);  // 1.7 s: staying
    EXPECT_NEAR(alpha(), 1.0f, 0.01f);
    g.t->runFor(0.55);  // 2.25 s: three quarters of the in-back fade out
    // The in-back curve at three quarters of its time: 2.70158 * 0.421875 - 1.70158 * 0.5625 is
    // about 0.18, so the banner should still show about 0.82 of its alpha.
    const float inBack = 2.70158f * 0.75f * 0.75f * 0.75f - 1.70158f * 0.75f * 0.75f;
    EXPECT_NEAR(alpha(), 1.0f - inBack, 0.1f);
    EXPECT_TRUE(g.open(UIID::PanelHard));
    // At 2.25 s about 0.15 s remain; the limit of 0.35 allows for the closing itself and the step
    // width.
    const double left = TimeUntil(g, [&] { return !g.open(UIID::PanelHard); }, 1.0);
    EXPECT_GE(left, 0.0);
    EXPECT_LT(left, 0.35) << "gone 2.4 s after it appeared";
}

// The victory opens one second after the win; its next hides the content at once and closes
// it two seconds later.
TEST(ScreenAnimations, TheVictoryOpensOneSecondAfterTheWinAndClosesTwoSecondsAfterNext) {
    Wired g;
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.startLevel());
    CubeGameManager* gm = CubeGameManager::Instance;
    bool won = false;
    // The second is measured from the win event, not from the tap, so whatever time passes between
    // the two does not enter into it.
    gm->OnWin.Subscribe([&] { won = true; });
    const fx::vec3 at = gm->sceneCamera->WorldToScreenPoint(gm->allCubes[0]->node()->position());
    g.t->tapTouch(fx::vec2(at));
    ASSERT_GE(TimeUntil(g, [&] { return won; }, 3.0), 0.0);
    const double opened = TimeUntil(g, [&] { return g.open(UIID::PanelVictory); }, 2.0);
    EXPECT_NEAR(opened, 1.0, 0.05);
    // The opening animation has to be over before the next button is tapped by its rectangle.
    g.t->runFor(0.6);
    PanelVictory* v = g.view<PanelVictory>(UIID::PanelVictory);
    ASSERT_NE(v, nullptr);
    ASSERT_GE(v->node()->childCount(), 2u);
    ASSERT_TRUE(g.tap(v->btnNext));
    // One frame is enough for the content to vanish, while the view itself stays open; the checks
    // below reuse `v` for that reason.
    g.t->step();
    EXPECT_FALSE(v->node()->child(0)->activeSelf());
    EXPECT_FALSE(v->node()->child(1)->activeSelf());
    // The count begins after the step taken above, which is why the lower limit adds one kDt back.
    const double closed = TimeUntil(g, [&] { return !g.open(UIID::PanelVictory); }, 4.0);
    // The close is asked 2 s on; its closing animation follows.
    EXPECT_GE(closed + fxtest::TestApp::kDt, 1.99);
    EXPECT_LT(closed, 2.6);
}

// The top bar counts a gain up over 2 s with an out-cubic ease, with one coin sound.
TEST(ScreenAnimations, TheTopBarCountsAGainUpOverTwoSecondsOutCubic) {
    Wired g;
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.tap(g.home()->btnShop));
    ASSERT_NE(g.waitFor<PanelShop>(UIID::PanelShop), nullptr);
    const size_t sounds = g.t->app().nullAudio().played.size();
    ASSERT_TRUE(g.tap(g.view<PanelShop>(UIID::PanelShop)->items[0]));  // a video for 75 gold
    // Reads the number as the player sees it, in the middle of the count, and not the record. It
    // expects the label to hold a plain number.
    const auto shown = [&] { return std::stoi(g.top()->coinText->text); };
    // Out-cubic from 100 to 175: 1 - (1 - t)^3 of the way at t of the 2 s.
    const struct {
        // With t as half the time in seconds, the expected values are about 143.4 at 0.5 s, 165.6
        // at 1.0 s and 173.8 at 1.5 s. A linear count would show about 119 at the first point.
        double at;
        double value;
    } points[] = {{0.5, 100 + 75 * (1 - 0.75 * 0.75 * 0.75)}, {1.0, 100 + 75 * 0.875}, {1.5, 100 + 75 * (1 - 0.25 * 0.25 * 0.25)}};
    double now = 0.0;
    for (const auto& p : points) {
        // runFor takes a span, so the time already passed is taken off the point's absolute time.
        g.t->runFor(p.at - now);
        now = p.at;
        EXPECT_NEAR(shown(), p.value, 2.0) << "at " << p.at << " s";
    }
    // Now 2.1 s after the tap: the count is over and has to stand on the exact sum, without the
    // tolerance used on the way.
    g.t->runFor(0.6);
    EXPECT_EQ(shown(), 175);
    if (fs::exists(fs::path(FLYOUT_BUILD_DIR) / "assets/SFX")) {
        const auto played = g.sounds(sounds);
        // The count is exact here, unlike in the button table: one gain must not play its sound a
        // second time.
        EXPECT_EQ(std::count(played.begin(), played.end(), "Gold"), 1) << Join(played);
    }
}

// A tip rises to (0, 100) in its first 1.5 s, stays on screen 3 s in all, on the short
// background; one button press scales to 1.05 and back within 0.2 s.
TEST(ScreenAnimations, ATipRisesAndLeavesAfterThreeSecondsAndAPressPopsTheButton) {
    // 10 gold cannot pay the hint's price of 50, which brings up the tip this test watches.
    Wired g(4, 10);
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.tap(g.home()->btnShop));
    ASSERT_NE(g.waitFor<PanelShop>(UIID::PanelShop), nullptr);
    IButton* row = g.view<PanelShop>(UIID::PanelShop)->items[1].get();
    ASSERT_TRUE(g.tap(row));  // 10 gold: not enough
    const auto scale = [&] { return row->node()->localScale().x; };
    // Half of the press animation, where the scale is at its peak; 0.22 s is then just past its
    // end.
    g.t->runFor(0.1);
    EXPECT_NEAR(scale(), 1.05f, 0.01f);
    g.t->runFor(0.12);
    EXPECT_NEAR(scale(), 1.0f, 0.005f);
    const PanelTips* tips = g.view<PanelTips>(UIID::PanelTips);
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->tipsParent && tips->tipsParent->childCount() > 0);
    fx::Node* item = nullptr;
    // Switched-off items from earlier tips may still be children here, so the active one is
    // searched for.
    for (size_t i = 0; i < tips->tipsParent->childCount(); ++i)
        if (tips->tipsParent->child(i)->activeSelf()) item = tips->tipsParent->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tips->bgItem->sizeDelta, fx::vec2(400.0f, 60.0f)) << "a short message";
    g.t->runFor(0.5);  // 0.72 s: in-out-quad, a little past a fifth of the rise
    // The fifth is one of time, not of height: in-out-quad gives 2 * 0.2 * 0.2 = 0.08 there, about
    // 8 of the 100 units. The limits of 2 and 20 leave out both a tip that has not moved and one
    // rising evenly.
    const float rise = item->getComponent<fx::RectTransform>()->anchoredPosition.y;
    EXPECT_GT(rise, 2.0f);
    EXPECT_LT(rise, 20.0f);
    g.t->runFor(0.9);  // 1.62 s
    EXPECT_NEAR(item->getComponent<fx::RectTransform>()->anchoredPosition.y, 100.0f, 0.5f);
    EXPECT_TRUE(item->activeSelf());
    g.t->runFor(1.2);  // 2.82 s
    EXPECT_TRUE(item->activeSelf());
    // 2.82 s and 3.12 s stand on either side of the 3 s, so the tip has to leave between them. The
    // item is switched off and not destroyed, which is why `item` can still be read.
    g.t->runFor(0.3);  // 3.12 s
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(g.open(UIID::PanelTips)) << "it stays open, empty";
}

// The reset button brings the turned cluster back to its starting pose over 0.5 s.
TEST(ScreenAnimations, TheResetButtonTurnsTheClusterBackInHalfASecond) {
    Wired g;
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.startLevel());
    fx::Node* root = CubeGameManager::Instance->cubeRoot.get();
    ASSERT_NE(root, nullptr);
    const fx::quat start = root->localRotation();
    // Turns the cluster directly by 1.2 radians about the vertical axis, without a drag, so the
    // angle to undo is known.
    root->setLocalRotation(glm::angleAxis(1.2f, fx::vec3(0, 1, 0)) * start);
    // The angle of the rotation that leads from the starting pose to the present one; 0 means back
    // at the start, whatever that pose was.
    const auto off = [&] { return glm::angle(glm::inverse(start) * root->localRotation()); };
    const float before = off();
    ASSERT_GT(before, 1.0f);
    g.t->runFor(0.25);
    EXPECT_NEAR(off(), before, 1e-4f) << "left alone, the turn stays";
    ASSERT_TRUE(g.tap(g.game()->btnReset));
    // One eighth of the 1.2 radians is left by now, 0.15, and the tolerance of 0.08 covers the
    // steps the tap itself took.
    g.t->runFor(0.25);
    // Out-cubic: seven eighths of the way at half the time.
    EXPECT_NEAR(off(), before * 0.125f, 0.08f);
    g.t->runFor(0.3);
    EXPECT_NEAR(off(), 0.0f, 0.01f);
}

}  // namespace

namespace {

// An exchange code typed into the shipped settings goes to the host as typed; the host's answer
// grants each known good to its own stock with its own toast, in the answer's order.
TEST(ExchangeTable, EachAnsweredGoodGoesToItsStockWithItsToast) {
    struct Case {
        const char* answer;
        Stocks after;                     // from 100 gold and no skills
        std::vector<std::string> toasts;  // "goodId +num"
        bool closes;
    };
    // The first rows grant goods and close the settings. Gold is not granted by this path: it
    // changes no stock and shows no toast, yet an answer that holds it still counts as good and
    // closes the view. The last four answers grant nothing, bring up the message and leave the
    // settings open.
    const Case cases[] = {
        {R"([{"name":"bomb","number":3}])", {100, 0, 3, 0}, {"2 +3"}, true},
        {R"([{"name":"magic","number":2}])", {100, 0, 0, 2}, {"3 +2"}, true},
        {R"([{"name":"light","number":4}])", {100, 4, 0, 0}, {"1 +4"}, true},
        {R"([{"name":"light","number":1},{"name":"gold","number":9},{"name":"bomb","number":2}])", {100, 1, 2, 0}, {"1 +1", "2 +2"}, true},
        {R"([{"name":"gold","number":9}])", {100, 0, 0, 0}, {}, true},
        {"false", {100, 0, 0, 0}, {}, false},
        {"", {100, 0, 0, 0}, {}, false},
        {"[]", {100, 0, 0, 0}, {}, false},
        {"{not json", {100, 0, 0, 0}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Wired g;
        ASSERT_TRUE(g.started);
        NoSkills(g);
        ASSERT_TRUE(g.tap(g.home()->btnSettings));
        PanelSettings* s = g.waitFor<PanelSettings>(UIID::PanelSettings);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->_exchangeField);
        // The text is put into the field directly; typing through the platform's editor is left to
        // the next test.
        s->_exchangeField->setText("GIFT-2026");
        // Counted after the settings are open, since opening them sends an event of its own.
        const size_t calls = g.host.calls.size();
        ASSERT_TRUE(g.tap(s->btnExchange));
        g.t->runFor(0.2);
        EXPECT_EQ(g.host.since(calls), std::vector<std::string>{"exchange GIFT-2026"});
        // The recording host just logs the exchange and gives no answer, so the test plays the
        // host's part by calling the callback that waits in AdHandler. It has to be there before
        // it is called.
        ASSERT_TRUE(AdHandler::Instance && AdHandler::Instance->exchangeCallback);
        AdHandler::Instance->exchangeCallback(c.answer);
        // Long enough for the toasts to be up and short enough that they are still shown. The
        // settings get 0.7 s more to finish closing.
        g.t->runFor(0.3);
        EXPECT_EQ(StocksOf(g), c.after);
        EXPECT_EQ(g.toasts(), c.toasts) << Join(g.toasts());
        if (!c.closes) {
            EXPECT_TRUE(Has(g.tips(), "兑换码不存在！")) << Join(g.tips());
        }
        g.t->runFor(0.7);
        EXPECT_EQ(g.open(UIID::PanelSettings), !c.closes);
    }
}

// The settings' fields take the keyboard through the platform's text editor (on the page, the
// hidden input that opens a phone's keyboard): the editor's text arrives through the real input
// path, the drawn label shows it, Enter closes the editor, and the typed code is redeemed.
TEST(ExchangeTable, ACodeTypedInThePlatformEditorIsShownAndRedeemed) {
    struct EditorLog : fx::ITextInputBackend {
        // Logs the kind and the text the field starts with. An empty field gives "text " or
        // "number " with the space left at the end, as the expected lists have it.
        void startTextInput(const fx::TextInputState& s) override { calls.push_back(std::string(s.kind == fx::TextInputKind::Number ? "number" : "text") + " " + s.text); }
        void updateTextInput(const fx::TextInputState& s) override { calls.push_back("update " + s.text); }
        void stopTextInput() override { calls.push_back("stop"); }
        std::vector<std::string> calls;
    } editor;  // outlives the game, whose fields stop their edits as it ends
    // Declared ahead of the game like the editor, since the app holds a pointer to it until it
    // ends.
    fx::HeadlessRenderer renderer;
    Wired g;
    ASSERT_TRUE(g.started);
    // Set before a field is touched, so the first focus already goes to this editor.
    g.t->app().textInput().setBackend(&editor);
    g.t->app().setRenderer(&renderer);
    ASSERT_TRUE(g.tap(g.home()->btnSettings));
    PanelSettings* s = g.waitFor<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->_exchangeField && s->skipInput);
    // Wired::tap takes buttons, and an input field is not one, so the same way from canvas units
    // to pixels is repeated here.
    const auto tapField = [&](fx::InputField* f) {
        const fx::Rect r = f->getComponent<fx::RectTransform>()->worldRect();
        g.t->tapTouch(r.center() * fx::Canvas::Of(f->node())->scaleFactor());
    };
    fx::PointerCoalescer pc;
    // Each inner list is one frame: its events are pushed, then the game takes one step. The test
    // app's own input is put back at the end, because tapTouch works through it and later taps
    // would otherwise not arrive.
    const auto frames = [&](const std::vector<std::vector<fx::InputEvent>>& list) {
        g.t->app().setInputSource(&pc);
        for (const auto& f : list) {
            for (const fx::InputEvent& e : f) pc.push(e);
            g.t->step();
        }
        g.t->app().setInputSource(&g.t->input);
    };

    tapField(s->_exchangeField.get());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"text "}));
    // An edit carries the whole text of the field and not what was added: the second one replaces
    // "GIFT-" by "GIFT-2026".
    frames({{fx::InputEvent::TextEdit("GIFT-", 5)}, {fx::InputEvent::TextEdit("GIFT-2026", 9)}});
    g.t->step();
    bool drawn = false;
    // The label is compared by its beginning, so something drawn after the typed code does not
    // fail the check.
    for (const fx::TextRun* run : g.t->app().drawData().FindTextsOf("Text"))
        drawn = drawn || run->text.rfind("GIFT-2026", 0) == 0;
    EXPECT_TRUE(drawn) << "the code field's label shows the typed code";
    frames({{fx::InputEvent::KeyDown(fx::Key::Enter)}});
    EXPECT_FALSE(s->_exchangeField->isFocused());
    // No "update" stands between start and stop: text that came from the editor and was accepted
    // unchanged is not sent back to it.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"text ", "stop"}));
    EXPECT_FALSE(g.t->app().textInput().active());
    const size_t calls = g.host.calls.size();
    ASSERT_TRUE(g.tap(s->btnExchange));
    g.t->runFor(0.2);
    EXPECT_EQ(g.host.since(calls), std::vector<std::string>{"exchange GIFT-2026"});

    // The level field asks for a number pad and hands back what it filtered out.
    editor.calls.clear();
    tapField(s->skipInput.get());
    // The field keeps "3" and drops the letter. The editor still holds "3x" at that point, so it
    // has to be told the corrected text, which is the "update 3" below.
    frames({{fx::InputEvent::TextEdit("3x", 2)}});
    EXPECT_EQ(s->skipInput->text(), "3");
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"number ", "update 3"}));
}

// The level number as each shipped screen writes it, in the main sequence and the daily challenge.
TEST(LevelLabels, EachScreenWritesTheLevelInItsOwnPattern) {
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "main sequence");
        Wired g(12);
        ASSERT_TRUE(g.started);
        EXPECT_EQ(g.home()->levelText->text, "第12关");
        // Taken from the record before the level starts, with the home screen's own rule, so the
        // expected label does not depend on how many daily challenges a new record counts.
        const int challenge = PanelHome::ChallengeFor(g.record().GetEveryDay());
        ASSERT_TRUE(g.startLevel(daily));
        // The patterns differ in small ways that are easily lost: home writes the number without
        // spaces, the game with them. In a daily challenge the game shows the challenge number and
        // the restart dialog shows none.
        EXPECT_EQ(g.game()->levelText->text, daily ? "每日挑战-第" + std::to_string(challenge) + "天" : std::string("第 12 关"));
        ASSERT_TRUE(g.tap(g.game()->btnRestart));
        PanelRestart* r = g.waitFor<PanelRestart>(UIID::PanelRestart);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->levelText->text, daily ? std::string("每日挑战") : std::string("关卡12"));
    }
}

}  // namespace
