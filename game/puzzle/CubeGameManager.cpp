#include "game/puzzle/CubeGameManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/data/Constants.h"
#include "game/data/DataMgr.h"
#include "game/puzzle/ClusterView.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeAnims.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/PuzzleHooks.h"

CubeGameManager* CubeGameManager::Instance = nullptr;
const TapLock* CubeGameManager::tapLock = nullptr;
const fx::vec3 CubeGameManager::DEFAULT_CUBE_SCALE{1.0f, 1.0f, 1.0f};

namespace {
void DestroyChildren(fx::Node* n) {
    if (!n) return;
    for (size_t i = 0; i < n->childCount(); ++i) n->scene()->destroy(n->child(i));
}
}  // namespace

PieceId CubeGameManager::PieceOf(const Cube* cube) {
    _cubeBoard.Sync(allCubes);
    return CubeBoard::Find(allCubes, cube);
}

// ---------------------------------------------------------------- lifecycle

CubeGameManager::CubeGameManager() = default;
CubeGameManager::~CubeGameManager() {
    if (Instance == this) Instance = nullptr;
}

void CubeGameManager::Awake() {
    if (fx::App* a = app()) RegisterPuzzleComponents(a->components());
    if (!Instance) {
        Instance = this;
        InstanceSet().Invoke(this);
    }
    if (!sceneCamera && scene()) sceneCamera = fx::Camera::main(*scene());
    if (DataMgr::Instance) melody.musicCfg = DataMgr::Instance->GetMusicCfgs();
    if (fx::Node* root = cubeRoot.get()) {
        originalRotation = root->localRotation();
        _originalRotationTaken = true;
    }
}

void CubeGameManager::OnDestroy() {
    _load.Stop();
    _pendingCollisionTweens.CancelAll();
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- loading

// The root back at its pose of before any level.
void CubeGameManager::ResetRootPose() {
    if (fx::Node* root = cubeRoot.get()) {
        root->setLocalPosition(fx::vec3(0.0f));
        root->setLocalRotation(originalRotation);
    }
}

void CubeGameManager::NextLevel(int levelIndex) {
    ResetRootPose();
    DestroyChildren(cubeRoot.get());
    DestroyChildren(removedArea.get());
    _load.Stop();
    OnNextLevel.Invoke();
    StartLoad(levelIndex);
}

struct CubeGameManager::SpawnRun {
    int id = 0;
    int total = 0;
    int completed = 0;
};

void CubeGameManager::StartLoad(int levelIndex) {
    fx::App* a = app();
    if (!a) return;
    fx::Node* root = cubeRoot.get();
    if (root && !_originalRotationTaken) {
        originalRotation = root->localRotation();
        _originalRotationTaken = true;
    }
    _levelReady = false;
    const fx::Weak<CubeGameManager> self(this);
    const int L = levelIndex;
    _loadLevel = L;
    const std::string assetRoot = a->assets().root();
    // Every finished entry counts; the run is ready when all of them are.
    const auto run = std::make_shared<SpawnRun>();

    LevelLoadRoutine::Plan plan;
    plan.templateAddress = assetRoot + cubeTemplateAddress;
    plan.levelAddress = [self, L, assetRoot] {
        // The root goes back to its pose before the file is asked for, so that a level without a
        // file still leaves it there.
        if (CubeGameManager* m = self.get()) m->ResetRootPose();
        return assetRoot + LevelAddress(L, Constants::IsDayChallenge);
    };
    auto failed = [self, L](const std::string& line) {
        fx::Log::Error(line);
        if (CubeGameManager* m = self.get()) m->OnLevelFailed.Invoke(L);
    };
    plan.onTemplateFailed = [failed](const std::string& address) { failed("[LevelLoader] Prefab 加载失败: " + address); };
    plan.onTextFailed = [failed](const std::string& address) { failed("[LevelLoader] JSON 加载失败: " + address); };
    plan.onUnreachable = [self, L](const std::string& address) {
        fx::Log::Error("[LevelLoader] 网络加载失败: " + address);
        if (CubeGameManager* m = self.get()) m->OnLevelUnreachable.Invoke(L);
    };
    plan.onParseFailed = [failed](const std::string& address, const std::string& error) {
        failed("[LevelLoader] JSON 解析失败: " + address + ": " + error);
    };
    plan.onParsed = [self, L, run](const LevelJson& level) -> std::optional<std::vector<int>> {
        CubeGameManager* m = self.get();
        fx::Node* r = m ? m->cubeRoot.get() : nullptr;
        if (!m || !r) return std::nullopt;
        const int K = OrdinaryCount(level);
        if (K == 0) {
            // Nothing to clear could never be won nor lost.
            fx::Log::Error("[LevelLoader] 关卡没有方块: level " + std::to_string(L));
            m->OnLevelFailed.Invoke(L);
            return std::nullopt;
        }
        m->OnLevelLoaded.Invoke(K);
        if (!(m = self.get()) || !(r = m->cubeRoot.get())) return std::nullopt;
        // The cluster is measured as it will be shown, turned by the file, and fitted between
        // the screen's bars.
        m->_fitLevel.blocks = level.blocks;
        m->_fileScale = level.scale;
        r->setLocalEulerAngles(level.rotation);
        m->FitToBand();
        m->melody.noteIndex = 0;
        // The file's own move count is not used.
        m->board().SetMoves(Board::LevelMoves(K, L));
        m->GenMusic(L);
        m->OnMovesChanged.Invoke(m->GetMovesLeft());
        if (!(m = self.get()) || !(r = m->cubeRoot.get())) return std::nullopt;
        if (L % 5 == 0) PuzzleHooks::Get().OpenPanelHard();
        const int n = static_cast<int>(level.blocks.size());
        if (n == 0) return std::vector<int>{};  // nothing to spawn, and no ready event
        std::vector<int> order = m->ShuffledIndices(n);
        run->id = ++m->_spawnRunId;
        run->total = n;
        return order;
    };
    plan.spawn = [self, run](const BlockData& b) {
        CubeGameManager* m = self.get();
        if (!m) return;
        m->SpawnBlock(b, [self, run] {
            if (++run->completed == run->total)
                if (CubeGameManager* mm = self.get()) mm->OnSpawnFinished(run->id);
        });
    };
    plan.batchInterval = animCfg.batchInterval;
    _load.Start(*a, node(), std::move(plan));
}

void CubeGameManager::OnSpawnFinished(int runId) {
    if (runId != _spawnRunId) return;  // a run that a newer load replaced
    InitializeCubes();
    if (_cubeBoard.Sync(allCubes).CheckWinLose() == Outcome::Won) {
        // A template that makes only props leaves nothing to clear.
        fx::Log::Error("[LevelLoader] 关卡没有方块: level " + std::to_string(_loadLevel));
        OnLevelFailed.Invoke(_loadLevel);
        return;
    }
    fx::Log::Info("[LevelLoader] 所有方块生成完毕，关卡就绪");
    _levelReady = true;
    OnLevelReady.Invoke();
}

// ---------------------------------------------------------------- spawn, fit, reset

std::vector<int> CubeGameManager::ShuffledIndices(int count) {
    return cubeanim::ShuffledOrder(count, app()->random());
}

void CubeGameManager::SpawnBlock(const BlockData& obj, std::function<void()> onAnimDone) {
    const fx::TemplatePtr& tpl = _load.Template();
    if (obj.color == -1 || !tpl || !cubeRoot || !scene()) {
        if (onAnimDone) onAnimDone();
        return;
    }
    fx::Node* n = fx::Instantiate(*scene(), *tpl, cubeRoot.get());
    n->setLocalRotation(fx::quat(1, 0, 0, 0));
    Cube* cube = n->getComponent<Cube>();
    if (cube) {
        cube->Init(obj.dir);
        cube->SetColor(obj.color);
    }
    const fx::vec3 pos = obj.pos;
    fx::Weak<Cube> wc(cube);
    PlaySpawnAnim(n, pos, [wc, pos, onAnimDone = std::move(onAnimDone)] {
        if (Cube* c = wc.get()) c->OriginalPosition = pos;
        if (onAnimDone) onAnimDone();
    });
}

void CubeGameManager::PlaySpawnAnim(fx::Node* t, fx::vec3 P, std::function<void()> onDone) {
    if (t) cubeanim::Spawn(t, P, app()->random(), std::move(onDone));
}

void CubeGameManager::InitializeCubes() {
    allCubes.clear();
    if (fx::Node* root = cubeRoot.get()) {
        std::vector<Cube*> found;
        for (size_t i = 0; i < root->childCount(); ++i) root->child(i)->getComponentsInChildren<Cube>(found, false);
        for (Cube* c : found) allCubes.emplace_back(c);
    }
}

void CubeGameManager::FitFromBlockData(const LevelJson& mapData) {
    fx::Camera* cam = sceneCamera.get();
    fx::Node* root = cubeRoot.get();
    if (cam && root) clusterview::Fit(*cam, *root, mapData, screenMargin);
}

void CubeGameManager::FitToBand() {
    fx::Camera* cam = sceneCamera.get();
    fx::Node* root = cubeRoot.get();
    if (!root) return;
    // A file with its own scale keeps it, and its place.
    if (glm::dot(_fileScale, _fileScale) >= 1e-10f) {
        root->setLocalScale(_fileScale);
    } else if (cam) {
        root->setLocalScale(fx::vec3(1.0f));
        clusterview::FitInto(*cam, *root, _fitLevel, _viewBand, screenMargin);
    }
    if (cam) _fitAspect = cam->aspect();
    _initPosition = root->localPosition();
    _initScale = root->localScale();
    _initRotation = root->localEulerAngles();
}

void CubeGameManager::SetViewBand(const fx::Rect& band) {
    const fx::Camera* cam = sceneCamera.get();
    // A pressed button pops by 5 % and moves the band's edge by a few pixels: that is no new
    // layout, and re-fitting on it would undo the player's turn (and the reset's own ease).
    constexpr float kBandSlack = 0.005f;
    const bool sameBand = glm::all(glm::lessThan(glm::abs(band.min - _viewBand.min), fx::vec2(kBandSlack))) &&
                          glm::all(glm::lessThan(glm::abs(band.max - _viewBand.max), fx::vec2(kBandSlack)));
    const bool sameShape = !cam || std::abs(cam->aspect() - _fitAspect) < 1e-4f;
    _viewBand = band;
    if ((sameBand && sameShape) || _fitLevel.blocks.empty()) return;
    fx::Node* root = cubeRoot.get();
    if (!root) return;
    // A new shape of screen starts the view over: the player's turn and zoom were made for the old.
    fx::tw::KillTarget(root);
    root->setLocalPosition(fx::vec3(0.0f));
    root->setLocalEulerAngles(_initRotation);
    FitToBand();
}

void CubeGameManager::ResetToInitialTransform(float duration, fx::Ease ease) {
    fx::Node* root = cubeRoot.get();
    if (!root) return;
    fx::tw::KillTarget(root);
    fx::tw::LocalMove(root, _initPosition, duration).SetEase(ease);
    fx::tw::Scale(root, _initScale, duration).SetEase(ease);
    fx::tw::LocalRotate(root, _initRotation, duration, fx::RotateMode::Fast).SetEase(ease);
}

// ---------------------------------------------------------------- blocking queries

std::vector<CubeDistanceInfo> CubeGameManager::GetCubesInDirection(const fx::vec3& origin, int direction) {
    return CubesOf(_cubeBoard.SyncHomes(allCubes).InDirection(origin, direction, -1, CubeBoard::Present(allCubes, nullptr)));
}

// Asked from the cube's own cell along its own arrow, also for a cube out of play; which cubes
// are present is read from the list as it stands, so that the question costs no walk over it.
bool CubeGameManager::CheckCubeBlocked(fx::Node* cubeObj, bool playAnimation) {
    Cube* cube = cubeObj ? cubeObj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return true;
    const Board& b = _cubeBoard.SyncHomes(allCubes);
    const Board::Presence present = CubeBoard::Present(allCubes, cube);
    if (!playAnimation) return b.Blocked(cube->OriginalPosition, cube->Direction, -1, present);
    const std::vector<Blocker> chain = b.InDirection(cube->OriginalPosition, cube->Direction, -1, present);
    if (chain.empty()) return false;
    PlayChainCollisionAnimation(cube, CubesOf(chain), cube->Direction);
    return true;
}

std::vector<Cube*> CubeGameManager::GetCubesNotBlocked() {
    std::vector<Cube*> out;
    for (const PieceId id : _cubeBoard.Sync(allCubes).FreePieces()) out.push_back(allCubes[static_cast<size_t>(id)].get());
    // The ones the camera sees first, each group in list order.
    fx::Camera* cam = sceneCamera.get();
    const std::array<fx::Plane, 6> planes = cam ? cam->FrustumPlanes() : std::array<fx::Plane, 6>{};
    std::stable_partition(out.begin(), out.end(), [&](Cube* c) {
        return cam && clusterview::InFrustum(*c->node(), planes, cubeSize) && !IsOccludedFromCamera(c->node());
    });
    return out;
}

// ---------------------------------------------------------------- visibility

bool CubeGameManager::IsOccludedFromCamera(fx::Node* cubeObj) { return clusterview::Occluded(scene(), sceneCamera.get(), cubeObj, cubeLayer); }

bool CubeGameManager::IsInCameraFrustum(fx::Node* cubeObj) { return clusterview::InView(sceneCamera.get(), cubeObj, cubeSize); }

bool CubeGameManager::IsCubeVisibleFromCamera(fx::Node* cubeObj) {
    if (!cubeObj || !cubeObj->activeSelf()) return false;
    return IsInCameraFrustum(cubeObj) && !IsOccludedFromCamera(cubeObj);
}

// ---------------------------------------------------------------- taps

void CubeGameManager::OnCubeClick(float x, float y) {
    fx::Node* hit = clusterview::Under(scene(), sceneCamera.get(), {x, y}, rayDistance, cubeLayer);
    if (Cube* cube = hit ? hit->getComponentInParent<Cube>() : nullptr) HandleCubeClick(cube);
}

void CubeGameManager::HandleCubeClick(Cube* cube) {
    if (!cube || cube->IsProps || GetMovesLeft() <= 0) return;
    if (tapLock && tapLock->IsBombing()) return;
    // A cube still flying in (the cluster is not assembled yet) or already flying away is not
    // part of play: the tap does nothing and costs nothing.
    const PieceId id = PieceOf(cube);
    if (id < 0) return;
    // The board goes by the cube's own record, as the cube was when it was tapped.
    const TapResult tap = board().Tap(id);
    if (!tap.Accepted()) return;
    fx::Weak<CubeGameManager> self(this);
    fx::Weak<Cube> wc(cube);
    const TapStep& step = tap.steps.front();
    if (step.kind == TapStep::Kind::Blocked) PlayChainCollisionAnimation(cube, CubesOf(step.chain), cube->Direction);
    OnMovesChanged.Invoke(tap.movesLeft);
    if (!self) return;
    if (step.kind == TapStep::Kind::Freed) {
        if (Cube* c = wc.get()) FlyOut(c, tap.Ends());
        return;
    }
    PuzzleHooks& hooks = PuzzleHooks::Get();
    hooks.Shake();
    hooks.PlayWrong();
    OnTapBlocked.Invoke();
    if (!self) return;
    RaiseOutcome(tap.Ends());
}

// The note step of a removal: a combo step, then the tune's next note (an empty name between two
// commas is a rest; an empty table plays nothing).
void CubeGameManager::PlayOutEffect() {
    OnTapCleared.Invoke();
    if (std::optional<std::string> note = melody.NextNote(); note && !note->empty()) PuzzleHooks::Get().PlayNote(*note);
}

void CubeGameManager::GenMusic(int levelIndex) {
    OnMusicChosen.Invoke(levelIndex);
    // The table is read when the controller is made; a controller made before the table finished
    // loading picks it up at its first level.
    if (melody.musicCfg.empty() && DataMgr::Instance) melody.musicCfg = DataMgr::Instance->GetMusicCfgs();
    melody.GenMusic(levelIndex, app()->random());
}

void CubeGameManager::MoveCubeToBottom(fx::Node* obj) {
    Cube* cube = obj ? obj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return;
    board().Free(PieceOf(cube));
    FlyOut(cube, board().CheckWinLose());
}

// The fly-away of a cube the board has freed, ending in `outcome`: raised after the moves, before
// the removal.
void CubeGameManager::FlyOut(Cube* cube, Outcome outcome) {
    fx::Node* obj = cube->node();
    cubeanim::ToRest(obj, cube->OriginalPosition);
    _pendingCollisionTweens.Cancel(obj);
    cube->PlayClickEffect();
    PlayOutEffect();
    RemoveCubeFromList(cube);
    fx::Weak<CubeGameManager> self(this);
    fx::Weak<fx::Node> wobj(obj);
    OnMovesChanged.Invoke(GetMovesLeft());
    if (!self) return;
    RaiseOutcome(outcome);
    if (!self) return;
    OnCubeRemoved.Invoke(cube);
    if (!self || !wobj) return;
    cubeanim::FlyAway(obj, removedArea.get(), cube->GetWorldFlyDirection());
}

void CubeGameManager::PlayChainCollisionAnimation(Cube* trigger, const std::vector<CubeDistanceInfo>& blockers, int dir) {
    if (!trigger || blockers.empty()) return;
    const fx::vec3 v = GetLocalDirectionVector(dir);
    Cube* nearest = blockers[0].cube.get();
    if (!nearest) return;
    if (nearest->IsProps) {
        HandlePropCollision(trigger, nearest, v);
        return;
    }
    const float d = blockers[0].distance;
    const float gap = d > 1.0f ? d - 1.0f : 0.0f;
    trigger->FlashRed(1.2f * collisionDuration + 0.06f * gap);
    CollisionAnimation(trigger->node(), v, d);
    fx::Weak<CubeGameManager> self(this);
    for (size_t i = 0; i < blockers.size(); ++i) {
        fx::Weak<Cube> b = blockers[i].cube;
        if (!b) continue;
        fx::Node* bn = b->node();
        fx::TimerHandle h = app()->timers().after(
            chainDelay * static_cast<float>(i + 1),
            [self, b, v] {
                CubeGameManager* m = self.get();
                Cube* c = b.get();
                if (!m || !c || !c->node()->activeSelf() || !m->IsInPlay(c)) return;
                m->CollisionAnimation(c->node(), v, 0.0f);
            },
            fx::TimeKind::Real, node());
        _pendingCollisionTweens.Add(bn, h);
    }
}

void CubeGameManager::CollisionAnimation(fx::Node* obj, fx::vec3 v, float distance) {
    if (!obj) return;
    const Cube* cube = obj->getComponent<Cube>();
    fx::vec3 H = cube ? fx::vec3(cube->OriginalPosition) : obj->localPosition();
    if (H == fx::vec3(0.0f)) H = obj->localPosition();
    cubeanim::Bump(obj, H, v, distance, collisionDuration, bounceDistance);
}

void CubeGameManager::HandlePropCollision(Cube* trigger, Cube* prop, fx::vec3 v) {
    if (!trigger || !prop) return;
    const fx::Weak<CubeGameManager> self(this);
    const fx::Weak<fx::Node> wt(trigger->node());
    cubeanim::RunInto(trigger->node(), prop->node()->localPosition() - 0.5f * v, [self, wt] {
        if (CubeGameManager* m = self.get())
            if (fx::Node* n = wt.get()) m->RemoveCube(n);
    });
}

void CubeGameManager::RemoveCube(fx::Node* obj) {
    if (!obj) return;
    fx::Weak<fx::Node> w(obj);
    if (Cube* cube = obj->getComponent<Cube>()) {
        RemoveCubeFromList(cube);
        OnCubeRemoved.Invoke(cube);
    }
    if (fx::Node* n = w.get()) n->scene()->destroy(n);
}

void CubeGameManager::RemoveCubeFromList(Cube* cube) {
    allCubes.removeIf([&](const fx::Weak<Cube>& w) { return w.raw() == cube; });
}

void CubeGameManager::AddMoves(int count) {
    board().AddMoves(count);
    OnMovesChanged.Invoke(board().MovesLeft());
}

void CubeGameManager::SetDirection(Cube* cube, int direction) {
    if (!cube) return;
    cube->Init(direction);
    board().SetDirection(PieceOf(cube), direction);
}

void CubeGameManager::CancelAllAnimations() {
    _pendingCollisionTweens.CancelAll();
    for (const auto& w : allCubes) {
        Cube* c = w.get();
        if (!c) continue;
        cubeanim::ToRest(c->node(), c->OriginalPosition);
        c->ResetVisual();
    }
}

void CubeGameManager::CheckWinLose() { RaiseOutcome(_cubeBoard.Sync(allCubes).CheckWinLose()); }

void CubeGameManager::RaiseOutcome(Outcome o) {
    if (o == Outcome::MovesOut) OnMovesOut.Invoke();
    if (o != Outcome::Won) return;
    if (!Constants::IsDayChallenge) PuzzleHooks::Get().AddLevel(1);
    OnWin.Invoke();
}
