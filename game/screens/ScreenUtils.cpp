#include "game/screens/ScreenUtils.h"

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

void Show(fx::Node* parent, const char* childPath, bool on) {
    if (parent) Show(parent->find(childPath), on);
}

}  // namespace Screens
