#pragma once
// The player record. The member order and names are the stored form (a JSON object).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/RecordJson.h"

struct UserRunData {
    int32_t level = 1;
    bool sfx = true;
    bool music = true;
    bool shake = true;
    int32_t abType = 0;
    int32_t bomb = 0;
    int32_t magic = 0;
    int32_t light = 0;
    int32_t everyDay = 0;
    std::string last_date;
    int32_t goldNum = 0;
    int32_t challengeCount = 0;

    // `everyDay` runs 0 to kEveryDayCycle - 1 and then starts again at 0.
    static constexpr int32_t kEveryDayCycle = 234;

    bool operator==(const UserRunData&) const = default;
};

// A-B test groups.
struct IABType {
    static constexpr int32_t A = 0, B = 1, C = 2, D = 3;
};


template <>
struct RecordJson<UserRunData> {
    // Compact JSON, members in declaration order.
    static std::string Write(const UserRunData& d);
    // Fills `out` (already a freshly constructed record) member by member. False with `error`
    // when the text is not a record (too large, not JSON, not an object). A member of the wrong
    // kind keeps the value `out` had and values outside the 32-bit range are clamped; a daily
    // counter outside its cycle reads as 0; all are reported in `warnings`, naming the member.
    // Unknown members are skipped.
    static bool Read(std::string_view text, UserRunData& out, std::string& error, std::vector<std::string>* warnings = nullptr);
    static constexpr size_t kMaxTextBytes = 1 << 20;
};
