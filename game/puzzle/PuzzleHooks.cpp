#include "game/puzzle/PuzzleHooks.h"

#include "engine/app/App.h"
#include "game/core/AudioMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/AdsMgr.h"

namespace {
// The player record; a test without the loading scene gets one read from the device on first use.
UserData* Record() {
    UserCacheMgr* mgr = UserCacheMgr::Instance ? UserCacheMgr::Instance : UserCacheMgr::Create(fx::App::Get());
    if (!mgr->GetUserData()) mgr->InitSaveLocalData();
    return mgr->GetUserData();
}
}  // namespace

PuzzleHooks PuzzleHooks::Defaults() {
    PuzzleHooks h;
    h.PlayNote = [](const std::string& note) {
        if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(IGameBundle::Notes, note, false);
    };
    h.PlayWrong = [] {
        if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(AudioId::Wrong, false);
    };
    h.Shake = [] {
        if (AdsMgr::Instance) AdsMgr::Instance->Shake();
    };
    h.OpenPanelHard = [] {
        if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelHard, UIID::UINone, {});
    };
    // The player record: saved on the device at once, pushed to the cloud after the merge.
    h.GetLevel = [] {
        const int level = Record()->GetLevel();
        return level < 1 ? 1 : level;
    };
    h.AddLevel = [](int n) { return Record()->AddLevel(n); };
    return h;
}

PuzzleHooks& PuzzleHooks::Get() {
    static PuzzleHooks hooks = Defaults();
    return hooks;
}
