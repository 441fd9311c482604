/*
 * Pins down how the player record is created, loaded, repaired, changed and saved. Most tests put
 * a text under the "UserData" key of the app's preferences, build a UserData on that app and
 * compare three things: the values it returns, the warnings or errors it logs, and the text that
 * ends up on disk. The record reader is also called directly where the cloud copy must follow the
 * same rules. PlayerWorld fixes the clock at noon on 2025-03-10, so day changes and the backup
 * keys with a time in them can be predicted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"

namespace {

using fxtest::LocalTime;
using fxtest::PlayerWorld;

// The full text of a fresh record, with its member order and without blanks, because the tests
// compare it character by character. Only the group and the date vary.
std::string NewPlayerText(int ab, const std::string& date) {
    return "{\"level\":1,\"sfx\":true,\"music\":true,\"shake\":true,\"abType\":" + std::to_string(ab) +
           ",\"bomb\":0,\"magic\":0,\"light\":0,\"everyDay\":0,\"last_date\":\"" + date + "\",\"goldNum\":0,\"challengeCount\":0}";
}

TEST(PlayerRecord, FirstStartStoresTheExactNewRecordBeforeTheSync) {
    PlayerWorld w;
    UserCacheMgr::Create(w.app())->InitSaveLocalData();
    UserData* u = UserCacheMgr::Instance->GetUserData();
    // The group is drawn at random, so it is read back from the record, checked against its range
    // and then used to build the expected text.
    const int ab = u->GetAbType();
    EXPECT_GE(ab, 0);
    EXPECT_LE(ab, 2);
    // Read from the file on disk and not from the running app, so this proves that the record was
    // saved and not just held in memory.
    EXPECT_EQ(w.stored(), NewPlayerText(ab, "2025-03-10"));
    EXPECT_FALSE(u->CloudSyncDone());
    EXPECT_EQ(w.host.calls.size(), 0u);  // nothing went to the cloud
}

TEST(PlayerRecord, GroupsAreDrawnFromZeroToTwo) {
    PlayerWorld w(false);
    UserData u(w.app());
    // The fourth slot catches a draw that is one too high. With even odds, 300 draws miss a given
    // group with a chance of (2/3)^300, which is as good as never.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i) ++seen[u.GetRandomNumber()];
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(seen[3], 0);
}

struct RolloverCase {
    const char* name;
    std::string lastDate;
    // True where the stored date is not today: the challenge count is then reset, today's date is
    // stamped and the record is saved.
    bool expectWrite;
    bool expectWarning;
};

TEST(PlayerRecord, DayRolloverAtLoad) {
    // The last two dates fail in different ways: one has the wrong layout, the other has the right
    // layout but names a day that does not exist. Both are handled as a new day, with a warning.
    const RolloverCase cases[] = {
        {"yesterday", "2025-03-09", true, false},
        {"today", "2025-03-10", false, false},
        {"unreadable", "03/09/2025", true, true},
        {"impossible date", "2025-02-30", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w(false);
        // The values differ from those of a new player, so a rollover that reset more than the
        // challenge count would be noticed.
        const std::string before = "{\"level\":9,\"sfx\":false,\"music\":true,\"shake\":true,\"abType\":2,\"bomb\":3,\"magic\":1,\"light\":4,"
                                   "\"everyDay\":17,\"last_date\":\"" + c.lastDate + "\",\"goldNum\":55,\"challengeCount\":1}";
        w.app().prefs().SetString("UserData", before);
        fx::Log::Capture cap;
        UserData u(w.app());
        const UserRunData& d = u.GetData();
        if (c.expectWrite) {
            EXPECT_EQ(d.challengeCount, 0);
            EXPECT_EQ(d.last_date, "2025-03-10");
            EXPECT_NE(w.stored(), before);
        } else {
            EXPECT_EQ(d.challengeCount, 1);
            // On the same day loading must not write at all, so the stored text stays the same to
            // the last character.
            EXPECT_EQ(w.stored(), before);
        }
        EXPECT_EQ(d.everyDay, 17);
        EXPECT_EQ(d.goldNum, 55);
        EXPECT_EQ(d.abType, 2);
        EXPECT_EQ(d.bomb, 3);
        EXPECT_FALSE(d.sfx);
        EXPECT_EQ(cap.contains(fx::LogLevel::Warning, "last_date"), c.expectWarning);
        EXPECT_TRUE(w.host.calls.empty());  // the rollover never pushes
    }
}

TEST(PlayerRecord, EveryDayWrapsAfter233AndStampsToday) {
    PlayerWorld w(false);
    UserData u(w.app());
    // GetData hands out the live record, so a test can set up a state directly, without a save or
    // an event.
    u.GetData().everyDay = 232;
    u.GetData().last_date = "2025-01-01";
    // The first call goes from 232 to 233, the highest value. The second would reach 234 and
    // starts again at 0.
    u.AddeveryDay();
    EXPECT_EQ(u.GetEveryDay(), 233);
    u.AddeveryDay();
    EXPECT_EQ(u.GetEveryDay(), 0);
    EXPECT_EQ(u.GetRawData().last_date, "2025-03-10");
    EXPECT_NE(w.stored().find("\"everyDay\":0"), std::string::npos);
}

TEST(PlayerRecord, GoldClipsAtZeroAndRaisesItsEventBeforeSaving) {
    PlayerWorld w(false);
    UserData u(w.app());
    u.GetData();
    std::vector<std::pair<bool, int>> events;
    std::vector<std::string> storedAtEvent;
    EventMgr::Instance->AddEventListener(EventName::RefreshGold, EventListenerDelegate([&](UEvent& e) {
        // The first parameter tells a gain (true) from a spend (false), the second is the amount.
        events.emplace_back(e.param(0).asBool(), e.param(1).asInt());
        // Reads the store while the event is being handled, to show what a listener would find
        // there.
        storedAtEvent.push_back(w.app().prefs().GetString("UserData"));
    }));
    u.AddGoldNum(30);
    EXPECT_EQ(u.GetGoldNum(), 30);
    u.SubGoldNum(100);
    EXPECT_EQ(u.GetGoldNum(), 0);
    // The spend reports the 100 that was asked for, although only 30 were there to take. Listeners
    // that need the real change must read the balance.
    EXPECT_EQ(events, (std::vector<std::pair<bool, int>>{{true, 30}, {false, 100}}));
    EXPECT_NE(storedAtEvent[0].find("\"goldNum\":0"), std::string::npos);  // not yet saved when raised
    EXPECT_NE(w.stored().find("\"goldNum\":0"), std::string::npos);

    // Boosters follow another rule than gold: their count may go below zero.
    u.AddBomb(-1);
    EXPECT_EQ(u.GetBomb(), -1);
    u.GetData().goldNum = 2147483600;
    // 2147483600 + 1000 passes the largest 32-bit value, 2147483647, so the sum stops there.
    u.AddGoldNum(1000);  // saturates instead of wrapping
    EXPECT_EQ(u.GetGoldNum(), 2147483647);
}

TEST(PlayerRecord, MergeRule) {
    PlayerWorld w(false);
    UserData u(w.app());
    UserRunData local, cloud;
    struct Case {
        int localLevel, cloudLevel;
        bool localEmpty, adopt;
    } cases[] = {{9, 2, true, true}, {5, 5, false, false}, {5, 6, false, true}, {7, 6, false, false}};
    for (const auto& c : cases) {
        local.level = c.localLevel;
        cloud.level = c.cloudLevel;
        EXPECT_EQ(u.ShouldUseCloudData(local, cloud, c.localEmpty), c.adopt) << c.localLevel << " vs " << c.cloudLevel;
    }
}

TEST(PlayerRecord, RestoreFromCloudKeepsTheLocalGroup) {
    PlayerWorld w(false);
    UserData u(w.app());
    u.GetData().abType = 2;
    UserRunData cloud;
    cloud.abType = 1;
    cloud.level = 40;
    cloud.goldNum = 7;
    u.RestoreFromCloud(cloud);
    // The group belongs to the device: it stays 2 although the cloud copy says 1, while level and
    // gold are taken over.
    EXPECT_EQ(u.GetAbType(), 2);
    EXPECT_EQ(u.GetLevel(), 40);
    EXPECT_EQ(u.GetGoldNum(), 7);
}

TEST(PlayerRecord, UnreadableStoredTextIsKeptUnderABackupKey) {
    // No JSON at all, an array, a bare string, and a record that was cut off. In each case the
    // text as a whole gives no record, so nothing can be kept member by member.
    const std::string bad[] = {"not json {", "[1,2,3]", "\"level\"", "{\"level\":40"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        PlayerWorld w(false);
        w.app().prefs().SetString("UserData", text);
        fx::Log::Capture cap;
        UserData u(w.app());
        EXPECT_EQ(u.GetLevel(), 1);
        EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "UserData"));
        const fx::Prefs p = w.prefsStore();
        // The key ends in the current time in seconds. The test clock stands still, so the test
        // computes the same key as the code did.
        const std::string backupKey = "UserData.unreadable-" + std::to_string(TimeUtils::GetTimeBySecond());
        EXPECT_EQ(p.GetString(backupKey, "<missing>"), text);
        // The main key now holds a new record, so the unreadable text lives on only under the
        // backup key.
        EXPECT_NE(p.GetString("UserData"), text);
        EXPECT_TRUE(cap.contains(backupKey));
    }
}

TEST(PlayerRecord, AMemberOfTheWrongKindCostsOnlyThatMember) {
    // The values are chosen to differ from a new player's, so a member that fell back can be told
    // from one that was kept. The date is today's, which keeps the day rollover out of the
    // picture.
    UserRunData played;
    played.level = 40;
    played.sfx = played.music = played.shake = false;
    played.abType = 2;
    played.bomb = 3;
    played.magic = 4;
    played.light = 5;
    played.everyDay = 6;
    played.last_date = "2025-03-10";
    played.goldNum = 500;
    played.challengeCount = 1;
    const std::string text = RecordJson<UserRunData>::Write(played);
    struct Case {
        const char* good;
        const char* bad;
        const char* member;
        // Applies to the expected record the one change that the damaged member should cause.
        void (*newPlayerValue)(UserRunData&);
    } cases[] = {
        {"\"sfx\":false", "\"sfx\":1", "sfx", [](UserRunData& d) { d.sfx = true; }},
        {"\"level\":40", "\"level\":\"ten\"", "level", [](UserRunData& d) { d.level = 1; }},
        {"\"bomb\":3", "\"bomb\":null", "bomb", [](UserRunData& d) { d.bomb = 0; }},
        {"\"goldNum\":500", "\"goldNum\":[500]", "goldNum", [](UserRunData& d) { d.goldNum = 0; }},
        // An empty date is stamped with today at once.
        {"\"last_date\":\"2025-03-10\"", "\"last_date\":5", "last_date", [](UserRunData&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        std::string damaged = text;
        // Guards the replace below, which would throw if the writer's text no longer contained the
        // fragment.
        ASSERT_NE(damaged.find(c.good), std::string::npos);
        damaged.replace(damaged.find(c.good), std::string(c.good).size(), c.bad);
        PlayerWorld w(false);
        w.app().prefs().SetString("UserData", damaged);
        fx::Log::Capture cap;
        UserData u(w.app());
        UserRunData expected = played;
        c.newPlayerValue(expected);
        // Comparing the whole record shows that the other members were untouched. In the date case
        // the challenge count stays 1 too, so an empty date is stamped but does not count as a new
        // day.
        EXPECT_EQ(u.GetRawData(), expected);
        EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, std::string("member ") + c.member));
        // A single bad member is a warning. The error level is for a text that cannot be used as a
        // record.
        EXPECT_FALSE(cap.contains(fx::LogLevel::Error, "UserData"));
        // The next save drops the unread member, so the text as it was is kept aside first.
        const std::string backupKey = "UserData.partial-" + std::to_string(TimeUtils::GetTimeBySecond());
        u.AddGoldNum(1);
        const fx::Prefs p = w.prefsStore();
        // Exactly two entries: the saved record and the copy of the damaged text.
        EXPECT_EQ(p.size(), 2u);
        EXPECT_EQ(p.GetString(backupKey, "<missing>"), damaged);
        EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, backupKey));
    }
}

TEST(PlayerRecord, AWholeRecordKeepsNoPartialCopy) {
    PlayerWorld w(false);
    // Most members are missing here, but none has the wrong kind. Missing members take their
    // defaults and nothing is lost, so no copy is made.
    w.app().prefs().SetString("UserData", "{\"level\":7,\"last_date\":\"2025-03-10\"}");
    UserData u(w.app());
    u.AddGoldNum(1);
    EXPECT_EQ(u.GetLevel(), 7);
    EXPECT_EQ(w.prefsStore().size(), 1u);
}

TEST(PlayerRecord, AStoredEntryThatIsNotATextIsKeptWithItsKind) {
    PlayerWorld w(false);
    // The key exists but holds a number, so reading it as text would not show what was there.
    w.app().prefs().SetInt("UserData", 42);
    fx::Log::Capture cap;
    UserData u(w.app());
    EXPECT_EQ(u.GetLevel(), 1);
    u.AddGoldNum(1);
    const fx::Prefs p = w.prefsStore();
    const std::string backupKey = "UserData.unreadable-" + std::to_string(TimeUtils::GetTimeBySecond());
    // The backup keeps the entry as a number and not as the text "42", while the main key becomes
    // a text with the next save.
    EXPECT_EQ(p.GetInt(backupKey, -1), 42);
    EXPECT_TRUE(p.IsString("UserData"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, backupKey));
}

TEST(PlayerRecord, ALevelBelowOneReadsAsOne) {
    // The last case is not below zero: 0.5 loses its fraction, becomes 0 and is then raised to 1
    // like the others.
    for (const char* level : {"0", "-5", "-2147483648", "0.5"}) {
        SCOPED_TRACE(level);
        const std::string text = std::string("{\"level\":") + level + ",\"last_date\":\"2025-03-10\"}";
        UserRunData rec;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(RecordJson<UserRunData>::Read(text, rec, error, &warnings));  // the cloud copy's reader too
        EXPECT_EQ(rec.level, 1);
        PlayerWorld w(false);
        w.app().prefs().SetString("UserData", text);
        fx::Log::Capture cap;
        UserData u(w.app());
        EXPECT_EQ(u.GetLevel(), 1);
        EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "below 1"));
    }
}

TEST(PlayerRecord, DeepNestingIsRefusedAndKeptNotWalked) {
    // A member nested far deeper than any record: refused before it becomes a value, kept aside.
    struct Case {
        const char* name;
        std::string text;
    };
    // Arrays, objects and an array that never closes, so that the depth limit is shown to work for
    // both kinds of nesting and before the end of the text is reached.
    const Case cases[] = {
        {"array member", "{\"level\":" + std::string(90000, '[') + std::string(90000, ']') + "}"},
        {"object member", "{\"goldNum\":" + [] {
             std::string t;
             for (int i = 0; i < 30000; ++i) t += "{\"a\":";
             return t + "1" + std::string(30000, '}');
         }() + "}"},
        {"unclosed", "{\"sfx\":" + std::string(90000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserRunData rec;
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(RecordJson<UserRunData>::Read(c.text, rec, error, &warnings));
        EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
        PlayerWorld w(false);
        w.app().prefs().SetString("UserData", c.text);
        fx::Log::Capture cap;
        UserData u(w.app());
        EXPECT_EQ(u.GetLevel(), 1);
        const std::string backupKey = "UserData.unreadable-" + std::to_string(TimeUtils::GetTimeBySecond());
        // The backup holds the text in full, about 180,000 characters in the first case.
        EXPECT_EQ(w.prefsStore().GetString(backupKey, "<missing>"), c.text);
        // One error line in total, so the depth of the text does not multiply the messages.
        EXPECT_EQ(std::count_if(cap.lines().begin(), cap.lines().end(), [](const fx::LogLine& l) { return l.level == fx::LogLevel::Error; }), 1);
    }
    // A value of the wrong kind is named by its kind, never written out whole.
    UserRunData rec;
    std::string error;
    std::vector<std::string> warnings;
    // Sixty levels are within the limit, so the text parses and only the kind of the member is
    // wrong. The read succeeds with one warning.
    ASSERT_TRUE(RecordJson<UserRunData>::Read("{\"level\":" + std::string(60, '[') + std::string(60, ']') + "}", rec, error, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    // Only the outermost array is described; it has one item, which is the next array.
    EXPECT_NE(warnings[0].find("an array of 1 item"), std::string::npos) << warnings[0];
}

TEST(PlayerRecord, OutOfRangeValuesAreClampedWithAWarning) {
    PlayerWorld w(false);
    // Some of these would look harmless if they were simply cut to 32 bits: 4294967296 is 2^32 and
    // would turn into 0, and 18446744073709551615 is 2^64 - 1 and would turn into -1.
    w.app().prefs().SetString("UserData",
                              "{\"level\":1e12,\"bomb\":-99999999999,\"magic\":4294967296,\"light\":2.9,\"goldNum\":18446744073709551615,"
                              "\"last_date\":\"2025-03-10\",\"extra\":{\"ignored\":true}}");
    fx::Log::Capture cap;
    UserData u(w.app());
    EXPECT_EQ(u.GetLevel(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be a plain int literal.
    EXPECT_EQ(u.GetBomb(), -2147483647 - 1);
    EXPECT_EQ(u.GetMagic(), 2147483647);
    // A fraction is cut off and not rounded, so 2.9 reads as 2.
    EXPECT_EQ(u.GetLight(), 2);
    EXPECT_EQ(u.GetGoldNum(), 2147483647);
    EXPECT_TRUE(u.GetSfx());  // missing members keep the constructed values
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "level"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "bomb"));
    EXPECT_FALSE(cap.contains(fx::LogLevel::Error, "UserData"));
}

TEST(PlayerRecord, ADailyCounterOutsideItsCycleReadsAsZero) {
    // The counter only ever runs 0 to 233; anything else comes from a damaged record.
    struct Case {
        const char* value;
        int read;
        bool warned;
    };
    // Both ends of the range are covered: 233 and 0 are read without a warning, while 234 and -5
    // become 0. The value is not clamped to the nearest end as the other numbers are.
    const Case cases[] = {{"-5", 0, true}, {"-2147483648", 0, true}, {"234", 0, true}, {"5000", 0, true}, {"233", 233, false}, {"0", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = std::string("{\"level\":9,\"everyDay\":") + c.value + ",\"last_date\":\"2025-03-10\"}";
        UserRunData rec;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(RecordJson<UserRunData>::Read(text, rec, error, &warnings));  // the cloud copy's reader too
        EXPECT_EQ(rec.everyDay, c.read);
        EXPECT_EQ(rec.level, 9);
        // The count also shows that the repaired counter is the only member complained about.
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);

        PlayerWorld w(false);
        w.app().prefs().SetString("UserData", text);
        fx::Log::Capture cap;
        UserData u(w.app());
        EXPECT_EQ(u.GetEveryDay(), c.read);
        EXPECT_EQ(cap.contains(fx::LogLevel::Warning, "everyDay"), c.warned);
        u.AddeveryDay();
        // The cycle goes on from the repaired value: 5000 reads as 0 and steps to 1, while a valid
        // 233 steps back to 0.
        EXPECT_EQ(u.GetEveryDay(), c.read + 1 == UserData::kEveryDayCycle ? 0 : c.read + 1);
    }
}

TEST(PlayerRecord, EmptyStoredTextMakesANewRecordAndClearingStartsOver) {
    PlayerWorld w(false);
    w.app().prefs().SetString("UserData", "");
    // Notes each InitData call and passes it on, so the test can tell how often a record was set
    // up and whether it was treated as new.
    struct Probe : UserData {
        using UserData::UserData;
        std::vector<bool> inits;
        void InitData(bool isNew) override {
            inits.push_back(isNew);
            UserData::InitData(isNew);
        }
    } u(w.app());
    u.GetData();
    // An empty text counts as no record at all, so the set-up runs once with isNew true.
    EXPECT_EQ(u.inits, (std::vector<bool>{true}));
    u.AddLevel(4);
    bool result = false;
    u.ClearAllData([&](bool ok) { result = ok; });  // no cloud bridge: success at once
    EXPECT_TRUE(result);
    // Checked before any getter is called, because reading the level below creates a new record.
    EXPECT_FALSE(u.HasData());
    EXPECT_FALSE(w.prefsStore().HasKey("UserData"));
    // The level was 5 before clearing. Reading it now sets up a second new record, which is the
    // second entry in inits.
    EXPECT_EQ(u.GetLevel(), 1);
    EXPECT_EQ(u.inits, (std::vector<bool>{true, true}));
}

TEST(PlayerRecord, ArchiveNameReplacesBlanks) {
    fxtest::TestApp t;
    // A record type whose key can be changed, unlike UserData below, so a key with a blank can be
    // tried.
    struct Named : BaseData<UserRunData> {
        using BaseData::BaseData;
        std::string key = "Two Words";
        std::string ZSaveKey() const override { return key; }
        void ZSaveKey(const std::string& v) override { key = v; }
        UserRunData CreateData() override { return {}; }
    } n(t->prefs());
    EXPECT_EQ(n.ArchiveName(), "Two_Words");
    UserData u(t.app());
    u.ZSaveKey("Other");
    // Setting another key has no effect on UserData; its name in the archive stays the same.
    EXPECT_EQ(u.ArchiveName(), "UserData");
}

TEST(PlayerRecord, ValuesSurviveARestart) {
    PlayerWorld w(false);
    {
        UserData u(w.app());
        u.AddLevel(2);
        u.SetMusic(false);
        u.AddLight(3);
    }
    // The record object is already gone here, since it was built on an app that the restart
    // destroys.
    w.restart();
    UserData again(w.app());
    // A new player starts at 1, so adding 2 gives 3.
    EXPECT_EQ(again.GetLevel(), 3);
    EXPECT_FALSE(again.GetMusic());
    EXPECT_EQ(again.GetLight(), 3);
}

TEST(PlayerRecord, TwoAppsKeepTwoRecordsInTheirOwnFolders) {
    PlayerWorld w(false);
    fxtest::TempDir otherDir;
    fx::AppConfig cfg;
    cfg.dataDir = otherDir.str();
    fxtest::TestApp other(cfg);
    UserData mine(w.app()), theirs(other.app());
    mine.AddLevel(4);
    theirs.SetSfx(false);
    // A change in one record must not show in the other, which would happen if the two shared
    // their data or their store.
    EXPECT_EQ(theirs.GetLevel(), 1);
    EXPECT_TRUE(mine.GetSfx());
    // A new object reads the level from disk: 1 plus the 4 that were added.
    EXPECT_EQ(UserData(w.app()).GetLevel(), 5);  // read back from the store of its own app
    EXPECT_FALSE(UserData(other.app()).GetSfx());
    EXPECT_NE(w.prefsStore().GetString("UserData"), other->prefs().GetString("UserData"));
}

}  // namespace
