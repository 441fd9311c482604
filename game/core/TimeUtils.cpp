/*
 * Supplies the current time, calendar dates and their text forms. Clock readings go through Now,
 * which prefers the function stored by SetClock, so a replaced clock also drives the timestamps
 * and Today. Calendar work runs from a time point through whole seconds and broken-down local time
 * to a Date, which DayNumber turns into a plain day count for subtraction. The formatters that
 * take a length in seconds read no clock.
 */
#include "game/core/TimeUtils.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// The function is a local static, built on first use, so it is ready even when called during
// static initialisation.
std::function<TimeUtils::Clock::time_point()>& ClockFn() {
    static std::function<TimeUtils::Clock::time_point()> fn;
    return fn;
}

std::tm LocalTm(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

int64_t UnixSeconds(TimeUtils::Clock::time_point t) {
    // Floor rounds down before 1970 too: half a second before the epoch is -1, which still falls
    // on 31 December 1969.
    return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

// "{0:D2}": at least two digits, a minus sign in front of negative numbers.
std::string D2(int64_t v) {
    // Padding is done on the absolute value and the sign added last, so -5 gives "-05", not "-5".
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string HourMinute(const std::tm& tm) { return D2(tm.tm_hour) + ":" + D2(tm.tm_min); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}

}  // namespace

TimeUtils::Clock::time_point TimeUtils::Now() { return ClockFn() ? ClockFn()() : Clock::now(); }
void TimeUtils::SetClock(std::function<Clock::time_point()> clock) { ClockFn() = std::move(clock); }

int64_t TimeUtils::GetTimeStampMilliSecond() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}
int64_t TimeUtils::GetTimeBySecond() { return GetTimeStampMilliSecond() / 1000; }
int64_t TimeUtils::GetTimeBySecond2() { return GetTimeStampMilliSecond() / 1000; }

std::string TimeUtils::nowTime() { return FormatDate(Today()) + " "; }

std::string TimeUtils::FormatTime(int64_t unixTimestamp) { return HourMinute(LocalTm(unixTimestamp)); }

std::string TimeUtils::SecondToHourStr2() { return HourMinute(LocalTm(UnixSeconds(Now()))); }

std::string TimeUtils::SecondToHourStr(int64_t seconds) {
    // 3725 seconds give 1 hour and a rest of 125, shown as "01:02:05"; hours are not wrapped at
    // 24.
    const int64_t h = seconds / 3600;
    const int64_t rest = seconds % 3600;
    return D2(h) + ":" + D2(rest / 60) + ":" + D2(rest % 60);
}

std::string TimeUtils::SecondToMinuteStr(int64_t seconds) {
    // Whole hours are dropped: 3725 gives "02:05".
    const int64_t rest = seconds % 3600;
    return D2(rest / 60) + ":" + D2(rest % 60);
}

std::string TimeUtils::SecondToHours(int64_t second_num) {
    // Minutes run on past 59: 3725 gives "62:05", and 599 gives "09:59".
    const int64_t m = second_num / 60;
    const int64_t s = second_num % 60;
    std::string minutes = (second_num < 600 ? "0" : "") + std::to_string(m);
    std::string secs = (s < 10 ? "0" : "") + std::to_string(s);
    return minutes + ":" + secs;
}

bool TimeUtils::IsToday(int64_t timestamp) {
    std::time_t t = static_cast<std::time_t>(timestamp);
    std::tm tm{};
    // gmtime_r returns null when the year does not fit its result, and such a time is not today.
    if (!gmtime_r(&t, &tm)) return false;
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday} == Today();
}

int TimeUtils::CalculateLoginDays(Clock::time_point firstLoginDate, Clock::time_point currentDate) {
    const int64_t first = DayNumber(LocalDate(firstLoginDate));
    const int64_t current = DayNumber(LocalDate(currentDate));
    if (current < first) throw std::invalid_argument("当前日期不能早于第一次登录日期。");
    // Both ends count, so the same date gives 1, and 2024-02-28 to 2024-03-01 gives 3.
    return static_cast<int>(current - first + 1);
}

TimeUtils::Date TimeUtils::LocalDate(Clock::time_point t) {
    const std::tm tm = LocalTm(UnixSeconds(t));
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string TimeUtils::FormatDate(const Date& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::optional<TimeUtils::Date> TimeUtils::ParseDate(const std::string& text) {
    // The length check comes first because the fixed positions up to index 9 are read below.
    if (text.size() < 10) return std::nullopt;
    auto digits = [&](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    Date d;
    if (!digits(0, 4, d.year) || text[4] != '-' || !digits(5, 2, d.month) || text[7] != '-' || !digits(8, 2, d.day)) return std::nullopt;
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    // The month range is tested before DaysIn, which uses the month as an array index.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
    return d;
}

int64_t TimeUtils::DayNumber(const Date& d) {
    // Days from civil (proleptic Gregorian).
    int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March as 0, putting the leap day at the end of the shifted year.
    const int64_t mp = (d.month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}
