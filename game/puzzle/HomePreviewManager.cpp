/*
 * Builds a turning copy of a level's cubes under `previewRoot` by handing callbacks to a
 * `LevelLoadRoutine`. `ShowPreview` clears the old copy and starts the load; once the level
 * parses, the root is posed and fitted, then cubes are made in batches and the turn begins.
 * `_shown` and `_shownScale` remember that level, so that `SetViewBand` can fit it again without
 * loading. The load callbacks hold the manager weakly, as they run in later frames.
 */
#include "game/puzzle/HomePreviewManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/App.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/puzzle/ClusterView.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/PuzzleComponents.h"

HomePreviewManager* HomePreviewManager::Instance = nullptr;

namespace {
const fx::vec3 kPreviewPosition{0.0f, 1.5f, 0.0f};
}

void HomePreviewManager::Awake() {
    if (fx::App* a = app()) RegisterPuzzleComponents(a->components());
    Instance = this;
}

void HomePreviewManager::OnDestroy() {
    _load.Stop();
    _rotateTween.Kill();
    // A newer manager may already have taken `Instance` in its own `Awake`, so only the current
    // holder clears it.
    if (Instance == this) Instance = nullptr;
}

fx::vec3 HomePreviewManager::PreviewScale(const LevelJson& level) {
    // A squared length below 1e-10 counts as a zero scale, which is how a file asks to be fitted.
    if (glm::dot(level.scale, level.scale) >= 1e-10f) return level.scale;
    // A file that asks the game to fit it: show it at a size where its widest side spans
    // kPreviewSpan units, so that it is neither invisible nor larger than the home view.
    fx::vec3 mn(0.0f), mx(0.0f);
    bool any = false;
    for (const BlockData& b : level.blocks) {
        if (b.color == -1) continue;
        mn = any ? glm::min(mn, b.pos) : b.pos;
        mx = any ? glm::max(mx, b.pos) : b.pos;
        any = true;
    }
    if (!any) return fx::vec3(1.0f);
    // Positions differ by one less than the cubes they cover, so one unit is added per axis. Cubes
    // from x = -4 to 4 span 9 and get a scale of 6 / 9 = 0.67; a single cube spans 1, never 0, and
    // its 6 is clamped to 1.5.
    const fx::vec3 span = mx - mn + fx::vec3(1.0f);
    const float widest = std::max(span.x, std::max(span.y, span.z));
    return fx::vec3(std::clamp(kPreviewSpan / widest, 0.05f, 1.5f));
}

void HomePreviewManager::FitToBand() {
    fx::Node* root = previewRoot.get();
    const fx::Camera* cam = previewCamera.get();
    // Without blocks there is nothing to measure, as between `ClearPreview` and the next parsed
    // level.
    if (!root || !cam || _shown.blocks.empty()) return;
    // The preview turns about its vertical axis: every side it shows must fit.
    static constexpr std::array<float, 24> kTurns = [] {
        std::array<float, 24> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) * 15.0f;
        return t;
    }();
    // Each fit starts again from the load's own scale and place, so that repeated fits do not
    // build on one another.
    root->setLocalScale(_shownScale);
    root->setLocalPosition(kPreviewPosition);
    clusterview::FitInto(*cam, *root, _shown, _viewBand, screenMargin, kTurns, 0.05f, _shownScale.x);
    _fitAspect = cam->aspect();
}

void HomePreviewManager::SetViewBand(const fx::Rect& band) {
    const fx::Camera* cam = previewCamera.get();
    const bool sameBand = glm::all(glm::lessThan(glm::abs(band.min - _viewBand.min), fx::vec2(1e-4f))) &&
                          glm::all(glm::lessThan(glm::abs(band.max - _viewBand.max), fx::vec2(1e-4f)));
    // Without a camera there is no shape to compare, so only a change of band leads to a fit.
    const bool sameShape = !cam || std::abs(cam->aspect() - _fitAspect) < 1e-4f;
    // Stored before the fit, which reads it, and kept even when nothing is on show: the next level
    // is then fitted to it.
    _viewBand = band;
    if (!sameBand || !sameShape) FitToBand();
}

int HomePreviewManager::GetCycledLevel(int currentLevel) { return CubeGameManager::GetCycledLevel(currentLevel); }

void HomePreviewManager::ShowPreview(int levelIndex, std::function<void()> onLoaded) {
    // Stops a load still under way, so that its remaining batches cannot add cubes to the new
    // preview.
    ClearPreview();
    fx::App* a = app();
    if (!a) return;
    const fx::Weak<HomePreviewManager> self(this);
    LevelLoadRoutine::Plan plan;
    plan.templateAddress = a->assets().root() + cubeTemplateAddress;
    // Always the main sequence, also while the daily challenge is on. Failures leave the preview
    // empty without a word.
    const std::string address = a->assets().root() + CubeGameManager::LevelAddress(levelIndex, false);
    plan.levelAddress = [address] { return address; };
    // Returning nothing ends the load before a cube is made, as happens when the manager or its
    // root is gone.
    plan.onParsed = [self](const LevelJson& level) -> std::optional<std::vector<int>> {
        HomePreviewManager* m = self.get();
        fx::Node* root = m ? m->previewRoot.get() : nullptr;
        if (!root) return std::nullopt;
        root->setLocalRotation(fx::quat(1, 0, 0, 0));
        root->setLocalScale(PreviewScale(level));
        root->setLocalPosition(kPreviewPosition);
        // `FitToBand` reads both `_shown.blocks` and `_shownScale`, so they must be set before it
        // is called.
        m->_shown.blocks = level.blocks;
        m->_shownScale = root->localScale();
        m->FitToBand();
        // The order names each entry of the file, empty cells included; `MakeCube` passes over
        // those.
        std::vector<int> inFileOrder(level.blocks.size());
        for (size_t i = 0; i < inFileOrder.size(); ++i) inFileOrder[i] = static_cast<int>(i);
        return inFileOrder;
    };
    plan.spawn = [self](const BlockData& b) {
        if (HomePreviewManager* m = self.get()) m->MakeCube(b);
    };
    plan.batchInterval = 0.02;
    // These steps follow the last batch, so the turn starts with the whole cluster in place, and
    // `onLoaded` comes 0.2 seconds of game time later.
    plan.then = [self, onLoaded = std::move(onLoaded)](fx::Routine& r) {
        r.Do([self] {
            if (HomePreviewManager* m = self.get()) m->StartRotate();
        });
        r.Wait(0.2, fx::TimeKind::Game);
        r.Do([onLoaded] {
            if (onLoaded) onLoaded();
        });
    };
    _load.Start(*a, node(), std::move(plan));
}

// An inert copy: no spawn flight, no home position, and no collider, so that the preview can
// never be tapped.
void HomePreviewManager::MakeCube(const BlockData& b) {
    fx::Node* root = previewRoot.get();
    // The load routine has its template before it spawns anything and keeps it between loads.
    const fx::TemplatePtr& tpl = _load.Template();
    if (b.color == -1 || !root || !tpl || !scene()) return;
    fx::Node* n = fx::Instantiate(*scene(), *tpl, root);
    n->setLocalPosition(b.pos);
    n->setLocalRotation(fx::quat(1, 0, 0, 0));
    n->setLocalScale(fx::vec3(1.0f));
    if (Cube* c = n->getComponent<Cube>()) {
        c->Init(b.dir);
        c->SetColor(b.color);
    }
    for (fx::BoxCollider* col : n->getComponentsInChildren<fx::BoxCollider>(true)) col->setEnabled(false);
}

void HomePreviewManager::StartRotate() {
    _rotateTween.Kill();
    fx::Node* root = previewRoot.get();
    if (!root) return;
    // A full turn in 20 seconds, 18 degrees a second. It ends in the pose it began with, and the
    // linear ease keeps the speed even, so the endless loop shows no seam.
    _rotateTween = fx::tw::LocalRotate(root, fx::vec3(0.0f, -360.0f, 0.0f), rotateDuration, fx::RotateMode::FastBeyond360)
                       .SetEase(fx::Ease::Linear)
                       .SetLoops(-1);
}

void HomePreviewManager::ClearPreview() {
    _load.Stop();  // also lets go of a level text it holds
    _rotateTween.Kill();
    fx::Node* root = previewRoot.get();
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i) root->scene()->destroy(root->child(i));
    root->setLocalRotation(fx::quat(1, 0, 0, 0));
    root->setLocalScale(fx::vec3(1.0f));
    root->setLocalPosition(kPreviewPosition);
    // With no blocks left, a change of band during the next load does not fit the old level.
    _shown.blocks.clear();
}
