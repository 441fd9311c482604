#include "game/puzzle/HomePreviewManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/PuzzleComponents.h"

HomePreviewManager* HomePreviewManager::Instance = nullptr;

namespace {
const fx::vec3 kPreviewPosition{0.0f, 1.5f, 0.0f};
}

void HomePreviewManager::Awake() {
    RegisterPuzzleComponents();
    Instance = this;
}

void HomePreviewManager::OnDestroy() {
    _load.Stop();
    _rotateTween.Kill();
    if (Instance == this) Instance = nullptr;
}

fx::vec3 HomePreviewManager::PreviewScale(const LevelJson& level) {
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
    const fx::vec3 span = mx - mn + fx::vec3(1.0f);
    const float widest = std::max(span.x, std::max(span.y, span.z));
    return fx::vec3(std::clamp(kPreviewSpan / widest, 0.05f, 1.5f));
}

int HomePreviewManager::GetCycledLevel(int currentLevel) { return CubeGameManager::GetCycledLevel(currentLevel); }

void HomePreviewManager::ShowPreview(int levelIndex, std::function<void()> onLoaded) {
    ClearPreview();
    _load.Stop();
    struct State {
        std::shared_ptr<LevelJson> level;
        size_t next = 0;
        int batch = 1;
        bool waiting = false;
        double waitEnd = 0;
        int64_t waitFrame = 0;
        bool failed = false;
    };
    auto st = std::make_shared<State>();
    fx::Weak<HomePreviewManager> self(this);
    const int L = levelIndex;
    const int gen = ++_gen;
    auto stopOnFailure = [st](fx::Routine& r) {
        if (st->failed) r.Stop();
        return true;
    };
    _load = fx::App::Get().routines().Start(
        [&](fx::Routine& r) {
            r.Await([self, st](std::function<void()> done) {
                HomePreviewManager* m = self.get();
                if (!m) return;
                if (m->_template) {
                    done();
                    return;
                }
                fx::AssetSystem& assets = fx::App::Get().assets();
                assets.Load<fx::TemplateAsset>(
                    assets.root() + m->cubeTemplateAddress,
                    [self, done](std::shared_ptr<fx::TemplateAsset> t) {
                        if (HomePreviewManager* mm = self.get()) mm->_template = t;
                        done();
                    },
                    [st, done] {
                        st->failed = true;  // the preview stays empty, quietly
                        done();
                    });
            });
            r.Then(stopOnFailure);
            r.Await([self, st, L, gen](std::function<void()> done) {
                HomePreviewManager* m = self.get();
                if (!m) return;
                fx::AssetSystem& assets = fx::App::Get().assets();
                m->_hasPendingText = true;
                assets.Load<fx::TextAsset>(
                    assets.root() + CubeGameManager::LevelAddress(L, false),
                    [self, gen, done](std::shared_ptr<fx::TextAsset> t) {
                        HomePreviewManager* mm = self.get();
                        if (!mm || mm->_gen != gen) {
                            fx::App::Get().assets().Release(t);  // the preview moved on meanwhile
                            return;
                        }
                        mm->_pendingText = t;
                        done();
                    },
                    [self, st, gen, done] {
                        if (HomePreviewManager* mm = self.get(); mm && mm->_gen == gen) mm->_hasPendingText = false;
                        st->failed = true;
                        done();
                    });
            });
            r.Then(stopOnFailure);
            r.Then([self, st](fx::Routine& rr) {
                HomePreviewManager* m = self.get();
                fx::Node* root = m ? m->previewRoot.get() : nullptr;
                if (!m || !root || !m->_pendingText) {
                    rr.Stop();
                    return true;
                }
                auto parsed = ParseLevelJson(m->_pendingText->text);
                fx::App::Get().assets().Release(m->_pendingText);
                m->_pendingText.reset();
                m->_hasPendingText = false;
                if (!parsed) {
                    rr.Stop();
                    return true;
                }
                st->level = std::make_shared<LevelJson>(std::move(*parsed));
                root->setLocalRotation(fx::quat(1, 0, 0, 0));
                root->setLocalScale(PreviewScale(*st->level));
                root->setLocalPosition(kPreviewPosition);
                const size_t n = st->level->blocks.size();
                st->batch = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))));
                return true;
            });
            r.Then([self, st](fx::Routine&) {
                HomePreviewManager* m = self.get();
                fx::Node* root = m ? m->previewRoot.get() : nullptr;
                if (!m || !root || !st->level) return true;
                const fx::Time& t = fx::App::Get().time();
                if (st->waiting) {
                    if (!(t.frameCount > st->waitFrame && t.time + fx::kTimeEpsilon >= st->waitEnd)) return false;
                    st->waiting = false;
                }
                const auto& blocks = st->level->blocks;
                const size_t end = std::min(blocks.size(), st->next + static_cast<size_t>(st->batch));
                for (size_t i = st->next; i < end; ++i) {
                    const BlockData& b = blocks[i];
                    if (b.color == -1) continue;
                    fx::Node* n = fx::Instantiate(fx::App::Get().scene(), *m->_template, root);
                    n->setLocalPosition(b.pos);
                    n->setLocalRotation(fx::quat(1, 0, 0, 0));
                    n->setLocalScale(fx::vec3(1.0f));
                    if (Cube* c = n->getComponent<Cube>()) {
                        c->Init(b.dir);
                        c->SetColor(b.color);
                    }
                    for (fx::BoxCollider* col : n->getComponentsInChildren<fx::BoxCollider>(true)) col->setEnabled(false);
                }
                st->next = end;
                if (st->next >= blocks.size()) return true;
                st->waiting = true;
                st->waitEnd = t.time + 0.02;
                st->waitFrame = t.frameCount;
                return false;
            });
            r.Do([self] {
                if (HomePreviewManager* m = self.get()) m->StartRotate();
            });
            r.Wait(0.2, fx::TimeKind::Game);
            r.Do([onLoaded] {
                if (onLoaded) onLoaded();
            });
        },
        node());
}

void HomePreviewManager::StartRotate() {
    _rotateTween.Kill();
    fx::Node* root = previewRoot.get();
    if (!root) return;
    _rotateTween = fx::tw::LocalRotate(root, fx::vec3(0.0f, -360.0f, 0.0f), rotateDuration, fx::RotateMode::FastBeyond360)
                       .SetEase(fx::Ease::Linear)
                       .SetLoops(-1);
}

void HomePreviewManager::ClearPreview() {
    ++_gen;
    _load.Stop();
    if (_hasPendingText) {
        if (_pendingText) fx::App::Get().assets().Release(_pendingText);
        _pendingText.reset();
        _hasPendingText = false;
    }
    _rotateTween.Kill();
    fx::Node* root = previewRoot.get();
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i) fx::App::Get().scene().destroy(root->child(i));
    root->setLocalRotation(fx::quat(1, 0, 0, 0));
    root->setLocalScale(fx::vec3(1.0f));
    root->setLocalPosition(kPreviewPosition);
}
