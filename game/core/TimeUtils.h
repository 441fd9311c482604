#pragma once
// Date and time helpers. "Local" is the device's time zone; Unix times count from
// 1970-01-01 00:00 UTC. The clock can be replaced in tests.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TimeUtils {
public:
    using Clock = std::chrono::system_clock;

    struct Date {
        int year = 1970, month = 1, day = 1;
        bool operator==(const Date& o) const { return year == o.year && month == o.month && day == o.day; }
    };

    static Clock::time_point Now();
    // Replaces the clock (tests); an empty function restores the device clock.
    static void SetClock(std::function<Clock::time_point()> clock);

    static int64_t GetTimeStampMilliSecond();
    static int64_t GetTimeBySecond();
    static int64_t GetTimeBySecond2();
    // Today's local date as "yyyy-MM-dd " (one trailing blank).
    static std::string nowTime();
    // A Unix time in seconds as local "HH:mm".
    static std::string FormatTime(int64_t unixTimestamp);
    static std::string SecondToHourStr2();
    static std::string SecondToHourStr(int64_t seconds);
    static std::string SecondToMinuteStr(int64_t seconds);
    static std::string SecondToHours(int64_t second_num);
    // The UTC date of a Unix time in seconds equals today's local date.
    static bool IsToday(int64_t timestamp);
    // Calendar days from the first date to the current one, both counted; throws
    // std::invalid_argument when the current date is earlier.
    static int CalculateLoginDays(Clock::time_point firstLoginDate, Clock::time_point currentDate);

    static Date LocalDate(Clock::time_point t);
    static Date Today() { return LocalDate(Now()); }
    // "yyyy-MM-dd".
    static std::string FormatDate(const Date& d);
    // Reads "yyyy-MM-dd", optionally followed by a time of day after a blank or 'T'; nothing when
    // the text is not a real calendar date.
    static std::optional<Date> ParseDate(const std::string& text);
    // Days since 1970-01-01 of a calendar date.
    static int64_t DayNumber(const Date& d);
};
