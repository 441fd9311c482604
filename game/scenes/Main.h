#pragma once
// The main scene's controller: builds the play field (camera, cluster root, puzzle controller,
// touch control), starts the music and opens the in-game screen, which plays the levels. A level
// that cannot load is skipped for the next one after a pause.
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
    static constexpr double kNextLevelPause = 1.2;  // seconds before a level that failed to load is skipped

    void Start() override;
    void OnDestroy() override;

    fx::Weak<fx::Camera> MainCamera;
    fx::Weak<CubeGameManager> gameManager;
    fx::Weak<TouchController> touch;

    // The level now on the board.
    int level() const { return level_; }
    // Starts level `n` as the player's level; `clear` takes the previous level's cubes away first.
    void Play(int n, bool clear);
    // Sets and saves the player's level (the level skip).
    static void SetPlayerLevel(int n);

private:
    int level_ = 0;
    fx::TimerHandle next_;
};

// What the front end chooses about the game's flow.
struct GameFlowOptions {
    // Plays this level first: stored as the player's level, as the settings' level skip does.
    std::optional<int> level;
    // Called once the main scene is built, before its first level is loaded (the bot attaches here).
    std::function<void(Main&)> onMainReady;
};

// Registers the scenes "Load" and "GameMain" with the app; start with app.loadScene("Load").
void RegisterGameScenes(fx::App& app, GameFlowOptions options = {});
// Before the process ends: a cloud upload still waiting for its slot goes out now.
void FlushGameData();
