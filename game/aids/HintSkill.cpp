/*
 * Marks removable cubes by setting the outline bit on their mesh renderers, and keeps the marks up
 * to date as cubes leave. DoHint clears the old marks, resets the budget and calls RefillHints;
 * the controller's removal event then leads through HandleCubeRemoved back to RefillHints. The
 * list of outlined cubes holds weak references, so a cube destroyed in the meantime is skipped
 * when the marks are cleared.
 */
#include "game/aids/HintSkill.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/aids/Outline.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

namespace {
// Binary digits without leading zeros: 128 gives "10000000", and 0 gives "0".
std::string Binary(uint32_t v) {
    std::string s = std::bitset<32>(v).to_string();
    const size_t first = s.find('1');
    return first == std::string::npos ? "0" : s.substr(first);
}
}  // namespace

CubeGameManager* HintSkill::Manager() const {
    if (CubeGameManager* m = gameManager.get()) return m;
    return CubeGameManager::Instance;
}

void HintSkill::OnEnable() {
    CubeGameManager* m = Manager();
    if (!m) return;
    const fx::Weak<HintSkill> self(this);
    _subscribedTo = m;
    _subscription = m->OnCubeRemoved.Subscribe([self](Cube* c) {
        if (HintSkill* h = self.get()) h->HandleCubeRemoved(c);
    });
    // A restart or a skip takes the outlined cubes away without removing them one by one.
    _nextLevelSubscription = m->OnNextLevel.Subscribe([self] {
        if (HintSkill* h = self.get()) h->CancelHint();
    });
}

void HintSkill::OnDisable() {
    // Unsubscribes from the controller that issued the ids, as Manager() may return another one by
    // now.
    if (CubeGameManager* m = _subscribedTo.get()) {
        m->OnCubeRemoved.Unsubscribe(_subscription);
        m->OnNextLevel.Unsubscribe(_nextLevelSubscription);
    }
    _subscribedTo = nullptr;
    _subscription = _nextLevelSubscription = 0;
    ClearAllHighlights();
}

void HintSkill::DoHint() {
    if (!_subscribedTo) OnEnable();  // made before the puzzle controller
    _totalHinted = 0;
    _hintActive = true;
    ClearAllHighlights();
    RefillHints();
    // The outline renderer reads the masks when it draws; the line after a frame shows what it saw.
    const fx::Weak<HintSkill> self(this);
    if (fx::App* a = app())
        a->timers().after(0.0, [self] {
            if (HintSkill* h = self.get()) h->LogNextFrame();
        }, fx::TimeKind::Real, node());
}

void HintSkill::LogNextFrame() {
    for (const auto& w : _hinted)
        if (Cube* c = w.get())
            for (fx::MeshRenderer* r : outline::MeshRenderers(c->node()))
                fx::Log::Debug("[HintSkill] NextFrame " + r->node()->name + " mask = " + Binary(r->renderingLayerMask));
}

void HintSkill::CancelHint() {
    _hintActive = false;
    ClearAllHighlights();
}

void HintSkill::ClearAllHighlights() {
    for (const auto& w : _hinted)
        if (Cube* c = w.get()) SetHighlight(c, false);
    _hinted.clear();
}

// The budget counts cubes outlined since DoHint and does not go down when one leaves. With 3 free
// cubes at first, a removal that frees 4 more outlines 2 of them, and later removals add none.
// Props take no share of it.
void HintSkill::RefillHints() {
    CubeGameManager* m = Manager();
    if (!m || _totalHinted >= maxHints) return;
    for (Cube* c : m->GetCubesNotBlocked()) {
        if (_totalHinted >= maxHints) break;
        if (!c || c->IsProps) continue;
        if (std::find(_hinted.begin(), _hinted.end(), fx::Weak<Cube>(c)) != _hinted.end()) continue;
        SetHighlight(c, true);
        _hinted.emplace_back(c);
        ++_totalHinted;
    }
}

// The removed cube leaves the list before the refill, so an empty list afterwards means that
// nothing could replace it. Removing a cube that is not outlined changes nothing here.
void HintSkill::HandleCubeRemoved(Cube* cube) {
    if (!_hintActive || !cube) return;
    const auto it = std::find(_hinted.begin(), _hinted.end(), fx::Weak<Cube>(cube));
    if (it == _hinted.end()) return;
    _hinted.erase(it);
    SetHighlight(cube, false);
    RefillHints();
    if (_hinted.empty()) _hintActive = false;
}

void HintSkill::SetHighlight(Cube* cube, bool show) {
    if (!cube || !cube->node()) return;
    const std::vector<fx::MeshRenderer*> renderers = outline::MeshRenderers(cube->node());
    if (renderers.empty()) {
        fx::Log::Warning("[HintSkill] No MeshRenderer on " + cube->node()->name);
        return;
    }
    for (fx::MeshRenderer* r : renderers) {
        // Touches the outline bit alone and keeps the other layers: a mask of 1 becomes 129 when
        // shown and 1 again when hidden.
        r->renderingLayerMask = show ? r->renderingLayerMask | outline::kBit : r->renderingLayerMask & ~outline::kBit;
        fx::Log::Debug("[HintSkill] " + r->node()->name + " renderingLayerMask = " + std::to_string(r->renderingLayerMask) +
                       " (binary: " + Binary(r->renderingLayerMask) + ")");
    }
}
