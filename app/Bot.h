#pragma once
// A player bot: sees what a player sees and acts through the same channels. It taps the screen
// point of a removable cube that the camera can see (through the puzzle controller's tap entry)
// and, when none is in view, turns the cluster with a one-finger drag that the touch controller
// handles like any other. When turning has not brought a removable cube into view, it may use a
// hint (through the bulb button and the skill screen, as a player asks for one) and turn towards
// the cubes it outlines. Screens and dialogs it meets (home, victory,
// defeat, the rating prompt, the host's cards) it answers by pressing the buttons it can see; it leaves alone a
// cube that the interface covers, and waits for the hard-level notice to go.
#include <deque>
#include <functional>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"

class CubeGameManager;
class TouchController;
class Cube;
class IButton;

class Bot {
public:
    Bot(fx::App& app, CubeGameManager& manager);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    int taps() const { return taps_; }
    int turns() const { return turns_; }
    int hints() const { return hints_; }
    // Stops acting (the level ended).
    void pause(bool on) { paused_ = on; }
    int revives() const { return revivesTotal_; }
    // Called when the bot gives a level up on the defeat screen.
    std::function<void()> onGiveUp;
    // Called when the home screen shows today's daily challenge done: there is nothing to play.
    std::function<void()> onDailyDone;
    static constexpr double kSkillWait = 3.0;     // longest wait for the skill screen to open, or to grant
    // Called when a victory or defeat screen that the bot was looking at has gone (its reward,
    // if any, is paid by then).
    std::function<void()> onResultLeft;
    static constexpr double kLookAtScreen = 1.0;  // seconds the bot looks at a result screen before pressing
    static constexpr double kReviveWait = 3.0;    // seconds after asking for a revive before giving up
    static constexpr double kHardWait = 3.0;      // longest wait for the hard-level notice to go
    // What the bot presses on the home screen.
    enum class HomeChoice { Start, Daily };
    void setHomeChoice(HomeChoice c) { homeChoice_ = c; }

private:
    void frame();
    // One debug line a frame with the exact bits of what steers play (the cluster, the camera,
    // the cubes, the touches given): diffing two builds' lines finds where they part.
    void trace();
    // On the home screen, a moment after it shows: press start (or the daily challenge).
    bool pressOnHome();
    // The victory and defeat screens: next on a win, one revive per level, then giving up. True
    // while one of them has the bot's attention.
    bool screens(double now);
    // The dialogs met on the way: the rating prompt is put off, the hard-level notice waited for.
    // True while one of them has the bot's attention.
    bool dialogs(double now);
    // The host's own screens over the game (the simulator's interstitial, video, leaderboard):
    // closed with their close button once it shows, a video watched to its end. True while one
    // of them is up.
    bool hostCards(double now);
    // Presses a button the way a finger would, when it can be seen and nothing covers it.
    bool press(IButton* button);
    bool tryTap();
    // Taps any ordinary cube in view (used when no cube can leave).
    bool tryTapBlocked();
    void planTurn();
    // Brings a cube that the camera sees but that lies outside the screen back into it: a
    // two-finger slide, or a pinch when the slide is at its bound.
    bool planSlide();
    void pushTwoFinger(fx::vec2 move, float spread, int frames);
    bool tappable(Cube* cube, fx::vec2& screen) const;
    // After a few fruitless turns: a hint, when the scene has one and none is running, asked for
    // with the bulb button of the in-game screen.
    void maybeHint();
    // The skill screen the bulb opened: the use button with one in stock, else the video; closed
    // when neither comes through. True while it has the bot's attention.
    bool skillScreen(double now);
    // On the home screen with the daily challenge asked for: today's is done already.
    bool dailyDone() const;
    static bool outlined(const Cube* cube);

    fx::App& app_;
    fx::Weak<CubeGameManager> manager_;
    int hook_ = 0;
    int frames_ = 0;
    bool tracing_ = false;
    int taps_ = 0, turns_ = 0, hints_ = 0;
    int blindTurns_ = 0;  // turns since the last tap
    bool paused_ = false;
    HomeChoice homeChoice_ = HomeChoice::Start;
    double homeSeenAt_ = -1;  // real seconds
    double nextActionAt_ = 0;   // real seconds
    double blindSince_ = -1;    // since when nothing was tappable
    int turnTarget_ = 0;
    int slides_ = 0;
    std::deque<std::vector<fx::Touch>> script_;  // touch frames still to inject, one per frame
    int revivesThisLevel_ = 0, revivesTotal_ = 0;
    double screenSeenAt_ = -1;   // when the current result screen was first seen
    double reviveAskedAt_ = -1;
    double dialogSeenAt_ = -1;   // when the current dialog was first seen
    double hardSeenAt_ = -1;
    double cardSeenAt_ = -1;     // when the current host card was first seen
    int levelSub_ = 0;
    double hintAskedAt_ = -1;   // when the bulb was pressed, until the skill screen has gone
    double skillSeenAt_ = -1;   // when the skill screen was first seen
    double skillPressedAt_ = -1;
};
