#include "game/data/UserCacheMgr.h"

void UserCacheMgr::InitSaveLocalData() {
    _userData = std::make_unique<UserData>();
    _userData->GetData();
}
