/*
 * Packs small archives in memory and checks that Archive::Read gives back their entries by name or
 * refuses the bytes with an exact reason. Archive::Entries (version 1) or Archive::Columns
 * (version 2) lays out the raw bytes, Stored wraps them in a zlib stream, and Header puts the
 * declared count and unpacked size in front. The declared numbers are passed separately from the
 * body, so a case can make the two disagree. The last test writes archives to a temporary folder
 * and loads through the asset system.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "StoredZlib.h"
#include "TestApp.h"
#include "engine/assets/Archive.h"
#include "engine/log/Log.h"

using namespace fx;
namespace fs = std::filesystem;

namespace {

// Appends the low `bytes` bytes of v, lowest first: Put(h, 3, 4) adds 03 00 00 00. `bytes` must
// not exceed 4, as a 32-bit value can't be shifted by 32.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

std::string Stored(const std::string& raw) { return fxtest::StoredZlib(raw); }

// Always 13 bytes: four of magic, one of version, then two 4-byte numbers. Nothing here checks the
// numbers against a body.
std::string Header(uint32_t count, uint32_t unpacked, char version = 1) {
    std::string h = "FXAR";
    h.push_back(version);
    Put(h, count, 4);
    Put(h, unpacked, 4);
    return h;
}

// An archive from raw entry bytes, `count` entries declared.
std::string FromRaw(const std::string& raw, uint32_t count) { return Header(count, static_cast<uint32_t>(raw.size())) + Stored(raw); }

// Raw bytes without header or compression, so a test can cut, join or extend them before wrapping
// them with FromRaw.
std::string Entry(const std::string& name, const std::string& bytes) { return Archive::Entries({{name, bytes}}); }

void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(p, std::ios::binary) << s;
}

}  // namespace

TEST(Archive, ReadsItsEntriesByRelativeName) {
    // The explicit length 5 keeps the zero byte and what follows it; a plain C string would end at
    // "FLV". The entry "a" has no bytes but must still be found, unlike an absent name.
    const std::map<std::string, std::string> files = {
        {"Levels/Level1.lvl", std::string("FLV\0\x01", 5)}, {"Challenge/Level1.json", "{}"}, {"a", ""}};
    std::string error;
    auto a = Archive::Read(FromRaw(Archive::Entries(files), 3), &error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->size(), 3u);
    for (const auto& [name, bytes] : files) EXPECT_EQ(a->find(name), std::string_view(bytes)) << name;
    EXPECT_FALSE(a->find("Levels/Level2.lvl"));
    // The end of a stored name is not enough: the whole relative path has to match.
    EXPECT_FALSE(a->find("Level1.lvl"));

    // Bigger than one stored block, and still whole once moved.
    const std::string big(200000, 'x');
    // A stored deflate block holds at most 65535 bytes, so 200000 bytes need four.
    auto moved = Archive::Read(FromRaw(Entry("big", big), 1));
    ASSERT_TRUE(moved);
    Archive kept = std::move(*moved);
    EXPECT_EQ(kept.find("big"), std::string_view(big));
}

TEST(Archive, DamagedOrOversizedBytesAreRefusedWithAReason) {
    const std::string one = Entry("Levels/Level1.lvl", "abc");
    const std::string good = FromRaw(one, 1);
    std::string cut = good;
    // A zlib stream ends in a 4-byte checksum, so losing 8 bytes also cuts into the data.
    cut.resize(cut.size() - 8);
    std::string flipped = good;
    // The header's length doesn't depend on its values, so this index is the first byte of the
    // zlib stream. The low four bits of that byte name the method, 8 for deflate; 0x7f has 15
    // there.
    flipped[Header(0, 0).size()] = 0x7f;  // no zlib header
    // The cases over a limit carry no body at all, so their reasons show that the limits are
    // checked before any unpacking. The cases after the stream ones unpack well and fail on the
    // entries inside. The reason is compared whole, so rewording a message in Archive means
    // changing it here too.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not an archive"},
        {"a level file", "{\"moves\":1}", "not an archive"},
        {"a later version", Header(1, static_cast<uint32_t>(one.size()), 3) + Stored(one), "unknown archive version"},
        {"header cut short", good.substr(0, 7), "archive header cut short"},
        {"too many entries", Header(Archive::kMaxEntries + 1, 0), "archive lists too many entries"},
        {"unpacks too large", Header(1, Archive::kMaxUnpackedBytes + 1), "archive unpacks too large"},
        {"no entries but bytes", Header(0, 4) + Stored("abcd"), "archive sizes disagree"},
        {"stream cut short", cut, "archive data is damaged"},
        {"not a zlib stream", flipped, "archive data is damaged"},
        {"claims more than it holds", Header(1, static_cast<uint32_t>(one.size()) + 10) + Stored(one), "archive data is damaged"},
        {"entry cut short", FromRaw(one.substr(0, one.size() - 1), 1), "archive entry 0 cut short"},
        {"fewer entries than listed", FromRaw(one, 2), "archive entry 1 cut short"},
        {"bytes after the entries", FromRaw(one + "zz", 1), "archive has bytes after its entries"},
        {"listed twice", FromRaw(one + one, 2), "archive lists Levels/Level1.lvl twice"},
        {"an absolute name", FromRaw(Entry("/etc/passwd", "x"), 1), "archive entry 0 has a bad name"},
        {"a name up the tree", FromRaw(Entry("Levels/../../x", "x"), 1), "archive entry 0 has a bad name"},
        {"an empty name", FromRaw(Entry("", "x"), 1), "archive entry 0 has a bad name"},
        {"a doubled slash", FromRaw(Entry("Levels//x", "x"), 1), "archive entry 0 has a bad name"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the case before can't pass for this one.
        std::string error;
        EXPECT_FALSE(Archive::Read(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

namespace {
std::string FromColumns(const std::string& raw, uint32_t count) { return Header(count, static_cast<uint32_t>(raw.size()), 2) + Stored(raw); }
}  // namespace

// Entries in columns: each reads back as its parts joined, whatever the number of parts each
// has, and like parts lie side by side in what gets compressed.
TEST(Archive, ColumnEntriesReadBackAsTheirPartsJoined) {
    // The map sorts by name, so the columns follow that order: H1, H2 and the JSON text come
    // first, then bits1, then colours1 and colours2, then dirs1 and d2.
    const std::map<std::string, std::vector<std::string>> files = {
        {"Levels/Level1.lvl", {"H1", "bits1", "colours1", "dirs1"}},
        {"Levels/Level2.lvl", {"H2", "", "colours2", "d2"}},
        {"Levels/Level3.json", {"{\"moves\":1}"}},  // one part: the others empty
        {"empty", {}},
    };
    const std::string raw = Archive::Columns(files);
    // Every entry's first part before any second part.
    EXPECT_LT(raw.find("H2"), raw.find("bits1"));
    EXPECT_LT(raw.find("bits1"), raw.find("colours1"));
    EXPECT_LT(raw.find("colours2"), raw.find("dirs1"));
    std::string error;
    auto a = Archive::Read(FromColumns(raw, 4), &error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->size(), 4u);
    for (const auto& [name, parts] : files) {
        std::string joined;
        for (const std::string& p : parts) joined += p;
        // Level2's empty second part simply drops out: it reads back as H2colours2d2. The entry
        // with no parts is found, with no bytes.
        EXPECT_EQ(a->find(name), std::string_view(joined)) << name;
    }
    EXPECT_FALSE(a->find("Levels/Level4.lvl"));
    // No entries means no bytes at all, not even a column count, so a reader must accept an empty
    // body when the header declares 0 entries. With 1 declared, the same body is refused in the
    // next test.
    EXPECT_EQ(Archive::Columns({}), "");
    auto none = Archive::Read(FromColumns("", 0), &error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->size(), 0u);
}

TEST(Archive, DamagedColumnsAreRefusedWithAReason) {
    const std::string two = Archive::Columns({{"Levels/Level1.lvl", {"ab", "cd"}}, {"Levels/Level2.lvl", {"e", "f"}}});
    // Swaps the first byte, the number of parts an entry, and leaves the rest alone. n is the
    // byte's value, not a digit: parts(9) stores 9, not '9'.
    auto parts = [&](char n) { return std::string(1, n) + two.substr(1); };
    std::string named = Archive::Columns({{"Levels/Level1.lvl", {"ab"}}});
    std::string bad = named, twice = Archive::Columns({{"Levels/Level1.lvl", {"a"}}, {"Levels/Level2.lvl", {"b"}}});
    // Both edits put six characters in place of six, so nothing after them shifts and the name is
    // the only thing wrong. The duplicate has to be patched in because a map can't hold one name
    // twice.
    bad.replace(3, 6, "../../");
    twice.replace(twice.find("Level2"), 6, "Level1");
    // Entry 0's name alone is 17 characters, so 12 bytes can't hold its table row. Dropping the
    // last byte of `two` leaves the table whole but only 5 of the 6 bytes its parts add up to.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"no column count", FromColumns("", 1), "archive column count cut short"},
        {"no parts", FromColumns(parts(0), 2), "archive has 0 parts an entry"},
        {"too many parts", FromColumns(parts(9), 2), "archive has 9 parts an entry"},
        {"table cut short", FromColumns(two.substr(0, 12), 2), "archive entry 0 cut short"},
        {"fewer entries than listed", FromColumns(two, 3), "archive entry 2 cut short"},
        {"parts longer than the bytes", FromColumns(two.substr(0, two.size() - 1), 2), "archive entries hold more than it unpacked"},
        {"bytes after the parts", FromColumns(two + "z", 2), "archive has bytes after its entries"},
        {"a name up the tree", FromColumns(bad, 1), "archive entry 0 has a bad name"},
        {"listed twice", FromColumns(twice, 2), "archive lists Levels/Level1.lvl twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Archive::Read(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

// The asset system's archive: its entries stand in for files that are not on disk, a file on
// disk still wins, and a missing or damaged archive leaves the loose files as they were.
TEST(Archive, EntriesStandInForMissingFilesAndFilesOnDiskWin) {
    // Each load asks for Levels/L.lvl first and Levels/L.json as the source form. In "a file on
    // disk first" the archive has the .lvl and the disk only the .json, and the disk still wins:
    // where a file lies counts before which form it has.
    struct Case {
        const char* name;
        std::optional<std::string> archive;  // the archive file's bytes; none: no file
        std::map<std::string, std::string> disk;
        bool fetcher;
        std::optional<std::string> text;  // what the load brings; none: it fails
        int errors;                       // "[Assets]" lines
    } cases[] = {
        {"from the archive", FromRaw(Entry("Levels/L.lvl", "packed"), 1), {}, false, "packed", 0},
        {"the source form from the archive", FromRaw(Entry("Levels/L.json", "json"), 1), {}, false, "json", 0},
        {"a file on disk first", FromRaw(Entry("Levels/L.lvl", "packed"), 1), {{"Levels/L.json", "by hand"}}, false, "by hand", 0},
        {"no archive", std::nullopt, {{"Levels/L.lvl", "loose"}}, false, "loose", 0},
        {"no archive, no file", std::nullopt, {}, false, std::nullopt, 0},
        {"not in the archive", FromRaw(Entry("Levels/M.lvl", "other"), 1), {}, false, std::nullopt, 0},
        {"a damaged archive", std::string("garbage"), {}, false, std::nullopt, 1},
        {"a page never opens it", FromRaw(Entry("Levels/L.lvl", "packed"), 1), {}, true, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        fxtest::TempDir dir;
        if (c.archive) Write(dir.path() / "Levels.pack", *c.archive);
        for (const auto& [name, bytes] : c.disk) Write(dir.path() / name, bytes);
        AppConfig cfg;
        cfg.assetRoot = dir.str();
        // A new app for each case, so no loaded asset or mounted archive carries over.
        fxtest::TestApp t(cfg);
        // Reports a file as arrived without writing one, so the load fails although the archive
        // holds the entry, and no error is logged.
        if (c.fetcher) t->assets().setFetcher([](const std::string&, std::function<void(bool)> arrived) { arrived(true); });
        const std::string root = t->assets().root();
        t->assets().mountArchive(root + "Levels.pack");
        t->assets().mountArchive(root + "Levels.pack");  // once is enough
        // Capture starts after both mounts, so the one error expected of a damaged archive has to
        // come during the loads.
        fx::Log::Capture logs;
        std::optional<std::string> text;
        bool failed = false;
        for (int round = 0; round < 2; ++round) {  // the second load finds it loaded, or fails again
            // The callbacks write to locals of this pass, and two frames run before the results
            // are read. `failed` is never cleared between rounds, so a load that works once and
            // then fails is caught too.
            t->assets().LoadFirst<TextAsset>({root + "Levels/L.lvl"}, root + "Levels/L.json",
                                             [&](std::shared_ptr<TextAsset> a) { text = a->text; }, [&](LoadFault) { failed = true; });
            t.frames(2);
        }
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(failed, !c.text) << c.name;
        // Counted over both rounds: a damaged archive is reported once, though both loads fail.
        EXPECT_EQ(logs.count("[Assets]"), c.errors) << c.name;
        if (c.errors) {
            EXPECT_TRUE(logs.contains(LogLevel::Error, "Levels.pack: not an archive")) << c.name;
        }
    }
}
