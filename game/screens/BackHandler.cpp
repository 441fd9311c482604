#include "game/screens/BackHandler.h"

#include <climits>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/core/IButton.h"
#include "game/core/UIMgr.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelGame.h"

namespace {

bool IsDialogLayer(OrderLayer l) { return l == OrderLayer::pop || l == OrderLayer::pop2; }

// Pressed as a finger would press it, so that the dialog's own closing (and what follows it,
// such as leaving a lost level) runs.
bool Press(IButton* b) {
    if (!b || !b->node()->activeInHierarchy()) return false;
    b->OnPointerClick(fx::PointerEvent{});
    return true;
}

IButton* ButtonAt(const BaseUI& view, const char* path) {
    fx::Node* n = view.node()->find(path);
    return n ? n->getComponent<IButton>() : nullptr;
}

}  // namespace

void BackHandler::Update() {
    fx::App* a = app();
    if (a && a->input().backRequested) Back();
}

BaseUI* BackHandler::TopDialog() {
    UIMgr* m = UIMgr::Instance;
    if (!m) return nullptr;
    BaseUI* top = nullptr;
    int best = INT_MIN;
    for (const auto& [id, w] : m->uistatck) {
        BaseUI* v = w.get();
        const UIConf* conf = m->GetUIConf(id);
        if (!v || v->isClose || !conf || !IsDialogLayer(conf->zIndex) || !v->node()->activeInHierarchy()) continue;
        const fx::Canvas* c = v->getComponent<fx::Canvas>();
        const int order = c ? c->sortingOrder : static_cast<int>(conf->zIndex);
        if (order > best) {
            best = order;
            top = v;
        }
    }
    return top;
}

bool BackHandler::Back() {
    UIMgr* m = UIMgr::Instance;
    if (!m) return false;
    if (BaseUI* dialog = TopDialog()) {
        // A field being typed into takes Escape as the end of its edit; the dialog stays.
        std::vector<fx::InputField*> fields;
        dialog->node()->getComponentsInChildren<fx::InputField>(fields);
        for (const fx::InputField* f : fields)
            if (f->isFocused()) return false;
        if (Press(ButtonAt(*dialog, "Body/BtnClose")) || Press(ButtonAt(*dialog, "Body/BtnCancel"))) return true;
        // Dialogs without a way out (the hard-level banner) go by themselves.
        fx::Log::Info("[Back] " + UIIDName(dialog->uid) + " has no close button; back ignored");
        return false;
    }
    if (const BaseUI* home = m->GetViewById(UIID::PanelHome); home && !home->isClose) {
        m->OpenView(UIID::PanelConfirm, UIID::PanelHome, UIParams{PanelConfirm::kLeaveGame});
        return true;
    }
    if (PanelGame* game = m->GetView<PanelGame>(UIID::PanelGame); game && !game->isClose) return Press(game->btnSettings.get());
    return false;
}
