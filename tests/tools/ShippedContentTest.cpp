// The content the build ships: the melody table, a file for every note and every sound effect,
// and the fonts with their licences. (The level set is checked by `flyout-levels check` in CTest.)
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "FileText.h"
#include "Synth.h"
#include "game/core/AudioId.h"
#include "game/data/MusicCfg.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = FLYOUT_SOURCE_DIR;
const fs::path kAssets = FLYOUT_ASSET_DIR;

// An MP3 file: an ID3 tag or a frame sync at the start, and more than a header.
void ExpectMp3(const fs::path& p) {
    ASSERT_TRUE(fs::exists(p)) << p;
    std::string b = fxtest::ReadFileText(p);
    ASSERT_GT(b.size(), 400u) << p;  // a few frames at least (the click is 70 ms, 600 bytes at 40 kbps)
    bool id3 = b.compare(0, 3, "ID3") == 0;
    bool sync = static_cast<unsigned char>(b[0]) == 0xFF && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || sync) << p;
}

std::vector<std::string> Split(std::string notes) {
    if (!notes.empty() && notes.back() == ',') notes.pop_back();
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = notes.find(',', start);
        out.push_back(notes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

TEST(MelodyTable, ReadsWithTheGameReaderAndHoldsEnoughLongMelodies) {
    std::string text = fxtest::ReadFileText(kSource / "assets" / "Cfgs" / "MusicCfg.json");
    std::string err;
    std::optional<GameData> data = GameData::Parse(text, &err);
    ASSERT_TRUE(data.has_value()) << err;
    ASSERT_GE(data->MusicCfg.size(), 12u);
    std::set<int> ids;
    for (const auto& m : data->MusicCfg) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(ids.insert(m.id).second) << "id " << m.id << " twice";
        bool chinese = false;
        for (unsigned char c : m.name) chinese = chinese || c >= 0x80;
        EXPECT_TRUE(chinese) << "titles are Chinese";
        std::vector<std::string> notes = Split(m.notes);
        EXPECT_GE(notes.size(), 24u);
        for (const auto& n : notes) EXPECT_TRUE(sound::ParseNoteName(n).has_value()) << "\"" << n << "\"";
    }
    // the build copies the table into the asset folder unchanged
    EXPECT_EQ(fxtest::ReadFileText(kAssets / "Cfgs" / "MusicCfg.json"), text);
}

TEST(ShippedSounds, EveryNoteOfTheTableHasAFile) {
    std::string err;
    auto notes = sound::NotesOfTable(fxtest::ReadFileText(kSource / "assets" / "Cfgs" / "MusicCfg.json"), &err);
    ASSERT_TRUE(notes.has_value()) << err;
    ASSERT_FALSE(notes->empty());
    for (const auto& n : *notes) ExpectMp3(kAssets / "Notes" / (n + ".mp3"));
}

TEST(ShippedSounds, EveryAudioIdMemberHasAFile) {
    int members = 0;
    for (int i = 0;; ++i) {
        std::string name = AudioIdName(static_cast<AudioId>(i));
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-') break;  // past the last member
        ExpectMp3(kAssets / "SFX" / (name + ".mp3"));
        ++members;
    }
    EXPECT_EQ(members, 7);
}

TEST(ShippedFont, CutFontsAndTheirLicencesAreInTheAssets) {
    struct Face {
        const char* base;
        const char* licence;  // a phrase of the licence
    } faces[] = {{"FlyoutCjk", "Apache"}, {"FlyoutLatin", "Bitstream"}};
    for (const Face& f : faces) {
        SCOPED_TRACE(f.base);
        fs::path font = kAssets / "Fonts" / (std::string(f.base) + ".ttf");
        ASSERT_TRUE(fs::exists(font));
        EXPECT_GT(fs::file_size(font), 1000u);
        EXPECT_LT(fs::file_size(font), 200u * 1024) << "cut to the characters the game shows";
        EXPECT_NE(fxtest::ReadFileText(kAssets / "Fonts" / (std::string(f.base) + ".copyright")).find(f.licence), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(kAssets / "Fonts" / "DroidSansFallbackFull.ttf")) << "the full font does not ship";
}
