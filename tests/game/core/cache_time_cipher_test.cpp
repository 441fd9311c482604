/*
 * Checks stored values, time formatting and date arithmetic, text encryption and the settings that
 * supply its key. Storage tests open a second app or store on the same folder to see what reached
 * the disk, and clock tests replace the time source with a fixed moment. The encryption calls take
 * a key or, without one, use the key in the shared GameSettings. Clock and settings outlive a
 * test, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../data/PlayerWorld.h"
#include "game/core/GameSettings.h"
#include "game/core/ICacheUtils.h"
#include "game/core/StringEncryption.h"
#include "game/core/TimeUtils.h"

namespace {

using fxtest::LocalTime;

TEST(KeyValueStore, MissingKeysAndDurableWrites) {
    fxtest::TempDir dir;
    fx::AppConfig cfg;
    cfg.dataDir = dir.str();
    {
        fxtest::TestApp t(cfg);
        EXPECT_EQ(ICacheUtils::GetData(t->prefs(), "never"), std::nullopt);
        EXPECT_EQ(ICacheUtils::GetDataInt(t->prefs(), "never"), -1);
        EXPECT_EQ(ICacheUtils::GetDataFloat(t->prefs(), "never"), -1.0f);
        ICacheUtils::SetData(t->prefs(), "empty", "");
        EXPECT_EQ(ICacheUtils::GetData(t->prefs(), "empty"), std::string());
        ICacheUtils::SetData(t->prefs(), "text", "关卡 1");
        ICacheUtils::SetData(t->prefs(), "int", int32_t{-1});
        ICacheUtils::SetData(t->prefs(), "float", 2.5f);
        ICacheUtils::SetData(t->prefs(), "gone", "x");
        // On disk as soon as each call returns: a second store on the same file sees them.
        fx::Prefs other;
        // The first app is still alive, so these values come from writes made during SetData and
        // not from a save at shutdown.
        other.open(dir.str() + "/prefs.json");
        EXPECT_EQ(other.GetString("text"), "关卡 1");
        ICacheUtils::ClearData(t->prefs(), "gone");
        fx::Prefs after;
        after.open(dir.str() + "/prefs.json");
        EXPECT_FALSE(after.HasKey("gone"));
    }
    fxtest::TestApp t(cfg);
    EXPECT_EQ(ICacheUtils::GetData(t->prefs(), "text"), "关卡 1");
    EXPECT_EQ(ICacheUtils::GetDataInt(t->prefs(), "int"), -1);
    EXPECT_EQ(ICacheUtils::GetDataFloat(t->prefs(), "float"), 2.5f);
    EXPECT_EQ(ICacheUtils::GetData(t->prefs(), "gone"), std::nullopt);
}

TEST(TimeUtilsTest, DurationFormats) {
    // 3725 is 1 x 3600 + 2 x 60 + 5. SecondToMinuteStr drops the hour and gives 02:05, while
    // SecondToHours prints minutes and seconds and lets the minutes grow past 59: 6000 / 60 gives
    // 100:00.
    struct Case {
        std::string got, want;
    } cases[] = {
        {TimeUtils::SecondToHourStr(3725), "01:02:05"},   {TimeUtils::SecondToHourStr(0), "00:00:00"},
        {TimeUtils::SecondToHourStr(360000), "100:00:00"}, {TimeUtils::SecondToMinuteStr(3725), "02:05"},
        {TimeUtils::SecondToMinuteStr(59), "00:59"},       {TimeUtils::SecondToHours(65), "01:05"},
        {TimeUtils::SecondToHours(605), "10:05"},          {TimeUtils::SecondToHours(6000), "100:00"},
        {TimeUtils::SecondToHours(9), "00:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TimeUtilsTest, ClockBasedFunctions) {
    const auto now = LocalTime(2025, 3, 10, 9, 7);
    TimeUtils::SetClock([now] { return now; });
    const int64_t secs = TimeUtils::Clock::to_time_t(now);
    EXPECT_EQ(TimeUtils::GetTimeStampMilliSecond(), secs * 1000);
    EXPECT_EQ(TimeUtils::GetTimeBySecond(), secs);
    EXPECT_EQ(TimeUtils::GetTimeBySecond2(), secs);
    EXPECT_EQ(TimeUtils::nowTime(), "2025-03-10 ");
    EXPECT_EQ(TimeUtils::SecondToHourStr2(), "09:07");
    EXPECT_EQ(TimeUtils::FormatTime(TimeUtils::Clock::to_time_t(LocalTime(2024, 12, 31, 23, 5))), "23:05");
    // IsToday compares the UTC date of the timestamp with today's local date.
    std::tm utc{};
    utc.tm_year = 2025 - 1900;
    // tm_mon counts from 0, so 2 is March.
    utc.tm_mon = 2;
    utc.tm_mday = 10;
    utc.tm_hour = 12;
    // timegm reads the fields as UTC; mktime would shift them by the machine's zone.
    const int64_t noonUtc = timegm(&utc);
    EXPECT_TRUE(TimeUtils::IsToday(noonUtc));
    EXPECT_FALSE(TimeUtils::IsToday(noonUtc - 86400));
    // The clock is shared with later tests, which must not stay at 09:07 on this date.
    TimeUtils::SetClock(nullptr);
}

TEST(TimeUtilsTest, LoginDaysCountBothEnds) {
    // Days are counted by calendar date, not by elapsed time: two minutes across midnight make 2.
    EXPECT_EQ(TimeUtils::CalculateLoginDays(LocalTime(2025, 3, 1, 23, 59), LocalTime(2025, 3, 2, 0, 1)), 2);
    const auto t = LocalTime(2025, 3, 1, 8, 0);
    EXPECT_EQ(TimeUtils::CalculateLoginDays(t, t), 1);
    // 2024 is a leap year, so 28 February, 29 February and 1 March make 3.
    EXPECT_EQ(TimeUtils::CalculateLoginDays(LocalTime(2024, 2, 28), LocalTime(2024, 3, 1)), 3);
    try {
        TimeUtils::CalculateLoginDays(LocalTime(2025, 3, 2), LocalTime(2025, 3, 1));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "当前日期不能早于第一次登录日期。");
    }
}

TEST(TimeUtilsTest, DateReading) {
    EXPECT_TRUE(TimeUtils::ParseDate("2024-02-29"));
    EXPECT_TRUE(TimeUtils::ParseDate("2024-02-29 10:00:00"));
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "24-01-01", "2024/01/01", "2024-01-01x", "２０２４-01-01"}) EXPECT_FALSE(TimeUtils::ParseDate(bad)) << bad;
    EXPECT_EQ(TimeUtils::FormatDate({987, 1, 2}), "0987-01-02");
}

// ---- cipher

const std::string kKey = "0123456789abcdef";

TEST(Cipher, RoundTripsAnyTextWithTheUrlSafeAlphabet) {
    const std::string texts[] = {"a", "hello world", "关卡 一 😀", std::string(1000, 'x'), "ÿþ\x01\x7f", "?\?\?\?>>>>~~~~"};
    for (const auto& t : texts) {
        const std::string c = StringEncryption::Encrypt(t, kKey);
        // The result can go into a URL as it is: + and / don't occur and the = padding is left
        // off.
        EXPECT_EQ(c.find_first_of("+/="), std::string::npos) << c;
        EXPECT_EQ(StringEncryption::Decrypt(c, kKey), t);
    }
    EXPECT_EQ(StringEncryption::Encrypt("", kKey), "");
    EXPECT_EQ(StringEncryption::Decrypt("", kKey), "");
    // Known vectors made with the openssl command line (zero vector).
    EXPECT_EQ(StringEncryption::Encrypt("abc", kKey), "HSWCHD4xHuotTdhjOiXBtQ");
    EXPECT_EQ(TextDecryptor::DecryptText("WQyW0lQ96tAeK1+7E53FwA==", kKey), "Hi");
}

TEST(Cipher, DamagedCipherTextGivesEmptyTextAndAWarning) {
    fx::Log::Capture cap;
    const std::string c = StringEncryption::Encrypt("secret progress", kKey);
    std::string damaged = c;
    // The replacement depends on the old character, so the text is sure to change.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const std::string d = StringEncryption::Decrypt(damaged, kKey);
    // A changed block may decrypt to other bytes, so only a difference from the plain text is
    // required.
    EXPECT_NE(d, "secret progress");
    EXPECT_EQ(StringEncryption::Decrypt("abc", kKey), "");
    EXPECT_EQ(StringEncryption::Decrypt("!!!!", kKey), "");
    EXPECT_EQ(StringEncryption::Decrypt(c, "fedcba9876543210"), "");
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "[StringEncryption]"));
    for (const auto& l : cap.lines()) EXPECT_EQ(l.text.find(kKey), std::string::npos);
}

TEST(Cipher, DecryptTextErrorTexts) {
    const std::string ok = TextDecryptor::EncryptText("兑换码 OK", kKey);
    EXPECT_EQ(TextDecryptor::DecryptText(ok, kKey), "兑换码 OK");
    // DecryptText reports failure in its return value: 1 for bad Base64, 2 for a failed
    // decryption, 3 for no usable key.
    EXPECT_EQ(TextDecryptor::DecryptText("not base64!", kKey), "1 error");
    EXPECT_EQ(TextDecryptor::DecryptText("abc", kKey), "1 error");
    // rfind with position 0 tests for a prefix, since more text may follow the number.
    EXPECT_EQ(TextDecryptor::DecryptText("QUJD", kKey).rfind("2 error", 0), 0u);  // 3 bytes: not a block
    EXPECT_EQ(TextDecryptor::DecryptText(ok, "fedcba9876543210").rfind("2 error", 0), 0u);
    // The URL-safe form is not standard Base64.
    const std::string urlSafe = StringEncryption::Encrypt("x", kKey);
    if (urlSafe.find_first_of("-_") != std::string::npos) {
        EXPECT_EQ(TextDecryptor::DecryptText(urlSafe, kKey), "1 error");
    }
    EXPECT_EQ(TextDecryptor::DecryptText(ok, ""), "3 error no valid key setting");
}

TEST(Cipher, Base64IsStrict) {
    std::string out;
    EXPECT_TRUE(cipher::Base64Decode("SGVsbG8=", out));
    EXPECT_EQ(out, "Hello");
    EXPECT_TRUE(cipher::Base64Decode("SGVs\nbG8h", out));
    EXPECT_EQ(out, "Hello!");
    // Refused are missing padding, = before the end, the URL-safe characters, and a single letter,
    // whose 6 bits can't fill a byte.
    for (const char* bad : {"SGVsbG8", "SGV=bG8=", "=GVs", "SGVsbG8-", "S===", "SGVsbG8_"}) EXPECT_FALSE(cipher::Base64Decode(bad, out)) << bad;
    EXPECT_EQ(cipher::Base64Encode("Hello"), "SGVsbG8=");
    // 0xff gives one replacement character and the cut-off sequence e4 b8 gives two, one per byte.
    // The literal is split so that b isn't read as a further hex digit.
    EXPECT_EQ(cipher::ToValidUtf8("a\xff" "b\xe4\xb8"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Settings, TheShippedFileHoldsAValidKeyThatIsNeverLogged) {
    fx::AppConfig cfg;
    cfg.assetRoot = std::string(FLYOUT_SOURCE_DIR) + "/assets";
    fxtest::TestApp t(cfg);
    // Drops settings left by an earlier test, so that Get reads the shipped file.
    GameSettings::Reset();
    fx::Log::Capture cap;
    const GameSettings& s = GameSettings::Get(t.app());
    EXPECT_TRUE(s.HasValidCipherKey());
    EXPECT_EQ(s.leaderboardId.size(), 18u);
    EXPECT_FALSE(s.hostPackage.empty());
    EXPECT_EQ(s.storeUrl.rfind("https://", 0), 0u);
    const std::string c = StringEncryption::Encrypt("progress");
    EXPECT_EQ(StringEncryption::Decrypt(c), "progress");
    EXPECT_EQ(StringEncryption::Decrypt(c, kKey), "");
    EXPECT_FALSE(cap.lines().empty());  // the wrong key's failure is logged...
    for (const auto& l : cap.lines()) EXPECT_EQ(l.text.find(s.cipherKey), std::string::npos);  // ...never the key
    GameSettings::Reset();
}

TEST(Settings, BadFileLogsFieldNamesOnly) {
    fx::Log::Capture cap;
    // The key has 11 characters instead of 16 and hostPackage is a number; Parse logs both and
    // still returns settings.
    const GameSettings s = GameSettings::Parse("{\"cipherKey\":\"tooShortKey\",\"hostPackage\":7}", "settings.json");
    EXPECT_FALSE(s.HasValidCipherKey());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "\"cipherKey\" must be 16"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "\"hostPackage\" is missing or not a text"));
    for (const auto& l : cap.lines()) EXPECT_EQ(l.text.find("tooShortKey"), std::string::npos);
    // Makes the bad settings the shared ones, so the calls without a key argument meet an invalid
    // key: Encrypt gives an empty text instead of throwing.
    GameSettings::Set(s);
    EXPECT_EQ(StringEncryption::Encrypt("x"), "");
    // With a valid key the same input gives 2 error, so the key is checked before the block
    // length.
    EXPECT_EQ(TextDecryptor::DecryptText("QUJD"), "3 error no valid key setting");
    GameSettings::Reset();
}

}  // namespace
