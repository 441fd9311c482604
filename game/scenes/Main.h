#pragma once
// The main scene's controller. It builds the play field (camera, cluster root, puzzle
// controller, touch control, home preview), opens the top bar and, half a second later, the
// home screen with the next level turning behind it, or for a player still on level 1 the
// in-game screen another half second on. It starts the music and reports play time.
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Timers.h"

namespace fx {
class App;
class Camera;
}  // namespace fx
class CubeGameManager;
class TouchController;

class Main : public fx::Component {
public:
    static inline Main* Instance = nullptr;
    static constexpr const char* kSceneName = "GameMain";
    static constexpr float kScreenDelay = 0.5f;     // from the first frame to the home screen, and on to a level
    static constexpr double kNextLevelPause = 1.2;  // a level that cannot load, to the next one
    // A level that could not be fetched is tried again after this wait, doubled at each failure
    // up to the longest, and at once when the network is back.
    static constexpr double kRetryFirst = 2.0;
    static constexpr double kRetryLongest = 30.0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    fx::Weak<fx::Camera> MainCamera;
    fx::Weak<CubeGameManager> gameManager;
    fx::Weak<TouchController> touch;

    double timer = 0;  // seconds towards the next whole second
    int seconds = 0;   // whole seconds since the scene started

    // Deactivates the UI manager's loading cover; again has no effect.
    void HideLoading();
    // The play-time event for a whole second counted, or null.
    static const char* TimeEventFor(int secondTaken);

    // The level the scene started with, or last skipped to.
    int level() const { return level_; }
    // Skips to level `n` (stored as the player's level outside the daily challenge).
    void Play(int n, bool clear);
    // Loads again, now, a level whose fetch failed (the network is back); nothing otherwise.
    void RetryLevel();

private:
    void DelayedStart();
    void OpenGame();
    int level_ = 0;
    bool skipsFailed_ = false;
    fx::TimerHandle next_;
    fx::TimerHandle retry_;
    double retryWait_ = kRetryFirst;
    int unreachable_ = 0;  // the level waiting for the network, or 0
};

// What the front end chooses about the game's flow.
struct GameFlowOptions {
    // Skips to this level (stored in the record, as the settings' level skip does) and opens the
    // in-game screen at once instead of the home screen.
    std::optional<int> level;
    // Called once the main scene is built, before its first screen opens (the bot attaches here).
    std::function<void(Main&)> onMainReady;
};

// Registers the scenes "Load" and "GameMain" with the app; start with app.loadScene("Load").
void RegisterGameScenes(fx::App& app, GameFlowOptions options = {});
// Before the process ends: a cloud upload still waiting for its slot goes out now.
void FlushGameData();
