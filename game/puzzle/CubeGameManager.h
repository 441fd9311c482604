#pragma once
// The puzzle controller, the board's presenter: loads levels, spawns and fits the cluster, asks
// the board (game/puzzle/Board.h) what a tap does and shows it (fly-away, collision chains),
// answers the blocking and visibility queries for the cubes, and raises the play events. The
// board mirrors `allCubes` (game/puzzle/CubeBoard.h).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UI.h"
#include "game/puzzle/CubeBoard.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/LevelLoadRoutine.h"
#include "game/puzzle/Melody.h"
#include "game/puzzle/PendingBumps.h"
#include "game/puzzle/PuzzleEvent.h"

class Cube;

// Whatever refuses taps while it runs (the bomb, which lives above the puzzle) registers itself
// as the controller's `tapLock`.
class TapLock {
public:
    virtual bool IsBombing() const = 0;

protected:
    ~TapLock() = default;
};

struct SpawnAnimConfig {
    float batchInterval = 0.02f;
};

class CubeGameManager : public fx::Component {
public:
    static CubeGameManager* Instance;
    static const TapLock* tapLock;
    // Raised when a controller becomes the Instance, for listeners that outlive controllers.
    static PuzzleEvent<CubeGameManager*>& InstanceSet() {
        static PuzzleEvent<CubeGameManager*> event;
        return event;
    }

    // ---- settings
    fx::Weak<fx::Camera> sceneCamera;
    uint32_t cubeLayer = 1u << 8;
    float rayDistance = 300.0f;
    float collisionDuration = 0.4f;
    float bounceDistance = 0.25f;
    float chainDelay = 0.08f;
    fx::Weak<fx::Node> removedArea;
    float cubeSize = 1.0f;
    float screenMargin = 0.05f;
    fx::TemplatePtr bombEffect;  // the bomb's explosion, copied once per target
    fx::Weak<fx::Node> effectLayer;
    SpawnAnimConfig animCfg;
    fx::Weak<fx::Node> cubeRoot;
    std::string cubeTemplateAddress = "Cubes/Cube.tpl";  // under the asset root
    static const fx::vec3 DEFAULT_CUBE_SCALE;
    static constexpr int kMainLevelFiles = kMainLevelFileCount;

    // ---- events
    PuzzleEvent<int> OnLevelLoaded;
    PuzzleEvent<int> OnMovesChanged;
    PuzzleEvent<> OnNextLevel;
    PuzzleEvent<> OnLevelReady;
    PuzzleEvent<Cube*> OnCubeRemoved;
    PuzzleEvent<> OnWin;
    PuzzleEvent<> OnMovesOut;
    // A load that cannot give a playable level (no template, no file, no text that parses, no
    // ordinary cube), with its level number: one error line is logged, and the level never
    // becomes ready, so whoever plays it must move on.
    PuzzleEvent<int> OnLevelFailed;
    // A load whose template or level file could not be fetched (offline, an error answer), with
    // its level number: the level is not broken, so it is tried again rather than passed over.
    PuzzleEvent<int> OnLevelUnreachable;
    // The combo's cues: a tap sent a cube out (before its note), a tap ran into blockers (after the
    // shake and "Wrong"), and a level's tune is being chosen (its number).
    PuzzleEvent<> OnTapCleared;
    PuzzleEvent<> OnTapBlocked;
    PuzzleEvent<int> OnMusicChosen;

    // ---- state
    CubeList allCubes;
    fx::quat originalRotation{1, 0, 0, 0};

    CubeGameManager();
    ~CubeGameManager() override;
    void Awake() override;
    void OnDestroy() override;

    // ---- loading
    void LoadLevel(int levelIndex) { StartLoad(levelIndex); }
    void NextLevel(int levelIndex);
    static int GetCycledLevel(int currentLevel) { return CycledLevel(currentLevel); }
    // The level file's address under the asset root.
    static std::string LevelAddress(int levelIndex, bool dayChallenge) { return LevelFileAddress(levelIndex, dayChallenge); }
    bool IsLoading() const { return _load.IsRunning(); }
    // The level of the last load started.
    int LoadingLevel() const { return _loadLevel; }
    int GetMovesLeft() const { return _cubeBoard.board().MovesLeft(); }

    // ---- spawn, fit and reset
    std::vector<int> ShuffledIndices(int count);
    void SpawnBlock(const BlockData& obj, std::function<void()> onAnimDone);
    void PlaySpawnAnim(fx::Node* t, fx::vec3 finalLocalPos, std::function<void()> onDone);
    void InitializeCubes();
    void FitFromBlockData(const LevelJson& mapData);
    // The part of the view the cluster may use (a viewport rectangle, 0 to 1 across the view):
    // the screen in front of the cluster tells it where its bars and buttons leave room. A change
    // of the band or of the view's shape fits the current level again and resets its pose.
    void SetViewBand(const fx::Rect& band);
    const fx::Rect& ViewBand() const { return _viewBand; }
    // The root's scale as the load left it (fitted to the view, or the file's own).
    fx::vec3 FittedScale() const { return _initScale; }
    void ResetToInitialTransform(float duration, fx::Ease ease);
    // True once the cubes of the current level have all landed and take part in play.
    bool IsLevelReady() const { return _levelReady; }

    // ---- blocking queries
    static bool IsInDirection(const fx::vec3& origin, const fx::vec3& target, int direction, float tolerance) {
        return Board::IsInDirection(origin, target, direction, tolerance);
    }
    std::vector<CubeDistanceInfo> GetCubesInDirection(const fx::vec3& origin, int direction);
    bool CheckCubeBlocked(fx::Node* cubeObj, bool playAnimation);
    std::vector<Cube*> GetCubesNotBlocked();
    std::vector<fx::Weak<Cube>> GetAllCubes() const { return allCubes; }
    static fx::vec3 GetLocalDirectionVector(int direction) { return Board::DirectionVector(direction); }

    // ---- visibility
    bool IsCubeVisibleFromCamera(fx::Node* cubeObj);
    bool IsInCameraFrustum(fx::Node* cubeObj);
    bool IsOccludedFromCamera(fx::Node* cubeObj);

    // ---- taps, moves, win and loss
    void OnCubeClick(float x, float y);
    void OnCubeClick(fx::vec2 screen) { OnCubeClick(screen.x, screen.y); }
    void HandleCubeClick(Cube* cube);
    void AddMoves(int count);
    void CancelAllAnimations();
    void RemoveCubeFromList(Cube* cube);
    void NotifyCubeRemoved(Cube* cube) { OnCubeRemoved.Invoke(cube); }
    void CheckWinLose();
    // A new arrow for a cube in play (the refresh): the board's and the drawn one.
    void SetDirection(Cube* cube, int direction);
    void RemoveCube(fx::Node* cubeObj);
    void MoveCubeToBottom(fx::Node* cubeObj);
    void PlayChainCollisionAnimation(Cube* trigger, const std::vector<CubeDistanceInfo>& blockers, int dir);
    void CollisionAnimation(fx::Node* cubeObj, fx::vec3 v, float distance);
    void HandlePropCollision(Cube* trigger, Cube* prop, fx::vec3 v);
    void PlayOutEffect();

    // ---- melody: one note of the level's tune per removal (the note step is in PlayOutEffect)
    Melody melody;
    void GenMusic(int levelIndex);
    static std::vector<std::string> ParseNotes(const std::string& notes) { return Melody::ParseNotes(notes); }
    std::optional<std::string> GetSongName() const { return melody.GetSongName(); }
    // Whether the piece is one of the live cluster's (in `allCubes`).
    bool IsInPlay(const Cube* cube) const { return CubeBoard::Find(allCubes, cube) >= 0; }
    size_t PendingBumpCount() const { return _pendingCollisionTweens.Active(); }
    // The board, up to date with the cubes; a piece's id is its place in `allCubes`.
    const Board& CurrentBoard() { return _cubeBoard.Sync(allCubes); }
    // The piece of a cube in play, -1 for one that is not.
    PieceId PieceOf(const Cube* cube);

private:
    struct SpawnRun;
    void StartLoad(int levelIndex);
    void ResetRootPose();
    void OnSpawnFinished(int runId);
    void RaiseOutcome(Outcome o);
    void FlyOut(Cube* cube, Outcome outcome);
    std::vector<CubeDistanceInfo> CubesOf(const std::vector<Blocker>& blockers) const { return CubeBoard::CubesOf(allCubes, blockers); }

    Board& board() { return _cubeBoard.board(); }

    CubeBoard _cubeBoard;
    LevelLoadRoutine _load;  // holds the cube template once loaded
    bool _originalRotationTaken = false;
    bool _levelReady = false;
    int _spawnRunId = 0;
    int _loadLevel = 0;  // the level of the load in progress (for its failure event)
    fx::vec3 _initPosition{0.0f}, _initScale{1.0f}, _initRotation{0.0f};
    // Fits the loaded level into the band at its load rotation and records the pose.
    void FitToBand();
    fx::Rect _viewBand{fx::vec2(0.0f), fx::vec2(1.0f)};
    LevelJson _fitLevel;         // the blocks of the level on show, for fitting again
    fx::vec3 _fileScale{0.0f};   // the file's own scale (zero: fitted freely)
    float _fitAspect = 0.0f;     // the view's shape at the last fit
    PendingBumps _pendingCollisionTweens;
};
