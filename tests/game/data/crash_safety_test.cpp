/*
 * Checks that killing a process in the middle of a save never leaves a damaged player record. In
 * each round a forked child raises and saves the level without pause and reports it over a pipe;
 * the parent reads some reports, waits a random moment and sends SIGKILL. It then opens the store
 * itself and compares the stored level with the last one reported. The data folder carries over
 * between rounds, so each child goes on from what the last kill left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>

#include "TestApp.h"
#include "game/data/UserData.h"

namespace {

// The child: saves the record in a loop, reporting each level once its save has returned.
[[noreturn]] void SaveForever(const std::string& dataDir, int reportFd) {
    fx::Log::SetMinPrintLevel(fx::LogLevel::Error);
    fx::AppConfig cfg;
    cfg.dataDir = dataDir;
    fx::App app(cfg);
    UserData u(app);
    int32_t level = u.GetLevel();
    for (;;) {
        // The report goes out only after the save of that level has returned, so a reported level
        // must be in the store. A failed write ends the child.
        if (::write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) ::_exit(3);
        level = u.AddLevel(1);
    }
}

TEST(CrashSafety, AKilledSaveLeavesThePreviousOrTheNewRecordWhole) {
    fxtest::TempDir dir;
    const std::string data = dir.str() + "/data";
    std::mt19937 rng(20250310);
    int heldNew = 0, heldPrevious = 0, midWrite = 0;
    // The level stored by the round before. A new child may not start below it.
    int32_t floor = 1;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(data, fds[1]);
        }
        ::close(fds[1]);
        // Let it finish a random number of saves, then kill it a random moment later.
        const int saves = static_cast<int>(rng() % 4);
        int32_t reported = -1, v;
        // The first report is the level the child loaded, not a save, so saves = 2 means reading
        // three reports.
        for (int i = 0; i <= saves && ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v); ++i) reported = v;
        // Volatile keeps the compiler from removing the delay loop.
        volatile unsigned spin = 0;
        for (unsigned i = rng() % 1500000; i > 0; --i) spin = spin + 1;
        ::kill(pid, SIGKILL);
        int status = 0;
        // The child is gone after this, so the reads below take what is left in the pipe and then
        // meet its end instead of blocking.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
        ::close(fds[0]);
        ASSERT_GE(reported, floor) << "round " << round << ": the child never reported";

        // A temporary file left behind means the kill landed inside a write.
        std::error_code ec;
        if (std::filesystem::exists(data + "/prefs.json.tmp", ec)) {
            ++midWrite;
            std::filesystem::remove(data + "/prefs.json.tmp", ec);
        }
        fx::Prefs store;
        store.open(data + "/prefs.json");
        ASSERT_TRUE(store.HasKey("UserData")) << "round " << round;
        const std::string text = store.GetString("UserData");
        UserRunData rec;
        std::string error;
        ASSERT_TRUE(RecordJson<UserRunData>::Read(text, rec, error)) << "round " << round << ": " << error;
        // Writing the parsed record again must give the same text, which would expose missing or
        // altered members that still parse.
        EXPECT_EQ(RecordJson<UserRunData>::Write(rec), text) << "round " << round << ": not a whole record";
        // With 7 as the last report, 7 or 8 may be stored: the kill can fall after the save of 8
        // but before its report.
        ASSERT_TRUE(rec.level == reported || rec.level == reported + 1) << "round " << round << ": stored " << rec.level << ", last reported " << reported;
        (rec.level == reported ? heldPrevious : heldNew)++;
        floor = rec.level;
    }
    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("held_previous", heldPrevious);
    RecordProperty("held_new", heldNew);
    RecordProperty("inside_a_write", midWrite);
    std::printf("[crash-safety] 200 kills in %.2f s: %d inside a write; the store held the previous record %d times, the new one %d times\n", secs,
                midWrite, heldPrevious, heldNew);
}

}  // namespace
