#include "game/puzzle/CubeGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/data/Constants.h"
#include "game/data/DataMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/PuzzleHooks.h"

CubeGameManager* CubeGameManager::Instance = nullptr;
const fx::vec3 CubeGameManager::DEFAULT_CUBE_SCALE{1.0f, 1.0f, 1.0f};

namespace {
// Direction 6..11 reads as 0..5 in the line test; anything else has no axis.
bool AxisSign(int direction, int& axis, int& sign) {
    if (direction >= 6 && direction <= 11) direction -= 6;
    switch (direction) {
    case 0: axis = 1; sign = 1; return true;
    case 1: axis = 1; sign = -1; return true;
    case 2: axis = 0; sign = -1; return true;
    case 3: axis = 0; sign = 1; return true;
    case 4: axis = 2; sign = 1; return true;
    case 5: axis = 2; sign = -1; return true;
    default: return false;
    }
}

bool ActiveSelf(const Cube* c) { return c && c->node() && c->node()->activeSelf(); }

void DestroyChildren(fx::Node* n) {
    if (!n) return;
    for (size_t i = 0; i < n->childCount(); ++i) fx::App::Get().scene().destroy(n->child(i));
}
}  // namespace

// ---------------------------------------------------------------- blocking index
//
// Cubes by line cell (1 wide) of each axis, keyed by the other two home coordinates; a query looks
// at the 3x3 cells around the origin and applies the exact rule to those candidates only. The
// index is a snapshot of `allCubes` and their home positions and is rebuilt whenever either
// changed; liveness and activity are read at query time.
struct CubeGameManager::BlockIndex {
    std::vector<const Cube*> raws;
    std::vector<fx::vec3> pos;
    std::unordered_map<uint64_t, std::vector<int>> cells[3];

    // Cells are 1 wide with edges at .75, so that the 0.5 reach of a whole or half-whole
    // position spans two cells on each axis.
    static bool CellCoord(double x, int64_t& c) {
        if (!std::isfinite(x)) return false;
        const double f = std::floor(x + 0.25);
        const double lim = 1099511627776.0;
        c = static_cast<int64_t>(f < -lim ? -lim : f > lim ? lim : f);
        return true;
    }
    static uint64_t Key(int64_t u, int64_t v) { return static_cast<uint64_t>(u) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(v); }
    bool valid(const std::vector<fx::Weak<Cube>>& list) const {
        if (list.size() != raws.size()) return false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].raw() != raws[i]) return false;
            const Cube* c = list[i].get();
            if (c && c->OriginalPosition != pos[i]) return false;
        }
        return true;
    }
    void build(const std::vector<fx::Weak<Cube>>& list) {
        raws.assign(list.size(), nullptr);
        pos.assign(list.size(), fx::vec3(0.0f));
        for (auto& m : cells) m.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            raws[i] = list[i].raw();
            if (const Cube* c = list[i].get()) pos[i] = c->OriginalPosition;
            for (int a = 0; a < 3; ++a) {
                int64_t u, v;
                if (CellCoord(pos[i][(a + 1) % 3], u) && CellCoord(pos[i][(a + 2) % 3], v)) cells[a][Key(u, v)].push_back(static_cast<int>(i));
            }
        }
    }
    // Cells that may hold a position within 0.5 of `origin` on both other axes (with a margin far
    // above float rounding).
    template <class F>
    void forCandidates(int axis, const fx::vec3& origin, F&& f) const {
        const double pu = origin[(axis + 1) % 3], pv = origin[(axis + 2) % 3];
        const double mu = 0.5 + 1e-6 * (1.0 + std::abs(pu)), mv = 0.5 + 1e-6 * (1.0 + std::abs(pv));
        int64_t u0, u1, v0, v1;
        if (!CellCoord(pu - mu, u0) || !CellCoord(pu + mu, u1) || !CellCoord(pv - mv, v0) || !CellCoord(pv + mv, v1)) return;
        if ((u1 - u0 + 1) * (v1 - v0 + 1) > 64) {
            // Very far out the margin spans many cells: look at everything instead.
            for (size_t j = 0; j < pos.size(); ++j)
                if (f(static_cast<int>(j))) return;
            return;
        }
        for (int64_t u = u0; u <= u1; ++u)
            for (int64_t v = v0; v <= v1; ++v) {
                auto it = cells[axis].find(Key(u, v));
                if (it == cells[axis].end()) continue;
                for (int j : it->second)
                    if (f(j)) return;
            }
    }
};

CubeGameManager::BlockIndex& CubeGameManager::Index() {
    if (!_index) _index = std::make_unique<BlockIndex>();
    if (!_index->valid(allCubes)) _index->build(allCubes);
    return *_index;
}

// ---------------------------------------------------------------- lifecycle

CubeGameManager::CubeGameManager() = default;
CubeGameManager::~CubeGameManager() {
    if (Instance == this) Instance = nullptr;
}

void CubeGameManager::Awake() {
    RegisterPuzzleComponents();
    if (!Instance) Instance = this;
    if (!sceneCamera) sceneCamera = fx::Camera::main();
    if (DataMgr::Instance) musicCfg = DataMgr::Instance->GetMusicCfgs();
    if (fx::Node* root = cubeRoot.get()) {
        originalRotation = root->localRotation();
        _originalRotationTaken = true;
    }
}

void CubeGameManager::OnDestroy() {
    _loadRoutine.Stop();
    for (auto& [n, list] : _pendingCollisionTweens)
        for (auto& t : list) t.kill();
    _pendingCollisionTweens.clear();
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- loading

int CubeGameManager::GetCycledLevel(int currentLevel) {
    if (currentLevel <= kMainLevelFiles) return currentLevel;
    return 300 + (currentLevel - 897) % 597;
}

std::string CubeGameManager::LevelAddress(int levelIndex, bool dayChallenge) {
    if (dayChallenge) return "Challenge/Level" + std::to_string(levelIndex) + ".json";
    return "Levels/Level" + std::to_string(GetCycledLevel(levelIndex)) + ".json";
}

void CubeGameManager::LoadLevel(int levelIndex) {
    _loadRoutine.Stop();
    _loadRoutine = StartLoad(levelIndex);
}

void CubeGameManager::NextLevel(int levelIndex) {
    if (fx::Node* root = cubeRoot.get()) {
        root->setLocalPosition(fx::vec3(0.0f));
        root->setLocalRotation(originalRotation);
        DestroyChildren(root);
    }
    DestroyChildren(removedArea.get());
    _loadRoutine.Stop();
    OnNextLevel.Invoke();
    _loadRoutine = StartLoad(levelIndex);
}

struct CubeGameManager::SpawnRun {
    int id = 0;
    int total = 0;
    int completed = 0;
};

fx::RoutineHandle CubeGameManager::StartLoad(int levelIndex) {
    fx::Node* root = cubeRoot.get();
    if (root && !_originalRotationTaken) {
        originalRotation = root->localRotation();
        _originalRotationTaken = true;
    }
    _levelReady = false;
    struct LoadState {
        bool failed = false;
        std::shared_ptr<fx::TextAsset> text;
        std::string address;
        std::shared_ptr<LevelJson> level;
        std::vector<int> order;
        size_t next = 0;
        int batch = 1;
        std::shared_ptr<SpawnRun> run;
        bool waiting = false;
        double waitEnd = 0;
        int64_t waitFrame = 0;
    };
    auto st = std::make_shared<LoadState>();
    fx::Weak<CubeGameManager> self(this);
    const int L = levelIndex;
    auto stopOnFailure = [st](fx::Routine& r) {
        if (st->failed) r.Stop();
        return true;
    };
    return fx::App::Get().routines().Start(
        [&](fx::Routine& r) {
            // 1. The cube template, once.
            r.Await([self, st](std::function<void()> done) {
                CubeGameManager* m = self.get();
                if (!m) return;
                if (m->_template) {
                    done();
                    return;
                }
                fx::AssetSystem& assets = fx::App::Get().assets();
                const std::string address = assets.root() + m->cubeTemplateAddress;
                assets.Load<fx::TemplateAsset>(
                    address,
                    [self, done](std::shared_ptr<fx::TemplateAsset> t) {
                        if (CubeGameManager* mm = self.get()) mm->_template = t;
                        done();
                    },
                    [st, done, address] {
                        fx::Log::Error("[LevelLoader] Prefab 加载失败: " + address);
                        st->failed = true;
                        done();
                    });
            });
            r.Then(stopOnFailure);
            // 2-3. Root back to its pose; the level file.
            r.Await([self, st, L](std::function<void()> done) {
                CubeGameManager* m = self.get();
                if (!m) return;
                if (fx::Node* root = m->cubeRoot.get()) {
                    root->setLocalPosition(fx::vec3(0.0f));
                    root->setLocalRotation(m->originalRotation);
                }
                fx::AssetSystem& assets = fx::App::Get().assets();
                st->address = assets.root() + LevelAddress(L, Constants::IsDayChallenge);
                const std::string address = st->address;
                assets.Load<fx::TextAsset>(
                    address,
                    [st, done](std::shared_ptr<fx::TextAsset> t) {
                        st->text = t;
                        done();
                    },
                    [st, done, address] {
                        fx::Log::Error("[LevelLoader] JSON 加载失败: " + address);
                        st->failed = true;
                        done();
                    });
            });
            r.Then(stopOnFailure);
            // 5-14. Parse and apply.
            r.Then([self, st, L](fx::Routine& rr) {
                CubeGameManager* m = self.get();
                fx::Node* root = m ? m->cubeRoot.get() : nullptr;
                if (!m || !root) {
                    rr.Stop();
                    return true;
                }
                std::string error;
                auto parsed = ParseLevelJson(st->text ? std::string_view(st->text->text) : std::string_view(), &error);
                fx::App::Get().assets().Release(st->text);
                st->text.reset();
                if (!parsed) {
                    fx::Log::Error("[LevelLoader] JSON 解析失败: " + st->address + ": " + error);
                    rr.Stop();
                    return true;
                }
                st->level = std::make_shared<LevelJson>(std::move(*parsed));
                const LevelJson& level = *st->level;
                int K = 0;
                for (const BlockData& b : level.blocks) K += b.color != -1 ? 1 : 0;
                m->OnLevelLoaded.Invoke(K);
                if (!(m = self.get()) || !(root = m->cubeRoot.get())) return true;
                if (glm::dot(level.scale, level.scale) < 1e-10f)
                    m->FitFromBlockData(level);
                else
                    root->setLocalScale(level.scale);
                root->setLocalEulerAngles(level.rotation);
                m->_movesLeft = K + (L % 5 == 0 ? 10 : 20);
                m->noteIndex = 0;
                m->GenMusic(L);
                m->OnMovesChanged.Invoke(m->_movesLeft);
                if (!(m = self.get()) || !(root = m->cubeRoot.get())) return true;
                if (L % 5 == 0) PuzzleHooks::Get().OpenPanelHard();
                m->_initPosition = root->localPosition();
                m->_initScale = root->localScale();
                m->_initRotation = root->localEulerAngles();
                // 15. The spawn run over the entries.
                const int n = static_cast<int>(level.blocks.size());
                if (n == 0) return true;
                st->order = m->ShuffledIndices(n);
                st->run = std::make_shared<SpawnRun>();
                st->run->id = ++m->_spawnRunId;
                st->run->total = n;
                st->batch = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))));
                return true;
            });
            r.Then([self, st](fx::Routine&) {
                CubeGameManager* m = self.get();
                if (!m || !st->run) return true;
                const fx::Time& t = fx::App::Get().time();
                if (st->waiting) {
                    if (!(t.frameCount > st->waitFrame && t.time + fx::kTimeEpsilon >= st->waitEnd)) return false;
                    st->waiting = false;
                }
                const size_t n = st->order.size();
                const size_t end = std::min(n, st->next + static_cast<size_t>(st->batch));
                auto run = st->run;
                for (size_t i = st->next; i < end; ++i) {
                    const BlockData& b = st->level->blocks[static_cast<size_t>(st->order[i])];
                    m->SpawnBlock(b, [self, run] {
                        if (++run->completed == run->total)
                            if (CubeGameManager* mm = self.get()) mm->OnSpawnFinished(run->id);
                    });
                    if (!(m = self.get())) return true;
                }
                st->next = end;
                if (st->next >= n) return true;
                st->waiting = true;
                st->waitEnd = t.time + m->animCfg.batchInterval;
                st->waitFrame = t.frameCount;
                return false;
            });
        },
        node());
}

void CubeGameManager::OnSpawnFinished(int runId) {
    if (runId != _spawnRunId) return;  // a run that a newer load replaced
    fx::Log::Info("[LevelLoader] 所有方块生成完毕，关卡就绪");
    InitializeCubes();
    _levelReady = true;
    OnLevelReady.Invoke();
}

// ---------------------------------------------------------------- spawn, fit, reset

std::vector<int> CubeGameManager::ShuffledIndices(int count) {
    std::vector<int> v(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = i;
    fx::Random& rng = fx::App::Get().random();
    for (int i = count - 1; i >= 1; --i) std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(rng.range(0, i + 1))]);
    return v;
}

void CubeGameManager::SpawnBlock(const BlockData& obj, std::function<void()> onAnimDone) {
    if (obj.color == -1 || !_template || !cubeRoot) {
        if (onAnimDone) onAnimDone();
        return;
    }
    fx::Node* n = fx::Instantiate(fx::App::Get().scene(), *_template, cubeRoot.get());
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
    if (!t) return;
    const float r = glm::length(P);
    t->setLocalPosition(r > 0.001f ? P * 4.0f : fx::vec3(0.0f, 4.0f * r, 0.0f));
    t->setLocalScale(fx::vec3(0.3f));
    fx::Random& rng = fx::App::Get().random();
    const float ex = rng.range(-180.0f, 180.0f), ey = rng.range(-180.0f, 180.0f), ez = rng.range(-180.0f, 180.0f);
    t->setLocalEulerAngles({ex, ey, ez});
    fx::tw::LocalMove(t, P, 0.6f).SetEase(fx::Ease::OutQuad);
    fx::tw::Scale(t, DEFAULT_CUBE_SCALE, 0.6f).SetEase(fx::Ease::OutQuad);
    fx::tw::LocalRotate(t, fx::vec3(0.0f), 0.6f, fx::RotateMode::Fast).SetEase(fx::Ease::OutQuad).OnComplete([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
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
    if (mapData.blocks.empty() || !cam || !root) return;
    root->setLocalScale(fx::vec3(1.0f));
    fx::vec2 mn(0.0f), mx(0.0f);
    bool any = false;
    for (const BlockData& b : mapData.blocks) {
        if (b.color == -1) continue;
        const fx::vec3 vp = cam->WorldToViewportPoint(root->TransformPoint(b.pos));
        if (vp.z <= 0.0f) continue;
        if (!any) {
            mn = mx = fx::vec2(vp);
            any = true;
        } else {
            mn = glm::min(mn, fx::vec2(vp));
            mx = glm::max(mx, fx::vec2(vp));
        }
    }
    if (!any) return;
    const fx::vec3 o = cam->WorldToViewportPoint(root->TransformPoint(fx::vec3(0.0f)));
    fx::vec2 E(0.0f);
    for (const fx::vec3& axis : {fx::vec3(0.5f, 0, 0), fx::vec3(0, 0.5f, 0), fx::vec3(0, 0, 0.5f)}) {
        const fx::vec3 p = cam->WorldToViewportPoint(root->TransformPoint(axis));
        E += fx::vec2(std::abs(p.x - o.x), std::abs(p.y - o.y));
    }
    const fx::vec2 W = (mx - mn) + 2.0f * E;
    if (W.x < 0.001f || W.y < 0.001f) return;
    const float avail = 1.0f - 2.0f * screenMargin;
    const float m = std::clamp(std::min(avail / W.x, avail / W.y), 0.05f, 5.0f);
    root->setLocalScale(fx::vec3(m));
    fx::vec3 c(0.0f);
    int count = 0;
    for (const BlockData& b : mapData.blocks)
        if (b.color != -1) {
            c += b.pos;
            ++count;
        }
    c /= static_cast<float>(count);
    const fx::vec3 cw = root->TransformPoint(c);
    const float depth = cam->WorldToViewportPoint(cw).z;
    const fx::vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, depth});
    root->setPosition(root->position() + (centre - cw));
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

bool CubeGameManager::IsInDirection(const fx::vec3& origin, const fx::vec3& target, int direction, float tolerance) {
    int axis, sign;
    if (!AxisSign(direction, axis, sign)) return false;
    const fx::vec3 d = target - origin;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    return (sign > 0 ? d[axis] > 0.0f : d[axis] < 0.0f) && std::abs(d[u]) <= tolerance && std::abs(d[v]) <= tolerance;
}

fx::vec3 CubeGameManager::GetLocalDirectionVector(int direction) {
    if (direction < 0 || direction > 5) return fx::vec3(0.0f);
    return Cube::DIR_LOCAL_VECS[direction];
}

namespace {
void SortByDistance(std::vector<CubeDistanceInfo>& v) {
    std::stable_sort(v.begin(), v.end(), [](const CubeDistanceInfo& a, const CubeDistanceInfo& b) { return a.distance < b.distance; });
}
}  // namespace

std::vector<CubeDistanceInfo> CubeGameManager::GetCubesInDirectionLiteral(const fx::vec3& origin, int direction) const {
    std::vector<CubeDistanceInfo> out;
    for (const auto& w : allCubes) {
        Cube* c = w.get();
        if (!ActiveSelf(c)) continue;
        if (IsInDirection(origin, c->OriginalPosition, direction, 0.5f)) out.push_back({c, glm::distance(origin, c->OriginalPosition)});
    }
    SortByDistance(out);
    return out;
}

void CubeGameManager::CollectIndexed(BlockIndex& idx, const fx::vec3& origin, int direction, std::vector<CubeDistanceInfo>& out) const {
    int axis, sign;
    if (!AxisSign(direction, axis, sign)) return;
    std::vector<int> hits;
    idx.forCandidates(axis, origin, [&](int j) {
        const Cube* c = allCubes[static_cast<size_t>(j)].get();
        if (ActiveSelf(c) && IsInDirection(origin, idx.pos[static_cast<size_t>(j)], direction, 0.5f)) hits.push_back(j);
        return false;
    });
    std::sort(hits.begin(), hits.end());  // list order, so that equal distances keep it
    for (int j : hits) out.push_back({allCubes[static_cast<size_t>(j)], glm::distance(origin, idx.pos[static_cast<size_t>(j)])});
    SortByDistance(out);
}

std::vector<CubeDistanceInfo> CubeGameManager::GetCubesInDirection(const fx::vec3& origin, int direction) {
    std::vector<CubeDistanceInfo> out;
    CollectIndexed(Index(), origin, direction, out);
    return out;
}

bool CubeGameManager::BlockedIndexed(BlockIndex& idx, const Cube* self, const fx::vec3& origin, int direction) const {
    int axis, sign;
    if (!AxisSign(direction, axis, sign)) return false;
    bool blocked = false;
    idx.forCandidates(axis, origin, [&](int j) {
        const Cube* c = allCubes[static_cast<size_t>(j)].get();
        if (c && c->node() != self->node() && ActiveSelf(c) && IsInDirection(origin, idx.pos[static_cast<size_t>(j)], direction, 0.5f)) blocked = true;
        return blocked;
    });
    return blocked;
}

bool CubeGameManager::CheckCubeBlockedLiteral(fx::Node* cubeObj) const {
    Cube* cube = cubeObj ? cubeObj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return true;
    for (const CubeDistanceInfo& b : GetCubesInDirectionLiteral(cube->OriginalPosition, cube->Direction))
        if (b.cube.get() && b.cube->node() != cubeObj) return true;
    return false;
}

bool CubeGameManager::CheckCubeBlocked(fx::Node* cubeObj, bool playAnimation) {
    Cube* cube = cubeObj ? cubeObj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return true;
    BlockIndex& idx = Index();
    if (!playAnimation) return BlockedIndexed(idx, cube, cube->OriginalPosition, cube->Direction);
    std::vector<CubeDistanceInfo> blockers;
    CollectIndexed(idx, cube->OriginalPosition, cube->Direction, blockers);
    blockers.erase(std::remove_if(blockers.begin(), blockers.end(), [&](const CubeDistanceInfo& b) { return !b.cube || b.cube->node() == cubeObj; }),
                   blockers.end());
    if (blockers.empty()) return false;
    PlayChainCollisionAnimation(cube, blockers, cube->Direction);
    return true;
}

std::vector<Cube*> CubeGameManager::GetCubesNotBlockedLiteral() {
    std::vector<Cube*> visible, hidden;
    for (const auto& w : allCubes) {
        Cube* c = w.get();
        if (!ActiveSelf(c) || c->IsProps || CheckCubeBlockedLiteral(c->node())) continue;
        (IsCubeVisibleFromCamera(c->node()) ? visible : hidden).push_back(c);
    }
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

std::vector<Cube*> CubeGameManager::GetCubesNotBlocked() {
    BlockIndex& idx = Index();
    std::vector<Cube*> visible, hidden;
    fx::Camera* cam = sceneCamera.get();
    std::array<fx::Plane, 6> planes{};
    if (cam) planes = cam->FrustumPlanes();
    std::unique_ptr<fx::RaycastBatch> batch;  // nothing moves during the sweep
    for (const auto& w : allCubes) {
        Cube* c = w.get();
        if (!ActiveSelf(c) || c->IsProps || BlockedIndexed(idx, c, c->OriginalPosition, c->Direction)) continue;
        bool seen = false;
        if (cam && InFrustum(c->node(), planes)) {
            if (!batch) batch = std::make_unique<fx::RaycastBatch>(fx::App::Get().scene(), cubeLayer);
            seen = !Occluded(c->node(), batch.get());
        }
        (seen ? visible : hidden).push_back(c);
    }
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

// ---------------------------------------------------------------- visibility

bool CubeGameManager::InFrustum(fx::Node* cubeObj, const std::array<fx::Plane, 6>& planes) const {
    fx::Renderer* r = cubeObj->getComponentInChildren<fx::Renderer>(false);
    const fx::Bounds box = r ? r->worldBounds() : fx::Bounds{cubeObj->position(), fx::vec3(cubeSize * 0.5f)};
    return fx::TestPlanesAABB(planes, box);
}

bool CubeGameManager::Occluded(fx::Node* cubeObj, const fx::RaycastBatch* batch) const {
    fx::Camera* cam = sceneCamera.get();
    if (!cam || !cubeObj) return false;
    const fx::vec3 o = cam->node()->position();
    const fx::vec3 p = cubeObj->position();
    const float d = glm::distance(o, p);
    const fx::vec3 u = d > 0.00001f ? (p - o) / d : fx::vec3(0.0f);
    const fx::Ray ray{o, u};
    auto hit = batch ? batch->Raycast(ray, d + 1.0f) : fx::Physics::Raycast(ray, d + 1.0f, cubeLayer);
    if (!hit) return false;
    if (hit->node == cubeObj || hit->node->isChildOf(cubeObj)) return false;
    return hit->distance < d - 0.1f;
}

bool CubeGameManager::IsInCameraFrustum(fx::Node* cubeObj) {
    fx::Camera* cam = sceneCamera.get();
    if (!cubeObj || !cam) return false;
    return InFrustum(cubeObj, cam->FrustumPlanes());
}

bool CubeGameManager::IsOccludedFromCamera(fx::Node* cubeObj) { return Occluded(cubeObj, nullptr); }

bool CubeGameManager::IsCubeVisibleFromCamera(fx::Node* cubeObj) {
    if (!cubeObj || !cubeObj->activeSelf()) return false;
    return IsInCameraFrustum(cubeObj) && !IsOccludedFromCamera(cubeObj);
}

// ---------------------------------------------------------------- taps

void CubeGameManager::OnCubeClick(float x, float y) {
    fx::Camera* cam = sceneCamera.get();
    if (!cam) return;
    const fx::Ray ray = cam->ScreenPointToRay({x, y});
    auto hit = fx::Physics::Raycast(ray, rayDistance, cubeLayer);
    if (!hit) return;
    Cube* cube = hit->node->getComponentInParent<Cube>();
    if (!cube) return;
    HandleCubeClick(cube);
}

bool CubeGameManager::IsInPlay(const Cube* cube) const {
    for (const auto& w : allCubes)
        if (w.raw() == cube && w.get()) return true;
    return false;
}

void CubeGameManager::HandleCubeClick(Cube* cube) {
    if (!cube || cube->IsProps || _movesLeft <= 0) return;
    if (PuzzleHooks::Get().IsBombing()) return;
    // A cube still flying in (the cluster is not assembled yet) or already flying away is not
    // part of play: the tap does nothing and costs nothing.
    if (!IsInPlay(cube)) return;
    fx::Weak<CubeGameManager> self(this);
    fx::Weak<Cube> wc(cube);
    const bool blocked = CheckCubeBlocked(cube->node(), true);
    _movesLeft -= 1;
    OnMovesChanged.Invoke(_movesLeft);
    if (!self) return;
    if (!blocked) {
        if (Cube* c = wc.get()) MoveCubeToBottom(c->node());
        return;
    }
    PuzzleHooks& hooks = PuzzleHooks::Get();
    hooks.Shake();
    hooks.PlayWrong();
    hooks.BreakCombo();
    CheckWinLose();
}

void CubeGameManager::PlayOutEffect() {
    PuzzleHooks& hooks = PuzzleHooks::Get();
    hooks.AddCombo();
    if (!curMusic) return;
    const std::vector<std::string>& notes = *curMusic;
    if (notes.empty()) return;  // an empty table: the level plays without notes
    if (noteIndex < 0 || noteIndex >= static_cast<int>(notes.size())) noteIndex = 0;
    const std::string& note = notes[static_cast<size_t>(noteIndex)];
    if (!note.empty()) hooks.PlayNote(note);  // an empty name between two commas is a rest
    ++noteIndex;
}

void CubeGameManager::GenMusic(int levelIndex) {
    PuzzleHooks::Get().ResetComboSilent();
    // The table is read when the controller is made; a controller made before the table finished
    // loading picks it up at its first level.
    if (musicCfg.empty() && DataMgr::Instance) musicCfg = DataMgr::Instance->GetMusicCfgs();
    const int n = static_cast<int>(musicCfg.size());
    if (n == 0) {
        musicIndex = 0;
        curMusic = std::vector<std::string>{};
        noteIndex = 0;
        return;
    }
    // The first ten levels play the first ten melodies; later levels draw one at every load.
    const int index = levelIndex >= 1 && levelIndex <= 10 ? (levelIndex - 1) % n : fx::App::Get().random().range(0, n);
    musicIndex = index;
    curMusic = ParseNotes(musicCfg[static_cast<size_t>(index)].notes);
    noteIndex = 0;
}

std::vector<std::string> CubeGameManager::ParseNotes(const std::string& notes) {
    std::string text = notes;
    if (!text.empty() && text.back() == ',') text.pop_back();
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> CubeGameManager::GetSongName() const {
    if (musicIndex < 0 || musicIndex >= static_cast<int>(musicCfg.size())) return std::nullopt;
    return musicCfg[static_cast<size_t>(musicIndex)].name;
}

void CubeGameManager::MoveCubeToBottom(fx::Node* obj) {
    Cube* cube = obj ? obj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return;
    fx::tw::KillTarget(obj, false);
    if (auto it = _pendingCollisionTweens.find(obj); it != _pendingCollisionTweens.end()) {
        for (auto& t : it->second) t.kill();
        _pendingCollisionTweens.erase(it);
    }
    obj->setLocalPosition(cube->OriginalPosition);
    obj->setLocalScale(DEFAULT_CUBE_SCALE);
    cube->PlayClickEffect();
    PlayOutEffect();
    RemoveCubeFromList(cube);
    fx::Weak<CubeGameManager> self(this);
    fx::Weak<fx::Node> wobj(obj);
    OnMovesChanged.Invoke(_movesLeft);
    if (!self) return;
    CheckWinLose();
    if (!self) return;
    OnCubeRemoved.Invoke(cube);
    if (!self || !wobj) return;
    // The flight: out of the cluster so that turning it no longer bends the path.
    const fx::vec3 worldDir = cube->GetWorldFlyDirection();
    const fx::vec3 worldPos = obj->position();
    const fx::vec3 worldScale = obj->lossyScale();
    fx::Node* area = removedArea.get();
    obj->setParent(area, true);
    obj->setPosition(worldPos);
    obj->setLocalScale(worldScale);
    const fx::vec3 localDir = area ? glm::inverse(area->rotation()) * worldDir : worldDir;
    fx::tw::LocalMove(obj, obj->localPosition() + 30.0f * localDir, 1.8f).SetEase(fx::Ease::Linear).OnComplete([wobj] {
        if (fx::Node* n = wobj.get()) fx::App::Get().scene().destroy(n);
    });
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
        fx::TimerHandle h = fx::App::Get().timers().after(
            chainDelay * static_cast<float>(i + 1),
            [self, b, v] {
                CubeGameManager* m = self.get();
                Cube* c = b.get();
                if (!m || !c || !c->node()->activeSelf() || !m->IsInPlay(c)) return;
                m->CollisionAnimation(c->node(), v, 0.0f);
            },
            fx::TimeKind::Real, node());
        _pendingCollisionTweens[bn].push_back(h);
    }
}

void CubeGameManager::CollisionAnimation(fx::Node* obj, fx::vec3 v, float distance) {
    if (!obj) return;
    const Cube* cube = obj->getComponent<Cube>();
    fx::vec3 H = cube ? cube->OriginalPosition : obj->localPosition();
    if (H == fx::vec3(0.0f)) H = obj->localPosition();
    const float gap = std::max(0.0f, distance - 1.0f);
    const float cd = collisionDuration, b = bounceDistance;
    fx::SequenceHandle seq = fx::tw::Sequence();
    seq.Insert(0.0f, fx::tw::Scale(obj, 0.95f, 0.2f * cd).SetEase(fx::Ease::InSine));
    seq.Insert(0.2f * cd, fx::tw::Scale(obj, 1.06f, 0.25f * cd).SetEase(fx::Ease::OutSine));
    seq.Insert(0.45f * cd, fx::tw::Scale(obj, DEFAULT_CUBE_SCALE, 0.55f * cd).SetEase(fx::Ease::OutSine));
    float t = 0.0f;
    if (gap > 0.01f) {
        seq.Insert(0.0f, fx::tw::LocalMove(obj, H + gap * v, 0.06f * gap).SetEase(fx::Ease::OutQuad));
        t = 0.06f * gap;
    }
    seq.Insert(t, fx::tw::LocalMove(obj, H + gap * v + b * v, 0.2f * cd).SetEase(fx::Ease::InSine));
    seq.Insert(t + 0.2f * cd, fx::tw::LocalMove(obj, H, cd).SetEase(fx::Ease::OutCubic));
    seq.SetTarget(obj).SetLink(obj);
}

void CubeGameManager::HandlePropCollision(Cube* trigger, Cube* prop, fx::vec3 v) {
    if (!trigger || !prop) return;
    fx::Weak<CubeGameManager> self(this);
    fx::Weak<fx::Node> wt(trigger->node());
    fx::tw::LocalMove(trigger->node(), prop->node()->localPosition() - 0.5f * v, 0.1f).OnComplete([self, wt] {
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
    if (fx::Node* n = w.get()) fx::App::Get().scene().destroy(n);
}

void CubeGameManager::RemoveCubeFromList(Cube* cube) {
    allCubes.erase(std::remove_if(allCubes.begin(), allCubes.end(), [&](const fx::Weak<Cube>& w) { return w.raw() == cube; }), allCubes.end());
}

void CubeGameManager::NotifyCubeRemoved(Cube* cube) { OnCubeRemoved.Invoke(cube); }

void CubeGameManager::AddMoves(int count) {
    _movesLeft += count;
    OnMovesChanged.Invoke(_movesLeft);
}

void CubeGameManager::CancelAllAnimations() {
    for (auto& [n, list] : _pendingCollisionTweens)
        for (auto& t : list) t.kill();
    _pendingCollisionTweens.clear();
    for (const auto& w : allCubes) {
        Cube* c = w.get();
        if (!c) continue;
        fx::tw::KillTarget(c->node(), false);
        c->node()->setLocalPosition(c->OriginalPosition);
        c->node()->setLocalScale(DEFAULT_CUBE_SCALE);
        c->ResetVisual();
    }
}

size_t CubeGameManager::PendingBumpCount() const {
    size_t n = 0;
    for (const auto& [k, list] : _pendingCollisionTweens)
        for (const auto& t : list) n += t.active() ? 1 : 0;
    return n;
}

void CubeGameManager::CheckWinLose() {
    bool left = false;
    for (const auto& w : allCubes)
        if (const Cube* c = w.get(); c && !c->IsProps) {
            left = true;
            break;
        }
    if (left) {
        if (_movesLeft > 0) return;
        OnMovesOut.Invoke();
        return;
    }
    if (!Constants::IsDayChallenge) PuzzleHooks::Get().AddLevel(1);
    OnWin.Invoke();
}
