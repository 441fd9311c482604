#include "game/screens/PanelConfirm.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/data/UserCacheMgr.h"

void PanelConfirm::Start() {
    if (fx::Node* m = loadingMask.get()) m->setActive(false);
    if (IButton* b = btnConfirm.get()) b->AddEvent(IButton::Handler(this, &PanelConfirm::OnConfirm));
    for (IButton* b : {btnCancel.get(), btnClose.get()})
        if (b) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
}

void PanelConfirm::OnConfirm(fx::Node*) {
    if (fx::Node* m = loadingMask.get()) m->setActive(true);
    fx::App* a = app();
    auto quit = [a](bool cloudOk) {
        fx::Log::Info(cloudOk ? "本地+云端全部清空" : "本地已清空，云端删除失败");
        if (a) a->quit();
    };
    UserData* record = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    if (!record) {
        fx::Log::Error("[PanelConfirm] no player data to erase");
        quit(false);
        return;
    }
    record->ClearAllData(quit);
}
