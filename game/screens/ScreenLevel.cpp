/*
 * Reads the level afresh from the challenge constants or the player record on every call; nothing
 * is cached here.
 */
#include "game/screens/ScreenLevel.h"

#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"

int ScreenLevel::Player() {
    UserCacheMgr* mgr = UserCacheMgr::Instance;
    UserData* record = mgr ? mgr->GetUserData() : nullptr;
    return record ? record->GetLevel() : 1;
}

int ScreenLevel::Current() { return Constants::IsDayChallenge ? Constants::ChallengeLevel : Player(); }
