#pragma once
// Owner of the one player record for the life of the application.
#include <memory>

#include "game/core/ISoundSwitches.h"
#include "game/core/Singleton.h"
#include "game/data/UserData.h"

class UserCacheMgr : public StageAllSceneSingletonVisible<UserCacheMgr> {
public:
    static const char* ClassFullName() { return "Core.Utils.UserCacheMgr"; }
    // Creates the record's container and reads the stored record (or makes a new one).
    void InitSaveLocalData();
    UserData* GetUserData() { return _userData.get(); }
    // The switches of the record of the manager alive at each question; both on before the
    // record exists (its constructed values).
    static std::shared_ptr<ISoundSwitches> SoundSwitches();

    std::unique_ptr<UserData> _userData;
};
