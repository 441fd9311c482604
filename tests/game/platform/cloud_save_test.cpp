/*
 * Checks the cloud save bridge, the player record that syncs through it, and the desktop host that
 * keeps archives as files. Requests go from the record or a test through CloudSaveManager to a
 * host object; replies come back by receiver name and are handed out between frames, so tests step
 * the app before reading results. Uploads are spaced three seconds apart with the newest waiting
 * text kept, and downloads give up after five seconds. A record uploads only after its start-up
 * sync has finished, and it stops again once it has been cleared. The last test covers the ads
 * receiver, which takes its messages the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "game/data/UserData.h"
#include "game/platform/AdHandler.h"
#include "game/platform/CloudSaveManager.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "engine/platform/Files.h"

namespace {

using fxtest::PlayerWorld;
// The receiver name that scripted and desktop hosts put on their replies. A message under another
// name is logged and dropped, as the Nobody case below shows.
constexpr const char* kRecv = "CloudSaveManager";

// Steps in quarter seconds so that real times land exactly on 10.0, 11.0 and so on.
void RunTo(PlayerWorld& w, double t) {
    while (w.app().time().unscaledTime + 1e-9 < t) w.t().step(0.25f);
}

// Traces one burst. t10 goes out at once at 10.0. t11 and t12 fall inside the three seconds, so
// one upload waits until 13.0 and carries t12, the later text. t13.5 is again too early and goes
// at 16.0, three seconds after the last upload rather than after the last request.
TEST(CloudSave, UploadsAreSpacedThreeSecondsAndTheNewestTextWins) {
    PlayerWorld w;
    CloudSaveManager* cloud = CloudSaveManager::Instance;
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->ijavaBridge, "test.player.CloudSaveBridge");
    std::vector<double> sentAt;
    auto count = [&] { return w.host.count("saveToCloud"); };
    // Notes the clock for each upload not seen before. It has to run after every step, or an
    // upload would be stamped with a later frame's time.
    auto watch = [&] {
        while (sentAt.size() < count()) sentAt.push_back(w.app().time().unscaledTime);
    };
    RunTo(w, 10.0);
    cloud->SaveToCloud("UserData", "t10");
    watch();
    RunTo(w, 11.0);
    cloud->SaveToCloud("UserData", "t11");
    RunTo(w, 12.0);
    cloud->SaveToCloud("UserData", "t12");
    // Quarter steps go from 13.25, still below 13.4, to 13.5, so the loop ends exactly at the time
    // the next save needs.
    while (w.app().time().unscaledTime < 13.4) {
        w.t().step(0.25f);
        watch();
    }
    cloud->SaveToCloud("UserData", "t13.5");  // at 13.5
    while (w.app().time().unscaledTime < 17.0) {
        w.t().step(0.25f);
        watch();
    }
    ASSERT_EQ(count(), 3u);
    EXPECT_EQ(sentAt, (std::vector<double>{10.0, 13.0, 16.0}));
    std::vector<std::string> texts;
    for (const auto& c : w.host.calls)
        if (c.method == "saveToCloud") {
            EXPECT_EQ(c.className, "test.player.CloudSaveBridge");
            EXPECT_EQ(c.text(0), "UserData");
            texts.push_back(c.text(1));
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"t10", "t12", "t13.5"}));
}

// Saves once from its Update, which runs before the frame's timers.
struct SaveFromUpdate : fx::Component {
    // Earliest unscaled time at which the save may happen; an empty text means nothing is left to
    // save.
    double at = 0;
    std::string text;
    void Update() override {
        if (text.empty() || fx::App::Get().time().unscaledTime + 1e-9 < at) return;
        CloudSaveManager::Instance->SaveToCloud("UserData", text);
        // Emptying the text is what makes the component save once, since Update returns early from
        // then on.
        text.clear();
    }
};

// At 13.0 the three seconds are over, so the save made in Update goes out directly. The timer for
// t11 falls due later in that same frame and must find nothing waiting; otherwise the older t11
// would follow t13 and overwrite it in the cloud.
TEST(CloudSave, AnUploadSentOnTheFrameTheDelayedOneFallsDueSupersedesIt) {
    PlayerWorld w;
    RunTo(w, 10.0);
    CloudSaveManager::Instance->SaveToCloud("UserData", "t10");
    RunTo(w, 11.0);
    CloudSaveManager::Instance->SaveToCloud("UserData", "t11");  // delayed to 13.0
    auto* saver = w.app().scene().createNode("saver")->addComponent<SaveFromUpdate>();
    saver->at = 13.0;
    saver->text = "t13";
    RunTo(w, 17.0);
    std::vector<std::string> texts;
    for (const auto& c : w.host.calls)
        if (c.method == "saveToCloud") texts.push_back(c.text(1));
    EXPECT_EQ(texts, (std::vector<std::string>{"t10", "t13"}));
    EXPECT_FALSE(CloudSaveManager::Instance->_hasPending);
}

TEST(CloudSave, SaveAnswersReachTheWaitingCallbackOnce) {
    PlayerWorld w;
    w.host.On("saveToCloud", ScriptedHost::Text(kRecv, "OnCloudSaveSuccess", "UserData", 0.0, 2));  // answered twice
    std::vector<std::pair<bool, std::string>> got;
    fx::Log::Capture cap;
    CloudSaveManager::Instance->SaveToCloud("UserData", "{}", [&](bool ok, const std::string& m) { got.emplace_back(ok, m); });
    w.t().frames(3);
    // Both replies are logged, but the callback is dropped after the first one, so a host that
    // repeats itself cannot report one save twice.
    EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{{true, "UserData"}}));
    EXPECT_EQ(cap.count("[CloudSave] 保存成功: UserData"), 2);

    // Waits out the upload spacing so that the second save is sent at once and gets its scripted
    // error within the next frames.
    w.t().runFor(3.1);
    w.host.On("saveToCloud", ScriptedHost::Text(kRecv, "OnCloudSaveError", "quota"));
    CloudSaveManager::Instance->SaveToCloud("UserData", "{}", [&](bool ok, const std::string& m) { got.emplace_back(ok, m); });
    w.t().frames(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (std::pair<bool, std::string>{false, "quota"}));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "[CloudSave] 错误: quota"));
}

// The reply is set for 6.0 seconds and the limit is 5. At 4.9 nothing has happened, at 5.1 the
// callback has had its empty result, and at 6.6 the late text shows up in the log alone. Its
// length is 11, the characters of {"level":9}.
TEST(CloudSave, DownloadTimesOutAfterFiveSecondsAndALateAnswerOnlyLogs) {
    PlayerWorld w;
    w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", "{\"level\":9}", 6.0));
    fx::Log::Capture cap;
    int calls = 0;
    // Starts with a text so that the empty optional from the time-out can be told from a callback
    // that never ran.
    std::optional<std::string> got = "unset";
    CloudSaveManager::Instance->LoadFromCloud("UserData", [&](std::optional<std::string> t) {
        ++calls;
        got = t;
    });
    EXPECT_EQ(w.host.last("loadFromCloud")->text(0), "UserData");
    w.t().runFor(4.9);
    EXPECT_EQ(calls, 0);
    w.t().runFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, std::nullopt);
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "[CloudSave] 云存档加载超时，跳过"));
    w.t().runFor(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cap.contains("[CloudSave] 云端数据已下载, 长度: 11"));
}

TEST(CloudSave, EmptyDownloadMeansNoArchiveAndLengthCountsUtf16Units) {
    PlayerWorld w;
    fx::Log::Capture cap;
    std::vector<std::optional<std::string>> got;
    CloudSaveManager::Instance->LoadFromCloud("UserData", [&](std::optional<std::string> t) { got.push_back(t); });
    w.host.Answer(kRecv, "OnCloudLoadResult", "");
    EXPECT_TRUE(got.empty());  // delivered between frames, not inside the host's call
    w.t().step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::nullopt);
    EXPECT_TRUE(cap.contains("[CloudSave] 云端无存档"));

    CloudSaveManager::Instance->LoadFromCloud("UserData", [&](std::optional<std::string> t) { got.push_back(t); });
    w.host.Answer(kRecv, "OnCloudLoadResult", "关卡😀");  // 2 + 2 code units
    w.t().step();
    EXPECT_TRUE(cap.contains("[CloudSave] 云端数据已下载, 长度: 4"));
    // Six seconds is longer than the limit of either request, so a timer left over from one of
    // them would have added a third result by now.
    w.t().runFor(6.0);
    EXPECT_EQ(got.size(), 2u);  // the first request's timer does not cut the second one short
}

TEST(CloudSave, DeletionSucceedsOnlyOnTheExactWord) {
    PlayerWorld w;
    std::vector<std::pair<bool, std::string>> got;
    fx::Log::Capture cap;
    // The comparison is case-sensitive, and the host's own text is passed to the callback either
    // way, so a caller can show the reason for a refusal.
    for (const char* answer : {"Success", "success", "failed: offline"}) {
        CloudSaveManager::Instance->DeleteCloudArchive("UserData", [&](bool ok, const std::string& m) { got.emplace_back(ok, m); });
        w.host.Answer(kRecv, "OnCloudDeleteResult", answer);
        w.t().step();
    }
    EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{{false, "Success"}, {true, "success"}, {false, "failed: offline"}}));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "[CloudSave] 云端存档删除: Success"));
    EXPECT_EQ(cap.count("[CloudSave] 云端存档删除成功"), 1);
}

TEST(CloudSave, OneBridgeOnlyAndOddMessagesAreLogged) {
    PlayerWorld w;
    CloudSaveManager* first = CloudSaveManager::Instance;
    fx::Node* n = w.app().scene().createNode("second");
    n->addComponent<CloudSaveManager>();
    // The duplicate removes its whole node, which shows after a frame: the instance is unchanged
    // and the node can no longer be found.
    w.t().step();
    EXPECT_EQ(CloudSaveManager::Instance, first);
    EXPECT_EQ(w.app().scene().find("second"), nullptr);

    fx::Log::Capture cap;
    w.host.Answer(kRecv, "OnSomethingElse", "x");
    // Control characters from the host are replaced before logging, so the newline turns into a
    // question mark and one message stays on one log line.
    w.host.Answer(kRecv, "OnCloudSaveStatus", std::string("line\nbreak"));
    w.host.Answer("Nobody", "OnCloudLoadResult", "");
    first->RegisterCallback();
    w.t().step();
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "[CloudSave] unknown host message: OnSomethingElse"));
    EXPECT_TRUE(cap.contains("[CloudSave] 状态码: line?break"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "no receiver named Nobody"));
    EXPECT_EQ(w.host.count("registerCallback"), 1u);
}

TEST(CloudSave, MessagesFromAnotherThreadArriveOnTheMainThreadBetweenFrames) {
    PlayerWorld w;
    std::thread::id calledOn;
    CloudSaveManager::Instance->LoadFromCloud("UserData", [&](std::optional<std::string>) { calledOn = std::this_thread::get_id(); });
    std::thread host([] { HostBridge::SendMessage(CloudSaveManager::kReceiverName, "OnCloudLoadResult", "{}"); });
    // Joining first makes sure the message has been posted. The check that follows then shows it
    // is still waiting, because a default thread id means the callback has not run on any thread.
    host.join();
    EXPECT_EQ(calledOn, std::thread::id());
    w.t().step();
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

// ---- the container against the bridge

TEST(CloudMerge, HigherCloudLevelIsAdoptedAsTheExactCloudText) {
    PlayerWorld w;
    const std::string cloudText = "{\"level\":12,\"abType\":1,\"goldNum\":80,\"last_date\":\"2025-03-10\",\"challengeCount\":1}";
    w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", cloudText));
    // Records the flag passed to each InitData call, which shows whether the record was set up as
    // new or as an existing one.
    struct Probe : UserData {
        using UserData::UserData;
        std::vector<bool> inits;
        void InitData(bool isNew) override {
            inits.push_back(isNew);
            UserData::InitData(isNew);
        }
    } u(w.app());
    u.GetData();
    fx::Log::Capture cap;
    bool done = false;
    u.TrySyncFromCloud([&] { done = true; });
    // The reply is delivered on a later frame, so the sync must not report itself finished inside
    // the call.
    EXPECT_FALSE(done);
    w.t().frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(u.GetLevel(), 12);
    EXPECT_EQ(u.GetAbType(), 1);  // a whole cloud copy carries its group
    EXPECT_EQ(u.GetDayChallenge(), 1);
    // The device copy is the cloud text character for character, not a rewritten form of the
    // record, so fields the game does not know would not be lost in between.
    EXPECT_EQ(w.stored(), cloudText);
    // GetData first makes a new record (true). Adopting the cloud copy then sets the record up
    // again as an existing one (false).
    EXPECT_EQ(u.inits, (std::vector<bool>{true, false}));
    EXPECT_TRUE(cap.contains("[BaseData] 使用云端数据: UserData"));
    EXPECT_TRUE(u.CloudSyncDone());
}

// Three ways a cloud copy loses against a level 5 record: a lower level, a level that is not a
// number and so counts as 1, and text that is no record at all. In each case the sync still
// finishes once, and the stored text is not rewritten.
TEST(CloudMerge, RefusedOrUnreadableCloudCopyLeavesTheLocalRecord) {
    struct Case {
        std::string cloud;
        const char* log;
    } cases[] = {{"{\"level\":1}", "[BaseData] 保留本地数据: UserData"},
                 {"{\"level\":\"lots\",\"goldNum\":900}", "[BaseData] 保留本地数据: UserData"},  // read as level 1
                 {"<html>offline</html>", "not a readable record"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cloud);
        PlayerWorld w;
        w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", c.cloud));
        UserData u(w.app());
        // A new record starts at level 1, so adding four gives the level 5 checked below.
        u.AddLevel(4);
        const std::string before = w.stored();
        fx::Log::Capture cap;
        int done = 0;
        u.TrySyncFromCloud([&] { ++done; });
        w.t().frames(2);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(u.GetLevel(), 5);
        EXPECT_EQ(w.stored(), before);
        EXPECT_TRUE(cap.contains(c.log));
    }
}

// At equal levels the device copy wins, with one exception: a record made in this start and not
// touched since gives way to the cloud. Earning 5 gold is enough to end that exception, so the
// second case keeps 5 and not 500. A played record gives way only to a higher cloud level, as 6
// against 5 shows.
TEST(CloudMerge, ARecordThisStartMadeAndNothingChangedNeverOutranksTheCloud) {
    const std::string cloudText = "{\"level\":1,\"abType\":1,\"bomb\":2,\"light\":3,\"goldNum\":500,\"last_date\":\"2025-03-10\"}";
    const std::string playedLevel5 = "{\"level\":5,\"abType\":2,\"goldNum\":10,\"last_date\":\"2025-03-10\"}";
    struct Case {
        const char* name;
        std::string stored;          // the device copy before the start; empty for a new phone
        // Runs after the record has been read or made and before the sync, standing for play that
        // happens while the cloud has not replied.
        void (*beforeAnswer)(UserData&);
        std::string cloud;
        int gold;                    // the gold the merge leaves
    } cases[] = {
        {"new phone, cloud at level 1", "", [](UserData&) {}, cloudText, 500},
        {"new phone that already earned gold", "", [](UserData& u) { u.AddGoldNum(5); }, cloudText, 5},
        {"two played phones at one level", playedLevel5, [](UserData&) {}, "{\"level\":5,\"goldNum\":900}", 10},
        {"played phone, cloud a level ahead", playedLevel5, [](UserData&) {}, "{\"level\":6,\"goldNum\":900}", 900},
        {"played phone, cloud behind", playedLevel5, [](UserData&) {}, cloudText, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        // With no stored text the key is left unset, so GetData has to make the record, and that
        // is what marks it as made by this start.
        if (!c.stored.empty()) w.app().prefs().SetString("UserData", c.stored);
        w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", c.cloud));
        UserData u(w.app());
        u.GetData();  // the start-up order: the record is read or made (and stored) before the sync
        ASSERT_NE(w.stored(), "<none>");
        c.beforeAnswer(u);
        u.TrySyncFromCloud(nullptr);
        w.t().frames(2);
        ASSERT_TRUE(u.CloudSyncDone());
        EXPECT_EQ(u.GetGoldNum(), c.gold);
    }
}

TEST(CloudMerge, ANewPhoneKeepsTheCloudGoldThroughItsFirstWin) {
    PlayerWorld w;
    const std::string cloudText = "{\"level\":1,\"abType\":1,\"bomb\":2,\"light\":3,\"goldNum\":500,\"last_date\":\"2025-03-10\"}";
    w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", cloudText));
    UserData u(w.app());
    u.GetData();
    fx::Log::Capture cap;
    u.TrySyncFromCloud(nullptr);
    w.t().frames(2);
    EXPECT_TRUE(cap.contains("[BaseData] 使用云端数据: UserData"));
    EXPECT_EQ(w.stored(), cloudText);
    // The first push after the merge has to carry the adopted values. Level 1 becomes 2 while gold
    // 500, bomb 2 and light 3 stay, so the record in memory was replaced along with the stored
    // text.
    u.AddLevel(1);
    ASSERT_EQ(w.host.count("saveToCloud"), 1u);
    UserRunData pushed;
    std::string error;
    // Reads the uploaded text back through the record's own reader, so the checks do not depend on
    // field order or spacing.
    ASSERT_TRUE(RecordJson<UserRunData>::Read(w.host.last("saveToCloud")->text(1), pushed, error));
    EXPECT_EQ(pushed.level, 2);
    EXPECT_EQ(pushed.goldNum, 500);
    EXPECT_EQ(pushed.bomb, 2);
    EXPECT_EQ(pushed.light, 3);
    EXPECT_EQ(pushed.abType, 1);
}

TEST(CloudMerge, PushesStartOnlyAfterTheSyncAndSwitchesStayLocal) {
    PlayerWorld w;
    UserData u(w.app());
    u.GetData();
    u.AddLevel(1);
    u.SetMusic(false);
    // Before the sync has finished, a push could overwrite a better cloud copy with a record that
    // has not been compared yet. The changes are therefore kept on the device.
    EXPECT_EQ(w.host.count("saveToCloud"), 0u);
    EXPECT_NE(w.stored().find("\"music\":false"), std::string::npos);

    u.TrySyncFromCloud(nullptr);  // the host never answers: the time-out finishes the sync
    w.t().runFor(5.1);
    EXPECT_TRUE(u.CloudSyncDone());
    // A switch setting is stored on the device without an upload even after the sync, unlike the
    // level change two lines further on.
    u.SetSfx(false);
    EXPECT_EQ(w.host.count("saveToCloud"), 0u);
    u.AddLevel(1);
    ASSERT_EQ(w.host.count("saveToCloud"), 1u);
    // The upload is the stored text itself, so device and cloud hold the same copy after a push.
    EXPECT_EQ(w.host.last("saveToCloud")->text(1), w.stored());
}

// The records reach the cloud through the seam their own folder owns; only the live bridge sits in it.
TEST(CloudSave, TheLiveBridgeIsTheRecordsArchiveUntilItIsDestroyed) {
    PlayerWorld w;
    CloudSaveManager* first = CloudSaveManager::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ICloudArchive::Current, first);
    w.app().scene().createNode("second")->addComponent<CloudSaveManager>();
    w.t().step();
    EXPECT_EQ(ICloudArchive::Current, first);  // the duplicate removed itself and took nothing

    w.app().scene().destroy(first->node());
    // The archive pointer is cleared when the bridge is destroyed. Records made afterwards see no
    // cloud and leave the host alone.
    w.t().step();
    EXPECT_EQ(ICloudArchive::Current, nullptr);
    UserData u(w.app());
    bool done = false;
    u.TrySyncFromCloud([&] { done = true; });
    EXPECT_TRUE(done);  // no bridge: the record stays local and the sync is over at once
    u.SaveData(true);
    EXPECT_EQ(w.host.count("loadFromCloud"), 0u);
    EXPECT_EQ(w.host.count("saveToCloud"), 0u);
}

TEST(CloudMerge, WithoutABridgeTheSyncFinishesBeforeReturning) {
    // Without a bridge no reply can come, so the callback has to run inside the call. Start-up
    // code that waits for it would otherwise never continue.
    PlayerWorld w(false);
    UserData u(w.app());
    bool done = false;
    u.TrySyncFromCloud([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(u.CloudSyncDone());
}

TEST(CloudMerge, ClearAllDataDeletesBothCopies) {
    PlayerWorld w;
    w.host.On("deleteCloudArchive", ScriptedHost::Text(kRecv, "OnCloudDeleteResult", "success"));
    UserData u(w.app());
    u.AddLevel(3);
    fx::Log::Capture cap;
    // Left empty at first, so a callback that never ran differs from one that reported a failure.
    std::optional<bool> result;
    u.ClearAllData([&](bool ok) { result = ok; });
    // The device copy is gone as soon as the call returns. The result callback waits for the
    // host's reply, which is why frames are stepped before it is checked.
    EXPECT_FALSE(w.prefsStore().HasKey("UserData"));
    w.t().frames(2);
    EXPECT_EQ(result, true);
    EXPECT_EQ(w.host.last("deleteCloudArchive")->text(0), "UserData");
    EXPECT_TRUE(cap.contains("[BaseData] 清空完成 local=true cloud=True"));
}

// A player record whose start-up sync has finished (the host has no archive).
struct SyncedRecord {
    explicit SyncedRecord(PlayerWorld& w) : u(w.app()) {
        // Both replies must be scripted before TrySyncFromCloud, which sends its download request
        // straight away. The frames afterwards let the reply arrive, so the record is ready to
        // push.
        w.host.On("loadFromCloud", ScriptedHost::Text(kRecv, "OnCloudLoadResult", ""));
        w.host.On("deleteCloudArchive", ScriptedHost::Text(kRecv, "OnCloudDeleteResult", "success"));
        u.TrySyncFromCloud(nullptr);
        w.t().frames(2);
    }
    UserData u;
};

TEST(CloudMerge, ClearingCancelsTheWaitingUploadAndPushesNothingAfterIt) {
    // However the run goes on after the clear, no upload follows the deletion.
    struct Case {
        const char* name;
        // What happens after the clear. Each variant takes a different road by which a forgotten
        // upload could still reach the host.
        std::function<void(PlayerWorld&, UserData&)> after;
    };
    const Case cases[] = {
        {"the waiting upload's timer falls due", [](PlayerWorld& w, UserData&) { w.t().runFor(4.0); }},
        {"the flush at quit", [](PlayerWorld& w, UserData&) {
             // These frames deliver the reply to the deletion first, so the flush runs when the
             // clear is already complete.
             w.t().frames(2);
             CloudSaveManager::Instance->FlushPending();
         }},
        {"a change made after the clear", [](PlayerWorld& w, UserData& u) {
             w.t().runFor(4.0);
             // A change that would normally upload. After a clear the record stays local, so
             // neither this save, the four seconds nor the flush sends anything.
             u.AddLevel(1);
             w.t().runFor(4.0);
             CloudSaveManager::Instance->FlushPending();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        SyncedRecord s(w);
        UserData& u = s.u;
        u.AddLevel(4);  // sent at once
        u.AddBomb(2);   // waits for its slot
        ASSERT_EQ(w.host.count("saveToCloud"), 1u);
        ASSERT_TRUE(CloudSaveManager::Instance->_hasPending);
        u.ClearAllData(nullptr);
        // The waiting text is dropped inside ClearAllData, before the deletion is answered. If it
        // stayed, the upload would bring the archive back after it had been deleted.
        EXPECT_FALSE(CloudSaveManager::Instance->_hasPending);
        c.after(w, u);
        EXPECT_EQ(w.host.count("saveToCloud"), 1u);
        ASSERT_NE(w.host.last("deleteCloudArchive"), nullptr);
        // The count alone would not show the order, so this also checks that the deletion is the
        // last thing the host heard.
        EXPECT_EQ(w.host.calls.back().method, "deleteCloudArchive");
    }
}

TEST(CloudMerge, GoldChangesArePushedLikeTheStocks) {
    PlayerWorld w;
    SyncedRecord s(w);
    UserData& u = s.u;
    // Reads the gold from the latest upload. It expects at least one upload, so callers check the
    // count first.
    auto pushedGold = [&] {
        UserRunData pushed;
        std::string error;
        EXPECT_TRUE(RecordJson<UserRunData>::Read(w.host.last("saveToCloud")->text(1), pushed, error)) << error;
        return pushed.goldNum;
    };
    u.AddGoldNum(75);
    ASSERT_EQ(w.host.count("saveToCloud"), 1u);
    EXPECT_EQ(pushedGold(), 75);
    u.SubGoldNum(30);  // within 3 s: waits for its slot
    u.AddGoldNum(5);   // the newest text of the burst
    EXPECT_EQ(w.host.count("saveToCloud"), 1u);
    // Three seconds are measured from the first push: at 2.9 the second is still waiting, at 3.1
    // it has gone. One upload covers both changes, 75 - 30 + 5 = 50.
    w.t().runFor(2.9);
    EXPECT_EQ(w.host.count("saveToCloud"), 1u);
    w.t().runFor(0.2);
    ASSERT_EQ(w.host.count("saveToCloud"), 2u);
    EXPECT_EQ(pushedGold(), 50);
    EXPECT_EQ(w.host.last("saveToCloud")->text(1), w.stored());
}

// ---- the desktop cloud host

TEST(DesktopCloud, ArchivesAreFilesAnsweredOnALaterFrame) {
    PlayerWorld w;
    DesktopCloudHost desk(w.dir.str() + "/cloud", kRecv);
    // From here on this class is served by the desktop host instead of the scripted one, so
    // replies come from real files in the temporary folder.
    w.app().host().setHost("test.player.CloudSaveBridge", &desk);
    // A temporary left by a writer that was killed goes when the cloud folder is opened.
    const pid_t gone = ::fork();
    // The child ends at once, and the parent collects it below, which yields a process id that
    // belongs to no running process. _exit skips the exit handlers and buffered output the child
    // inherited from the test program.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The name holds the process id of its writer. With that process gone nobody will finish the
    // file, so it may be removed.
    const std::string leftover = fx::DurableTemporaryName(desk.ArchivePath("UserData"), gone, 0);
    std::filesystem::create_directories(desk.cloudDir());
    std::ofstream(leftover) << "{\"lev";
    // Another program's files that only look like our temporaries stay.
    std::vector<std::string> others;
    for (const char* name : {"holiday.jpg", "UserData.json.bak", "User.Data.json", ".json"}) {
        // The same dead process id and the same kind of ending, but on base names the host would
        // not produce for an archive. The cleanup must look at the whole name and not just at the
        // suffix.
        others.push_back(desk.cloudDir() + "/" + name + ".tmp-" + std::to_string(gone) + "-1");
        std::ofstream(others.back()) << "theirs";
    }
    CloudSaveManager* cloud = CloudSaveManager::Instance;
    // Registering opens the cloud folder, and that is when leftovers are cleared, so the checks
    // follow directly.
    cloud->RegisterCallback();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    for (const auto& o : others) EXPECT_TRUE(std::filesystem::exists(o)) << o;

    std::vector<std::string> log;
    cloud->SaveToCloud("User Data/../x", "{\"level\":3}", [&](bool ok, const std::string&) { log.push_back(ok ? "saved" : "failed"); });
    EXPECT_TRUE(log.empty());
    w.t().frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"saved"}));
    const std::string path = desk.ArchivePath("User Data/../x");
    // Characters unfit for a file name become underscores one for one: the space gives one, and
    // the run of slash, two dots and slash gives four. The key therefore cannot lead out of the
    // cloud folder.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "User_Data____x.json");

    cloud->LoadFromCloud("User Data/../x", [&](std::optional<std::string> t) { log.push_back(t.value_or("<none>")); });
    // Sent in the same frame as the load above. Requests are served in order, so the load still
    // sees the text and the deletion comes after it.
    cloud->DeleteCloudArchive("User Data/../x", [&](bool ok, const std::string&) { log.push_back(ok ? "deleted" : "kept"); });
    w.t().frames(2);
    cloud->LoadFromCloud("User Data/../x", [&](std::optional<std::string> t) { log.push_back(t.value_or("<none>")); });
    w.t().frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"saved", "{\"level\":3}", "deleted", "<none>"}));
}

TEST(DesktopCloud, AnArchiveThatIsNoFileOrTooLargeIsAnsweredAsNoArchive) {
    PlayerWorld w;
    DesktopCloudHost desk(w.dir.str() + "/cloud", kRecv);
    w.app().host().setHost("test.player.CloudSaveBridge", &desk);
    std::filesystem::create_directories(desk.cloudDir());
    // Opening a pipe for reading normally blocks until a writer appears, which would freeze the
    // game. The host has to notice that this is no regular file.
    ASSERT_EQ(::mkfifo(desk.ArchivePath("fifo").c_str(), 0600), 0);
    // A link to a device that never ends: reading it to the end would not finish, and its size
    // says nothing useful.
    std::filesystem::create_symlink("/dev/zero", desk.ArchivePath("zero"));
    { std::ofstream(desk.ArchivePath("big")) << ""; }
    // Setting the length puts the file one byte over the limit without writing that much data.
    std::filesystem::resize_file(desk.ArchivePath("big"), DesktopCloudHost::kMaxArchiveBytes + 1);
    for (const char* name : {"fifo", "zero", "big"}) {
        SCOPED_TRACE(name);
        fx::Log::Capture cap;
        std::vector<std::optional<std::string>> got;
        CloudSaveManager::Instance->LoadFromCloud(name, [&](std::optional<std::string> t) { got.push_back(t); });
        w.t().frames(2);
        // One empty result for each name: the caller gets a reply within two frames and does not
        // have to wait for the five-second time-out.
        EXPECT_EQ(got, (std::vector<std::optional<std::string>>{std::nullopt}));
        EXPECT_EQ(cap.count("[DesktopCloud] archive " + desk.ArchivePath(name)), 1);
        EXPECT_TRUE(cap.contains("answered as no archive"));
    }
}

TEST(DesktopCloud, ACloudFolderThatCannotBeReachedMeansNoCloudAndPlayGoesOn) {
    PlayerWorld w;
    const std::string loop = w.dir.str() + "/loop";
    // A link that points to itself cannot be resolved, so the system refuses any path through it.
    std::filesystem::create_symlink(loop, loop);
    // Three unreachable folders: the looping link itself, a folder below it, and a path whose
    // parts of 300 characters exceed the usual limit of 255 for one name.
    const std::string folders[] = {loop, loop + "/cloud", w.dir.str() + "/" + std::string(300, 'c') + "/" + std::string(300, 'd')};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder.substr(0, 80));
        DesktopCloudHost desk(folder, kRecv);
        w.app().host().setHost("test.player.CloudSaveBridge", &desk);
        fx::Log::Capture cap;
        CloudSaveManager* cloud = CloudSaveManager::Instance;
        cloud->RegisterCallback();
        w.t().frames(2);
        EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[DesktopCloud] cannot create the cloud folder"));
        std::vector<std::string> log;
        cloud->SaveToCloud("UserData", "{\"level\":3}", [&](bool ok, const std::string&) { log.push_back(ok ? "saved" : "failed"); });
        cloud->LoadFromCloud("UserData", [&](std::optional<std::string> t) { log.push_back(t.value_or("<none>")); });
        w.t().frames(2);
        // Nothing is stored there and nothing comes back; the game itself goes on.
        EXPECT_EQ(std::count(log.begin(), log.end(), "saved"), 0);
        // The download must still be answered, once and with no archive, so a sync waiting on it
        // can finish. The save may report a failure but must not claim success.
        EXPECT_EQ(std::count(log.begin(), log.end(), "<none>"), 1);
        // The desktop host ends with this pass of the loop while the world lives on, so its
        // pointer is taken out before it goes.
        w.app().host().setHost("test.player.CloudSaveBridge", static_cast<fx::Host*>(nullptr));
    }
}

}  // namespace

// ---- the ads host's receiver

namespace {

TEST(AdHandlerTest, MessagesCallTheirSlotsAndOnlyExactTrueMeansYes) {
    // No cloud bridge is needed here. The receiver is put on its own node and fed straight from
    // the scripted host.
    fxtest::PlayerWorld w(false);
    AdHandler* h = w.app().scene().createNode("AdHandler")->addComponent<AdHandler>();
    ASSERT_EQ(AdHandler::Instance, h);
    std::vector<std::string> log;
    h->callback = [&](bool ok, const std::string& err) { log.push_back(std::string("video:") + (ok ? "yes" : "no") + err); };
    h->CheckLoginCallback = [&](bool ok) { log.push_back(std::string("check:") + (ok ? "yes" : "no")); };
    h->insertCallback = [&] { log.push_back("insert"); };
    for (auto [m, t] : std::vector<std::pair<std::string, std::string>>{
             {"OnVideoReward", "True"}, {"OnVideoReward", "true"}, {"OnVideoReward", "true"}, {"OnCheck", ""}, {"OnInsert", "x"}, {"OnExchange", "ABC"}})
        w.host.Answer(AdHandler::kReceiverName, m, t);
    w.t().step();
    // Six messages were queued before one step, and they arrive in the order sent. The video
    // callback stays in place after a reply and runs three times, while the exchange text finds no
    // callback yet and leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"video:no", "video:yes", "video:yes", "check:no", "insert"}));
    std::string code;
    h->exchangeCallback = [&](const std::string& t) { code = t; };
    // Sent again now that a callback is set. The earlier ABC was not kept for it, so the code that
    // arrives is the new one, unchanged with its dash and space.
    w.host.Answer(AdHandler::kReceiverName, "OnExchange", "A-1 b");
    w.t().step();
    EXPECT_EQ(code, "A-1 b");
}

}  // namespace
