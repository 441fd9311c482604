/*
 * Holds the player's progress, stocks, gold and settings. Getters load the record on first use
 * through GetData; setters change it in memory and save it at once. The settings and the daily
 * reset use SaveData(false), so they reach the cloud only when a later SaveData(true) uploads the
 * whole record.
 */
#include "game/data/UserData.h"

#include <limits>

#include "engine/app/App.h"
#include "engine/log/LogText.h"
#include "game/core/EventMgr.h"

namespace {
// Sums that would leave 32 bits stop at the edge instead of wrapping.
int32_t Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

// The store and the App are both held by reference, so the App must outlive the record.
UserData::UserData(fx::App& app) : BaseData(app.prefs()), app_(app) {}

int UserData::GetRandomNumber() { return app_.random().range(0, 3); }

UserRunData UserData::CreateData() {
    UserRunData d;
    d.abType = GetRandomNumber();
    return d;
}

// Called by GetData once data is set, and again when a cloud copy replaces it, so a copy last
// saved on another day has its daily count reset too.
void UserData::InitData(bool isNew) {
    BaseData::InitData(isNew);
    UserRunData& d = *data;
    const TimeUtils::Date today = TimeUtils::Today();
    if (d.last_date.empty()) {
        d.last_date = TimeUtils::FormatDate(today);
        SaveData(false);
        return;
    }
    const std::optional<TimeUtils::Date> last = TimeUtils::ParseDate(d.last_date);
    if (!last) fx::Log::Warning("[UserData] last_date \"" + fx::LogSafeText(d.last_date, 40) + "\" is not a date; treated as a new day");
    else if (IsSameDay(*last, today)) return;
    // A date other than today counts as a new day, even a later one, as after the clock was set
    // back.
    d.challengeCount = 0;
    d.last_date = TimeUtils::FormatDate(today);
    SaveData(false);
}

bool UserData::ShouldUseCloudData(const UserRunData& localData, const UserRunData& cloudData, bool localEmpty) {
    // Equal levels keep the local copy, even if the cloud one holds more gold.
    return localEmpty || localData.level < cloudData.level;
}

int UserData::GetLevel() { return GetData().level; }
int UserData::AddLevel(int val) {
    // Added at 64 bits so that Saturate sees the true sum: 2147483647 plus 1 stays 2147483647.
    GetData().level = Saturate(static_cast<int64_t>(GetData().level) + val);
    SaveData(true);
    return data->level;
}
int UserData::SetLevel(int val) {
    GetData().level = val;
    SaveData(true);
    return data->level;
}
bool UserData::GetSfx() { return GetData().sfx; }
bool UserData::GetMusic() { return GetData().music; }
bool UserData::GetShake() { return GetData().shake; }
void UserData::SetSfx(bool val) {
    GetData().sfx = val;
    SaveData(false);
}
void UserData::SetMusic(bool val) {
    GetData().music = val;
    SaveData(false);
}
void UserData::SetShake(bool val) {
    GetData().shake = val;
    SaveData(false);
}
int UserData::GetAbType() { return GetData().abType; }
int UserData::GetDayChallenge() { return GetData().challengeCount; }
void UserData::SetDayChallenge(int val) {
    GetData().challengeCount = val;
    SaveData(true);
}
int UserData::GetBomb() { return GetData().bomb; }
int UserData::GetMagic() { return GetData().magic; }
int UserData::GetLight() { return GetData().light; }
void UserData::AddBomb(int val) {
    GetData().bomb = Saturate(static_cast<int64_t>(GetData().bomb) + val);
    SaveData(true);
}
void UserData::AddMagic(int val) {
    GetData().magic = Saturate(static_cast<int64_t>(GetData().magic) + val);
    SaveData(true);
}
void UserData::AddLight(int val) {
    GetData().light = Saturate(static_cast<int64_t>(GetData().light) + val);
    SaveData(true);
}
int UserData::GetEveryDay() { return GetData().everyDay; }
void UserData::AddeveryDay() {
    UserRunData& d = GetData();
    const int64_t next = static_cast<int64_t>(d.everyDay) + 1;
    // The counter runs from 0 to kEveryDayCycle - 1; the step after the last value goes back to 0.
    d.everyDay = next >= kEveryDayCycle ? 0 : static_cast<int32_t>(next);
    d.last_date = TimeUtils::FormatDate(TimeUtils::Today());
    SaveData(true);
}
int UserData::GetGoldNum() { return GetData().goldNum; }
void UserData::AddGoldNum(int val) {
    GetData().goldNum = Saturate(static_cast<int64_t>(GetData().goldNum) + val);
    // Sent after the total has changed, so a listener that reads the gold sees the new amount.
    if (EventMgr::Instance) EventMgr::Instance->DispatchEvent(EventName::RefreshGold, {true, static_cast<int32_t>(val)});
    SaveData(true);  // gold reaches the cloud like the stocks, not only with the next level
}
void UserData::SubGoldNum(int val) {
    const int64_t left = static_cast<int64_t>(GetData().goldNum) - val;
    // Gold stops at zero: taking 50 from 30 leaves 0, while the event still carries 50.
    data->goldNum = left >= 0 ? Saturate(left) : 0;
    if (EventMgr::Instance) EventMgr::Instance->DispatchEvent(EventName::RefreshGold, {false, static_cast<int32_t>(val)});
    SaveData(true);
}
// This is the live record: a change made through the reference is stored only by the next
// SaveData.
UserRunData& UserData::GetRawData() { return GetData(); }
void UserData::RestoreFromCloud(const UserRunData& cloudData) {
    UserRunData& d = GetData();
    // The device keeps its own abType here, whereas the start-up merge takes over the cloud's.
    const int32_t ab = d.abType;
    d = cloudData;
    d.abType = ab;
    SaveData(true);
}
