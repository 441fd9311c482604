// Costs of the player-data paths: record text in and out, a durable save, a bus raise, the cipher.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/App.h"
#include "game/core/EventMgr.h"
#include "game/core/StringEncryption.h"
#include "game/data/UserData.h"

namespace {

UserRunData Sample() {
    UserRunData d;
    d.level = 1234;
    d.bomb = 3;
    d.goldNum = 98765;
    d.everyDay = 100;
    d.last_date = "2025-03-10";
    return d;
}

// The record is built once outside the loop, so a pass costs one Write and the release of its
// result.
void BM_RecordWrite(benchmark::State& state) {
    const UserRunData d = Sample();
    for (auto _ : state) benchmark::DoNotOptimize(RecordJson<UserRunData>::Write(d));
}
BENCHMARK(BM_RecordWrite);

void BM_RecordRead(benchmark::State& state) {
    const std::string text = RecordJson<UserRunData>::Write(Sample());
    std::string error;
    for (auto _ : state) {
        // A new record each pass, so that no Read finds fields already filled by the one before;
        // its construction is part of the measured time.
        UserRunData d;
        benchmark::DoNotOptimize(RecordJson<UserRunData>::Read(text, d, error));
    }
}
BENCHMARK(BM_RecordRead);

// One AddLevel: the whole preferences file rewritten and synced to disk.
void BM_DurableSave(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("flyout-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner block destroys `u` and then the app it refers to before the directory is
        // removed below.
        fx::AppConfig cfg;
        cfg.dataDir = dir.string();
        fx::App app(cfg);
        UserData u(app);
        u.GetData();
        for (auto _ : state) u.AddLevel(1);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

void BM_EventRaiseTenListeners(benchmark::State& state) {
    EventMgr* bus = EventMgr::Create();
    int hits = 0;
    // The listeners hold a reference to the local `hits`, so they must not be called once this
    // function has returned.
    for (int i = 0; i < 10; ++i) bus->AddEventListener(EventName::RefreshGold, EventListenerDelegate([&hits](UEvent&) { ++hits; }));
    for (auto _ : state) bus->DispatchEvent(EventName::RefreshGold, {true, 25});
    benchmark::DoNotOptimize(hits);
    EventMgr::Terminate();
}
BENCHMARK(BM_EventRaiseTenListeners);

void BM_EncryptDecrypt(benchmark::State& state) {
    const std::string key = "0123456789abcdef";
    const std::string text = RecordJson<UserRunData>::Write(Sample());
    // Encrypt's result goes straight into Decrypt, so the figure is the cost of both together.
    for (auto _ : state) benchmark::DoNotOptimize(StringEncryption::Decrypt(StringEncryption::Encrypt(text, key), key));
}
BENCHMARK(BM_EncryptDecrypt);

}  // namespace
