/*
 * Shows a message in a pill, moves the pill clear of other screens' labels and buttons, and closes
 * after showSeconds. Opening and refreshing both go through Show, which sets the text, calls
 * PlaceFree and restarts the close timer. PlaceFree measures from the template's height, kept in
 * homeY_, against the rectangles Occupied collects.
 */
#include "game/screens/PanelToast.h"

#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/IButton.h"

namespace {

constexpr float kStep = 8.0f;  // canvas units between the heights tried

bool Overlap(const fx::Rect& a, const fx::Rect& b) {
    // Strict comparisons: rectangles that only touch at an edge don't overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The labels and buttons the other open screens show, in canvas units.
std::vector<fx::Rect> Occupied(const fx::Node* self) {
    std::vector<fx::Rect> out;
    const fx::Node* root = self->parent();
    if (!root) return out;
    for (size_t i = 0; i < root->childCount(); ++i) {
        const fx::Node* view = root->child(i);
        // The toast's own label must not count as an obstacle, nor should a screen that is about
        // to be destroyed.
        if (view == self || view->destroyPending()) continue;
        for (const fx::Text* t : view->getComponentsInChildren<fx::Text>())
            if (t->enabled() && !t->text.empty())
                if (const auto* r = t->getComponent<fx::RectTransform>()) out.push_back(r->worldRect());
        for (const IButton* b : view->getComponentsInChildren<IButton>())
            if (const auto* r = b->getComponent<fx::RectTransform>()) out.push_back(r->worldRect());
    }
    return out;
}

}  // namespace

void PanelToast::Init(const UIParams& list) { Show(list); }

void PanelToast::RefreshView(UIID, UIID, const Action& callback, const UIParams& list) {
    Show(list);
    callback();
}

void PanelToast::Show(const UIParams& list) {
    message = UIParamText(list, 0).value_or("");
    if (fx::Text* t = messageText.get()) t->text = message;
    PlaceFree();
    // The earlier timer has to go first, or it would close the toast in the middle of the new
    // message.
    app()->timers().kill(close_);
    close_ = app()->timers().after(showSeconds, [this] {
        if (!isClose) CloseUI();
    }, fx::TimeKind::Real, node());
}

void PanelToast::PlaceFree() {
    fx::Text* t = messageText.get();
    fx::Node* pillNode = t ? t->node()->parent() : nullptr;
    auto* pill = pillNode ? pillNode->getComponent<fx::RectTransform>() : nullptr;
    const auto* own = getComponent<fx::RectTransform>();
    if (!pill || !own) return;
    // Stored once, before the pill is first moved. Reading it again on a later message would take
    // a shifted height for the template's.
    if (!homeY_) homeY_ = pill->anchoredPosition.y;
    // Back to the template's height first, since home is measured from here and each offset is
    // added to it.
    pill->anchoredPosition.y = *homeY_;
    const std::vector<fx::Rect> taken = Occupied(node());
    const fx::Rect screen = own->worldRect();
    const fx::Rect home = pill->worldRect();
    // Nearest first, above before below; the template's place when the screen has no room.
    for (float d = 0.0f; d <= screen.size().y; d += kStep)
        for (const float dy : {d, -d}) {
            // With home from 100 to 140 and a label from 130 to 150, the offsets 0, 8, -8 and 16
            // still overlap; -16 gives 84 to 124, which is free.
            const fx::Rect r{home.min + fx::vec2(0.0f, dy), home.max + fx::vec2(0.0f, dy)};
            // A height that would push the pill past the screen's top or bottom edge is passed
            // over.
            if (r.min.y < screen.min.y || r.max.y > screen.max.y) continue;
            bool free = true;
            for (const fx::Rect& o : taken) free = free && !Overlap(r, o);
            if (free) {
                pill->anchoredPosition.y = *homeY_ + dy;
                return;
            }
        }
}

void PanelToast::BeforeClose() { app()->timers().kill(close_); }
