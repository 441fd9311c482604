#pragma once
// The player record's container: every change is written to the device at once; progress,
// stocks and gold are also pushed to the cloud once the start-up sync has finished.
#include <string>

#include "game/data/BaseData.h"
#include "game/data/UserRunData.h"

namespace fx {
class App;
}

class UserData : public BaseData<UserRunData> {
public:
    // The record of `app`: its device store and its random numbers.
    explicit UserData(fx::App& app);
    std::string ZSaveKey() const override { return "UserData"; }
    void ZSaveKey(const std::string&) override {}
    UserRunData CreateData() override;
    void InitData(bool isNew) override;
    bool ShouldUseCloudData(const UserRunData& localData, const UserRunData& cloudData, bool localEmpty) override;
    // A group 0, 1 or 2 (never 3).
    int GetRandomNumber();

    int GetLevel();
    int AddLevel(int val);
    int SetLevel(int val);
    bool GetSfx();
    bool GetMusic();
    bool GetShake();
    void SetSfx(bool val);
    void SetMusic(bool val);
    void SetShake(bool val);
    int GetAbType();
    int GetDayChallenge();
    void SetDayChallenge(int val);
    int GetBomb();
    int GetMagic();
    int GetLight();
    void AddBomb(int val);
    void AddMagic(int val);
    void AddLight(int val);
    int GetEveryDay();
    void AddeveryDay();
    int GetGoldNum();
    void AddGoldNum(int val);
    void SubGoldNum(int val);
    UserRunData& GetRawData();
    void RestoreFromCloud(const UserRunData& cloudData);
    static bool IsSameDay(const TimeUtils::Date& date1, const TimeUtils::Date& date2) { return date1 == date2; }

    static constexpr int kEveryDayCycle = UserRunData::kEveryDayCycle;

private:
    fx::App& app_;
};
