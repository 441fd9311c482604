/*
 * Serves two questions with one dialog. Init picks the question and keeps it in leave_; OnConfirm
 * then either quits at once or erases the player data and quits when the erase reports back.
 * erasing_ is set once and not cleared here, so a second confirm does nothing and cancel stays
 * blocked.
 */
#include "game/screens/PanelConfirm.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/TranslateText.h"
#include "game/data/UserCacheMgr.h"

namespace {
// The label follows later language switches with the text of its question.
void ShowText(fx::Text* t, int32_t id) {
    if (!t) return;
    if (TranslateText* tt = t->getComponent<TranslateText>()) {
        tt->stringID = id;
        tt->Fill();
    } else {
        t->text = Tr(id);
    }
}
}  // namespace

void PanelConfirm::Init(const UIParams& list) {
    const std::optional<int32_t> ask = UIParamInt(list, 0);
    // An absent parameter does not equal kLeaveGame, so it selects the erase question, without the
    // warning below.
    leave_ = ask == kLeaveGame;
    if (ask && !leave_) fx::Log::Warning("[PanelConfirm] unknown question " + std::to_string(*ask) + "; asking to erase the data");
    ShowText(title.get(), leave_ ? TextId::ConfirmQuitTitle : TextId::ClearData);
    ShowText(message.get(), leave_ ? TextId::ConfirmQuitMessage : TextId::ConfirmEraseMessage);
}

void PanelConfirm::Start() {
    if (fx::Node* m = loadingMask.get()) m->setActive(false);
    if (IButton* b = btnConfirm.get()) b->AddEvent(IButton::Handler(this, &PanelConfirm::OnConfirm));
    for (IButton* b : {btnCancel.get(), btnClose.get()})
        if (b) b->AddEvent(IButton::Handler(this, &PanelConfirm::OnCancel));
}

// Once the erase has begun it runs to its end (a back request cannot reach under the mask).
void PanelConfirm::OnCancel(fx::Node*) {
    if (!erasing_) CloseUI();
}

void PanelConfirm::OnConfirm(fx::Node*) {
    fx::App* a = app();
    if (leave_) {
        fx::Log::Info("[PanelConfirm] leaving the game");
        if (a) a->quit();
        return;
    }
    if (erasing_) return;
    erasing_ = true;
    if (fx::Node* m = loadingMask.get()) m->setActive(true);
    // Captures the app pointer and not the panel, so the callback does not depend on the panel
    // still existing when the erase ends.
    auto quit = [a](bool cloudOk) {
        fx::Log::Info(cloudOk ? "本地+云端全部清空" : "本地已清空，云端删除失败");
        if (a) a->quit();
    };
    UserData* record = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    if (!record) {
        fx::Log::Error("[PanelConfirm] no player data to erase");
        // With no record no callback would come, so the quit is called directly.
        quit(false);
        return;
    }
    record->ClearAllData(quit);
}
