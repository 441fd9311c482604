// The program store's files: a program comes back only from a whole file stored under the same
// key; everything else is refused with a reason, and a missing file is simply a miss.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestApp.h"
#include "backends/desktop/ProgramStore.h"

namespace {

using fx::ProgramStore;
using fx::StoredProgram;

// Multiplying by 7 and keeping the low byte runs through all 256 byte values in the first 256
// entries (entry 37 is 259 - 256 = 3), so zeros and line ends are covered and a text-mode slip
// would show.
StoredProgram Sample() {
    StoredProgram p;
    p.format = 0x8741;
    for (int i = 0; i < 300; ++i) p.bytes.push_back(static_cast<uint8_t>(i * 7));
    return p;
}

TEST(ProgramStore, DecodesOnlyWholeFilesOfItsOwnKey) {
    const uint64_t key = ProgramStore::Hash("driver\nsources");
    const std::string good = ProgramStore::Encode(key, Sample());
    std::string why;
    auto back = ProgramStore::Decode(good, key, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->format, Sample().format);
    EXPECT_EQ(back->bytes, Sample().bytes);

    // The files are all derived from the one good encoding. The key is the one asked for when
    // decoding, so the wrong-key case passes an intact file with another key. The last field is
    // the exact reason expected, which makes the wording part of the test.
    struct Case {
        const char* name;
        std::function<std::string()> file;
        uint64_t key;
        const char* why;
    } cases[] = {
        {"empty", [] { return std::string(); }, key, "not a stored program"},
        {"other magic", [&] { return "XXGLPRG1" + good.substr(8); }, key, "not a stored program"},
        {"other sources or driver", [&] { return good; }, ProgramStore::Hash("driver\nother sources"), "made from other sources or by another driver"},
        {"cut short", [&] { return good.substr(0, good.size() - 1); }, key, "cut short or padded"},
        {"padded", [&] { return good + "x"; }, key, "cut short or padded"},
        {"header only", [&] { return good.substr(0, 32); }, key, "cut short or padded"},
        {"a byte flipped", [&] {
             // One bit changes well past the first 32 bytes while the length stays the same, so
             // neither the key nor the size gives it away, only the check over the bytes.
             std::string f = good;
             f[100] = static_cast<char>(f[100] ^ 0x40);
             return f;
         }, key, "damaged (its bytes do not match their check)"},
    };
    for (const Case& c : cases) {
        // Fresh for every case, so a reason left by the case before cannot pass for this one.
        std::string reason;
        EXPECT_FALSE(ProgramStore::Decode(c.file(), c.key, reason)) << c.name;
        EXPECT_EQ(reason, c.why) << c.name;
    }
}

TEST(ProgramStore, KeepsProgramsInItsFolderAndMissesQuietly) {
    fxtest::TempDir dir;
    const ProgramStore store(dir.str() + "/programs");
    const uint64_t key = ProgramStore::Hash("a"), other = ProgramStore::Hash("b");
    EXPECT_FALSE(store.load(key)) << "nothing stored yet";
    store.save(key, Sample());
    auto back = store.load(key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, Sample().bytes);
    EXPECT_FALSE(store.load(other));

    // A damaged file is refused (with a warning) and the next save replaces it.
    for (const auto& e : std::filesystem::directory_iterator(dir.str() + "/programs")) std::ofstream(e.path(), std::ios::binary) << "FXGLPRG1 and then nonsense";
    // The loop above overwrites whatever files the folder holds, so the test does not depend on
    // how the store names them. The temporary stream closes at the end of its statement, before
    // this load.
    EXPECT_FALSE(store.load(key));
    store.save(key, Sample());
    EXPECT_TRUE(store.load(key));

    const ProgramStore off{std::string()};
    EXPECT_FALSE(off.enabled());
    // Saving to a store that is off is allowed and keeps nothing, so callers can save and load
    // without asking enabled() first.
    off.save(key, Sample());
    EXPECT_FALSE(off.load(key));
}

}  // namespace
