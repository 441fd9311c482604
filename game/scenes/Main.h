#pragma once
// The main scene's controller: builds the play field (camera, cluster root, puzzle controller,
// touch control), starts the music and plays levels one after the other: the next one a moment
// after a win, the same one again a moment after a loss.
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
    static constexpr double kNextLevelPause = 1.2;  // seconds between a won level and the next
    static constexpr double kRetryPause = 1.5;      // seconds between a lost level and its retry

    void Start() override;
    void OnDestroy() override;

    fx::Weak<fx::Camera> MainCamera;
    fx::Weak<CubeGameManager> gameManager;
    fx::Weak<TouchController> touch;

    // The level now on the board.
    int level() const { return level_; }
    // Starts level `n`; `clear` takes the previous level's cubes away first.
    void Play(int n, bool clear);

private:
    int level_ = 0;
    fx::TimerHandle next_;
};

// What the front end chooses about the game's flow.
struct GameFlowOptions {
    // Plays this level first instead of the stored one.
    std::optional<int> level;
    // Called once the main scene is built, before its first level is loaded (the bot attaches here).
    std::function<void(Main&)> onMainReady;
};

// Registers the scenes "Load" and "GameMain" with the app; start with app.loadScene("Load").
void RegisterGameScenes(fx::App& app, GameFlowOptions options = {});
// Before the process ends: a cloud upload still waiting for its slot goes out now.
void FlushGameData();
