/*
 * Forwards the screens' common requests to the UI manager and user cache singletons, testing the
 * instance for null at the call, so a request made without one does nothing or gives null. It also
 * measures the free part of a canvas: FreeBand starts from the safe rectangle, and EachPart feeds
 * it the rectangles of active nodes, which can only shrink the result.
 */
#include "game/screens/ScreenUtils.h"

#include <algorithm>
#include <vector>

#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"

namespace Screens {

UserData* Record() { return UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr; }

void Open(UIID uid, UIID fromId, UIParams list) {
    if (UIMgr::Instance) UIMgr::Instance->OpenView(uid, fromId, std::move(list));
}

void Close(UIID uid) {
    if (UIMgr::Instance) UIMgr::Instance->CloseViewById(uid);
}

void Tip(const std::string& message, UIID fromId) { Open(UIID::PanelTips, fromId, {message}); }

void HideLoadingCover() {
    fx::Node* cover = UIMgr::Instance ? UIMgr::Instance->GetUILoading() : nullptr;
    if (cover && cover->activeSelf()) cover->setActive(false);
}

void Show(fx::Node* node, bool on) {
    if (node) node->setActive(on);
}

// A null result from find is ignored by the node overload, so a missing child needs no check by
// the caller.
void Show(fx::Node* parent, const char* childPath, bool on) {
    if (parent) Show(parent->find(childPath), on);
}

}  // namespace Screens

namespace Screens {
namespace {
// The canvas rectangles of everything active under a group (the group node itself usually spans
// its anchors and draws nothing; a label may reach outside its parent's box).
template <class F>
void EachPart(const fx::Node* panel, const char* path, F&& f) {
    const fx::Node* group = panel->find(path);
    if (!group || !group->activeInHierarchy()) return;
    std::vector<const fx::Node*> todo;
    for (size_t i = 0; i < group->childCount(); ++i) todo.push_back(group->child(i));
    while (!todo.empty()) {
        const fx::Node* c = todo.back();
        todo.pop_back();
        // Skipping here drops the whole subtree, as its children are not pushed. A node without a
        // rectangle is passed over below, but its children are still visited.
        if (!c->activeInHierarchy()) continue;
        if (const auto* rt = c->getComponent<fx::RectTransform>()) f(rt->worldRect());
        for (size_t i = 0; i < c->childCount(); ++i) todo.push_back(c->child(i));
    }
}
}  // namespace

fx::Rect FreeBand(const fx::Node* panel, std::initializer_list<const char*> above, std::initializer_list<const char*> below,
                  std::initializer_list<const char*> side) {
    fx::Rect band{fx::vec2(0.0f), fx::vec2(1.0f)};
    const fx::Canvas* canvas = panel ? fx::Canvas::Of(panel) : nullptr;
    if (!canvas) return band;
    const fx::vec2 size = canvas->size();
    // Keeps the division at the end away from a zero size.
    if (size.x <= 0.0f || size.y <= 0.0f) return band;
    fx::Rect free = canvas->safeRect();
    for (const char* p : above) EachPart(panel, p, [&](const fx::Rect& r) { free.max.y = std::min(free.max.y, r.min.y); });
    for (const char* p : below) EachPart(panel, p, [&](const fx::Rect& r) { free.min.y = std::max(free.min.y, r.max.y); });
    for (const char* p : side)
        EachPart(panel, p, [&](const fx::Rect& r) {
            // The part's centre decides which edge it takes: on a canvas 1000 wide, a part from 0
            // to 120 has centre 60 and moves the left edge to 120. A centre exactly in the middle
            // counts as right.
            if (r.center().x < size.x * 0.5f)
                free.min.x = std::max(free.min.x, r.max.x);
            else
                free.max.x = std::min(free.max.x, r.min.x);
        });
    // Under one canvas unit left, or a negative span where the groups overlap, gives the full
    // viewport instead of an empty or inverted rectangle.
    if (free.max.x - free.min.x < 1.0f || free.max.y - free.min.y < 1.0f) return band;
    return fx::Rect{free.min / size, free.max / size};
}
}  // namespace Screens
