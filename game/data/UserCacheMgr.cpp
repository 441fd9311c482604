/*
 * Makes the player record from the running App and answers the sound switches from it. The
 * switches look the record up at each question, so they can be handed out before it exists.
 */
#include "game/data/UserCacheMgr.h"

#include "engine/log/Log.h"

void UserCacheMgr::InitSaveLocalData() {
    fx::App* a = app();
    if (!a) {
        fx::Log::Error("[UserCacheMgr] not in a running app; the record has no store");
        return;
    }
    // A second call destroys the earlier record, and pointers to it dangle.
    _userData = std::make_unique<UserData>(*a);
    _userData->GetData();
}

namespace {
class RecordSwitches : public ISoundSwitches {
public:
    bool GetSfx() override {
        UserData* d = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
        return d ? d->GetSfx() : true;
    }
    bool GetMusic() override {
        UserData* d = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
        return d ? d->GetMusic() : true;
    }
};
}  // namespace

std::shared_ptr<ISoundSwitches> UserCacheMgr::SoundSwitches() { return std::make_shared<RecordSwitches>(); }
