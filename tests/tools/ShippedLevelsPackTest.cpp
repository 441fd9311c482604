// The packed twins the game ships read back as exactly the levels of their level files, and the
// level archive holds them all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "Design.h"
#include "Pack.h"
#include "engine/assets/Archive.h"
#include "game/puzzle/LevelPack.h"

namespace fs = std::filesystem;

namespace {

// Every shipped level's address without its ending ("Levels/Level1"), the challenges after.
std::vector<std::string> ShippedLevelNames() {
    std::vector<std::string> out;
    for (const auto& [folder, count] : {std::pair{"Levels", levels::kMainLevels}, std::pair{"Challenge", levels::kChallengeLevels}})
        for (int n = 1; n <= count; ++n) out.push_back(std::string(folder) + "/Level" + std::to_string(n));
    return out;
}

}  // namespace

TEST(ShippedLevels, EveryPackedTwinReadsBackAsItsLevelFile) {
    const fs::path assets = FLYOUT_ASSET_DIR;
    int checked = 0;
    size_t jsonBytes = 0, packedBytes = 0;
    for (const std::string& level : ShippedLevelNames()) {
            const fs::path json = assets / (level + ".json");
            SCOPED_TRACE(json.string());
            const std::string text = fxtest::ReadFileText(json), packed = fxtest::ReadFileText(PackedLevelAddress(json.string()));
            ASSERT_TRUE(IsPackedLevel(packed));
            std::string err;
            auto a = ParseLevelJson(text, &err);
            ASSERT_TRUE(a) << err;
            auto b = ParsePackedLevel(packed, &err);
            ASSERT_TRUE(b) << err;
            ASSERT_TRUE(levels::SameLevel(*a, *b)) << "the two forms differ";
            ++checked;
            jsonBytes += text.size();
            packedBytes += packed.size();
        }
    EXPECT_EQ(checked, levels::kMainLevels + levels::kChallengeLevels);
    // The grid form is what makes the shipped build small.
    EXPECT_LT(packedBytes * 20, jsonBytes) << packedBytes << " packed bytes for " << jsonBytes << " of JSON";
}

// The one archive the shipped build carries holds every level, each as its packed twin's bytes.
TEST(ShippedLevels, TheLevelArchiveHoldsEveryPackedTwinAndIsSmall) {
    const fs::path assets = FLYOUT_ASSET_DIR;
    const std::string bytes = fxtest::ReadFileText(assets / kLevelArchiveAddress);
    std::string err;
    auto archive = fx::Archive::Read(bytes, &err);
    ASSERT_TRUE(archive) << err;
    size_t loose = 0;
    for (const std::string& level : ShippedLevelNames()) {
            const std::string name = level + ".lvl";
            const std::string twin = fxtest::ReadFileText(assets / name);
            auto entry = archive->find(name);
            ASSERT_TRUE(entry) << name;
            ASSERT_EQ(*entry, twin) << name;
            loose += twin.size();
        }
    EXPECT_EQ(archive->size(), static_cast<size_t>(levels::kMainLevels + levels::kChallengeLevels));
    // One compressed file instead of hundreds: well under the loose twins' bytes.
    EXPECT_LT(bytes.size() * 10, loose * 6) << bytes.size() << " archive bytes for " << loose << " loose";
}

// Every level the archive carries, read the way the game reads it, is the level of its level
// file; and the archive keeps like bytes together (columns), which is what keeps it small.
TEST(ShippedLevels, EveryArchiveEntryReadsAsItsLevelFileAndTheArchiveIsInColumns) {
    const fs::path assets = FLYOUT_ASSET_DIR;
    const std::string bytes = fxtest::ReadFileText(assets / kLevelArchiveAddress);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), fx::Archive::kVersionColumns);
    std::string err;
    auto archive = fx::Archive::Read(bytes, &err);
    ASSERT_TRUE(archive) << err;
    size_t cubes = 0;
    for (const std::string& level : ShippedLevelNames()) {
            const std::string& name = level;
            SCOPED_TRACE(name);
            auto entry = archive->find(name + ".lvl");
            ASSERT_TRUE(entry);
            ASSERT_EQ(PackLevelParts(*ParseLevelBytes(*entry)).size(), 4u) << "not in the split grid form";
            auto a = ParseLevelJson(fxtest::ReadFileText(assets / (name + ".json")), &err);
            ASSERT_TRUE(a) << err;
            auto b = ParseLevelBytes(*entry, &err);
            ASSERT_TRUE(b) << err;
            ASSERT_TRUE(levels::SameLevel(*a, *b)) << "the two forms differ";
            cubes += a->blocks.size();
        }
    // Cube bytes one after another took 0.79 bytes a cube; apart, about 0.55.
    EXPECT_LT(bytes.size() * 100, cubes * 65) << bytes.size() << " archive bytes for " << cubes << " cubes";
}
