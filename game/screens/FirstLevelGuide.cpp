#include "game/screens/FirstLevelGuide.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextFit.h"
#include "game/core/ICacheUtils.h"
#include "game/core/Texts.h"
#include "game/data/Constants.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/screens/ScreenLevel.h"

namespace {

// Canvas units.
constexpr fx::vec2 kHandSize{104.0f, 104.0f};
constexpr fx::vec2 kHandTip{0.36f, 0.95f};  // where the fingertip lies on the picture (y up)
constexpr fx::vec2 kLineSize{600.0f, 80.0f};
constexpr float kBandMargin = 8.0f;
constexpr float kFontSize = 36.0f;

fx::Node* UiNode(fx::Node* parent, const char* name) {
    fx::Node* n = parent->scene()->createNode(name, parent);
    n->layer = parent->layer;
    auto* rt = n->addComponent<fx::RectTransform>();
    rt->anchorMin = rt->anchorMax = fx::vec2(0.0f);
    rt->pivot = fx::vec2(0.0f);
    return n;
}

// A bubble with one line: a rounded panel-cream card behind a label that shrinks to fit.
fx::Node* Bubble(fx::Node* parent, const char* name, fx::Weak<fx::Text>& text) {
    fx::Node* n = UiNode(parent, name);
    n->getComponent<fx::RectTransform>()->sizeDelta = kLineSize;
    auto* back = n->addComponent<fx::Image>();
    back->raycastTarget = false;
    back->color = fx::vec4(0xFF / 255.0f, 0xF6 / 255.0f, 0xE6 / 255.0f, 0.94f);
    back->cornerRadius = kLineSize.y * 0.5f;
    fx::Node* label = UiNode(n, (std::string(name) + "Text").c_str());
    auto* rt = label->getComponent<fx::RectTransform>();
    rt->anchorMax = fx::vec2(1.0f);
    rt->sizeDelta = fx::vec2(-36.0f, -12.0f);
    rt->anchoredPosition = fx::vec2(18.0f, 6.0f);
    auto* t = label->addComponent<fx::Text>();
    t->fontSize = kFontSize;
    t->color = fx::vec4(0x6B / 255.0f, 0x4A / 255.0f, 0x2A / 255.0f, 1.0f);
    label->addComponent<fx::TextFit>()->minFontSize = kFontSize * 0.6f;
    text = t;
    n->setActive(false);
    return n;
}

// Puts a node's lower-left corner at a canvas point (its parent is the screen's root).
void PlaceAt(fx::Node* n, fx::vec2 canvasMin) {
    auto* rt = n->getComponent<fx::RectTransform>();
    rt->anchoredPosition = canvasMin - rt->parentRect().min;
}

// Moves a rectangle of `size` with its corner at `min` inside `band`, as far as it fits.
fx::vec2 Clamp(fx::vec2 min, fx::vec2 size, const fx::Rect& band) {
    const fx::vec2 lo = band.min + kBandMargin, hi = band.max - kBandMargin - size;
    return fx::vec2(hi.x < lo.x ? (band.min.x + band.max.x - size.x) * 0.5f : std::clamp(min.x, lo.x, hi.x),
                    hi.y < lo.y ? (band.min.y + band.max.y - size.y) * 0.5f : std::clamp(min.y, lo.y, hi.y));
}

// A line's corner at the foot of the band, centred, just above the aid buttons.
fx::vec2 FootOf(const fx::Rect& band) {
    return Clamp(fx::vec2((band.min.x + band.max.x - kLineSize.x) * 0.5f, band.min.y + kBandMargin), kLineSize, band);
}

}  // namespace

bool FirstLevelGuide::WantsHand(int level, int recordLevel) const {
    return !Constants::IsDayChallenge && level == 1 && recordLevel <= 1 && !Marked(kTapMark);
}

void FirstLevelGuide::Start() {
    Build();
    Subscribe(CubeGameManager::Instance);
}

void FirstLevelGuide::OnDestroy() { Unsubscribe(); }

void FirstLevelGuide::Build() {
    fx::Node* root = node();
    fx::Node* hand = UiNode(root, "GuideHand");
    hand->getComponent<fx::RectTransform>()->sizeDelta = kHandSize;
    auto* img = hand->addComponent<fx::Image>();
    img->raycastTarget = false;  // taps go through to the cube under it
    img->setSprite(kHandSprite);
    hand->setActive(false);
    hand_ = hand;
    handLine_ = Bubble(root, "GuideLine", handText_);
    bumpLine_ = Bubble(root, "BumpLine", bumpText_);
    OnRefreshLanguage();
}

void FirstLevelGuide::OnRefreshLanguage() {
    if (fx::Text* t = handText_.get()) t->text = Tr(TextId::GuideTap);
    if (fx::Text* t = bumpText_.get()) t->text = Tr(TextId::GuideBump);
}

void FirstLevelGuide::Subscribe(CubeGameManager* m) {
    if (!m || subscribedTo_.get() == m) return;
    Unsubscribe();
    fx::Weak<FirstLevelGuide> self(this);
    subs_[0] = m->OnTapCleared.Subscribe([self] {
        if (FirstLevelGuide* g = self.get()) g->OnTap(false);
    });
    subs_[1] = m->OnTapBlocked.Subscribe([self] {
        if (FirstLevelGuide* g = self.get()) g->OnTap(true);
    });
    subscribedTo_ = m;
}

void FirstLevelGuide::Unsubscribe() {
    if (CubeGameManager* m = subscribedTo_.get()) {
        m->OnTapCleared.Unsubscribe(subs_[0]);
        m->OnTapBlocked.Unsubscribe(subs_[1]);
    }
    subscribedTo_ = nullptr;
}

bool FirstLevelGuide::Marked(const char* key) const {
    fx::App* a = app();
    return a && ICacheUtils::GetData(a->prefs(), key).value_or("") == "1";
}

void FirstLevelGuide::Mark(const char* key) {
    if (fx::App* a = app()) ICacheUtils::SetData(a->prefs(), key, "1");
}

void FirstLevelGuide::OnLevelStarted() {
    decided_ = false;
    handWanted_ = false;
    target_ = nullptr;
    bumpLeft_ = 0.0f;
    HideHand();
    if (fx::Node* b = bumpLine_.get()) b->setActive(false);
}

void FirstLevelGuide::HideHand() {
    if (fx::Node* h = hand_.get()) h->setActive(false);
    if (fx::Node* l = handLine_.get()) l->setActive(false);
}

bool FirstLevelGuide::HandShown() const {
    const fx::Node* h = hand_.get();
    return h && h->activeSelf();
}

bool FirstLevelGuide::BumpLineShown() const {
    const fx::Node* b = bumpLine_.get();
    return b && b->activeSelf();
}

void FirstLevelGuide::OnTap(bool blocked) {
    if (handWanted_) {
        // Stored at once: a restart or a later start never brings the hand back.
        Mark(kTapMark);
        handWanted_ = false;
        target_ = nullptr;
        HideHand();
    }
    if (fx::Node* b = bumpLine_.get(); b && b->activeSelf()) {
        b->setActive(false);
        bumpLeft_ = 0.0f;
    }
    // Only for a player who met the hand: one who played before it existed knows the bump.
    if (blocked && Marked(kTapMark) && !Marked(kBumpMark)) {
        Mark(kBumpMark);
        bumpLeft_ = kBumpLineSeconds;
    }
}

Cube* FirstLevelGuide::Target(CubeGameManager& m) {
    Cube* current = target_.get();
    if (current && m.IsInPlay(current) && m.IsCubeVisibleFromCamera(current->node())) return current;
    // The free cubes the camera sees come first.
    const std::vector<Cube*> free = m.GetCubesNotBlocked();
    Cube* pick = nullptr;
    for (Cube* c : free)
        if (c && m.IsCubeVisibleFromCamera(c->node())) {
            pick = c;
            break;
        }
    if (!pick && current && m.IsInPlay(current)) pick = current;  // turned away: keep pointing where it went
    if (!pick && !free.empty()) pick = free.front();
    target_ = pick;
    return pick;
}

void FirstLevelGuide::PlaceHand(CubeGameManager& m, const fx::Rect& band) {
    fx::Node* hand = hand_.get();
    fx::Node* line = handLine_.get();
    const fx::Canvas* canvas = fx::Canvas::Of(node());
    fx::Camera* cam = m.sceneCamera.get();
    Cube* cube = Target(m);
    if (!hand || !line || !canvas || !cam || !cube) {
        HideHand();
        return;
    }
    // The fingertip on the cube's centre, the hand below it; both stay in the free band.
    const fx::vec2 tip = canvas->screenToCanvas(fx::vec2(cam->WorldToScreenPoint(cube->node()->position())));
    const fx::vec2 handMin = Clamp(tip - kHandTip * kHandSize, kHandSize, band);
    PlaceAt(hand, handMin);
    // The line at the foot of the band, where it covers the least of the cluster.
    PlaceAt(line, FootOf(band));
    hand->setActive(true);
    line->setActive(true);
}

void FirstLevelGuide::PlaceBumpLine(const fx::Rect& band) {
    fx::Node* line = bumpLine_.get();
    if (!line) return;
    PlaceAt(line, FootOf(band));
    line->setActive(true);
}

void FirstLevelGuide::LateUpdate() {
    CubeGameManager* m = CubeGameManager::Instance;
    Subscribe(m);
    const fx::Canvas* canvas = fx::Canvas::Of(node());
    if (!m || !canvas) {
        HideHand();
        return;
    }
    const fx::Rect view = m->ViewBand();
    const fx::Rect band{view.min * canvas->size(), view.max * canvas->size()};
    // Decided once the level is on show: the level loaded, not the one the record names.
    if (!decided_ && m->IsLevelReady()) {
        handWanted_ = WantsHand(m->LoadingLevel(), ScreenLevel::Player());
        decided_ = true;
    }
    if (handWanted_ && m->IsLevelReady()) PlaceHand(*m, band);
    else HideHand();
    if (bumpLeft_ > 0.0f) {
        bumpLeft_ -= app()->time().deltaTime;
        if (bumpLeft_ > 0.0f) PlaceBumpLine(band);
        else if (fx::Node* b = bumpLine_.get()) b->setActive(false);
    }
}
