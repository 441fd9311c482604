// The packed level form: every record packs and reads back exactly, the grid form is the small
// one for whole-number clusters, and damaged bytes end in one clear reason without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/puzzle/LevelPack.h"

namespace {

// Packs levels with PackLevel or PackLevelParts, reads the bytes back and compares the result with
// the source. Box makes a regular cluster that fits the compact form, and the tests change one
// property at a time to see which form is chosen. Floats are compared by their bits, so a lost
// sign on zero shows up. The damage tests cut good bytes or overwrite them at offsets counted from
// kHeader, so those offsets must change together with the byte layout.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSame(const LevelJson& a, const LevelJson& b) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameBits(a.scale[i], b.scale[i])) << "scale " << i;
        EXPECT_TRUE(SameBits(a.rotation[i], b.rotation[i])) << "rotation " << i;
    }
    EXPECT_EQ(a.moves, b.moves);
    // The loop below indexes both lists by the length of the first, so differing counts must end
    // the function here.
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    for (size_t i = 0; i < a.blocks.size(); ++i) {
        const BlockData &x = a.blocks[i], &y = b.blocks[i];
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(SameBits(x.pos[k], y.pos[k])) << "block " << i << " pos " << k;
        EXPECT_EQ(x.color, y.color) << "block " << i;
        EXPECT_EQ(x.dir, y.dir) << "block " << i;
        EXPECT_EQ(x.type, y.type) << "block " << i;
    }
}

// A w x h x d box listed layer by layer (y, then z, then x) as the generator writes it.
LevelJson Box(int w, int h, int d, glm::vec3 origin = {-1, -2, -3}) {
    LevelJson l;
    l.scale = glm::vec3(0.0f);
    l.rotation = {-28, 44, 0};
    l.moves = 948;
    for (int y = 0; y < h; ++y)
        for (int z = 0; z < d; ++z)
            for (int x = 0; x < w; ++x) {
                // Drops the cells whose coordinate sum leaves 1 when divided by 3. The 5 x 4 x 3
                // box keeps 40 of its 60 cells, and the origin corner, with sum 0, is kept in a
                // box of any size.
                if ((x + y + z) % 3 == 1) continue;  // holes
                BlockData b;
                b.pos = origin + glm::vec3(x, y, z);
                // Colours stay in 0..7 and directions in 0..5, so an unchanged box qualifies for
                // the grid form.
                b.color = (x * 7 + y) % 8;
                b.dir = (x + 2 * z) % 6;
                l.blocks.push_back(b);
            }
    return l;
}

// Magic, then a version byte and a form byte, six floats for scale and rotation, the moves, and
// the block count: 38 bytes. The body of either form starts right after it.
constexpr size_t kHeader = 4 + 2 + 24 + 4 + 4;

}  // namespace

TEST(LevelPack, EveryRecordReadsBackExactly) {
    struct Case {
        const char* name;
        LevelJson level;
        bool grid;  // small form expected
    };
    // Takes the level by value, so a change made for one row does not leak into the shared box.
    auto with = [](LevelJson l, auto change) {
        change(l);
        return l;
    };
    const LevelJson box = Box(5, 4, 3);
    // The grid form keeps whole-number cells in layer order with a small colour and a direction,
    // so a level with anything it can't hold must fall back to the list. A negative zero, for one,
    // would come back as plain zero. Odd scale and rotation do not matter, as the header holds
    // them as floats.
    const Case cases[] = {
        {"whole-number cluster", box, true},
        {"one cube", Box(1, 1, 1, {7, 0, 0}), true},
        {"far from the origin", Box(3, 3, 3, {-9000, 9000, 0}), true},
        {"no blocks", LevelJson{}, false},
        {"placeholder", with(box, [](LevelJson& l) { l.blocks[3].color = -1; }), false},
        {"half-unit position", with(box, [](LevelJson& l) { l.blocks[0].pos.x = 0.5f; }), false},
        {"negative zero", with(Box(2, 2, 2, {0, 0, 0}), [](LevelJson& l) { l.blocks[0].pos.y = -0.0f; }), false},
        {"out of layer order", with(box, [](LevelJson& l) { std::swap(l.blocks[0], l.blocks[5]); }), false},
        {"type set", with(box, [](LevelJson& l) { l.blocks[2].type = 4; }), false},
        {"colour past a nibble", with(box, [](LevelJson& l) { l.blocks[2].color = 16; }), false},
        {"odd scale and rotation", with(box, [](LevelJson& l) { l.scale = {0.7f, 1e-3f, 3}; l.rotation = {-0.0f, 1e5f, 1.0f / 3}; }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packed = PackLevel(c.level);
        EXPECT_TRUE(IsPackedLevel(packed));
        // Byte 5 tells the form: 0 for the grid, 1 for the list.
        EXPECT_EQ(packed[5] == 0, c.grid);
        std::string err;
        auto back = ParseLevelBytes(packed, &err);
        ASSERT_TRUE(back) << err;
        ExpectSame(c.level, *back);
    }
    // The grid form costs a bitmap bit a cell and a byte a cube.
    const std::string packed = PackLevel(box);
    // The 18 bytes are the box: three 4-byte origin coordinates and three 2-byte sizes. For this
    // box the sum is 38 + 18 + 8 + 40 = 104.
    EXPECT_EQ(packed.size(), kHeader + 18 + (5 * 4 * 3 + 7) / 8 + box.blocks.size());
}

TEST(LevelPack, BothFormsReadThroughOneEntry) {
    std::string err;
    auto json = ParseLevelBytes(R"({"blocks":[{"pos":{"x":1,"y":2,"z":3},"color":2,"dir":4}]})", &err);
    ASSERT_TRUE(json) << err;
    auto packed = ParseLevelBytes(PackLevel(*json), &err);
    ASSERT_TRUE(packed) << err;
    ExpectSame(*json, *packed);
    EXPECT_FALSE(ParseLevelBytes("FXL", &err));  // too short for the magic: read as JSON
    EXPECT_EQ(err, "not valid JSON");

    // A .json ending is replaced; an address without one gets .lvl added.
    EXPECT_EQ(PackedLevelAddress("/a/Levels/Level7.json"), "/a/Levels/Level7.lvl");
    EXPECT_EQ(PackedLevelAddress("/a/Levels/Level7"), "/a/Levels/Level7.lvl");
}

TEST(LevelPack, DamagedBytesFailWithOneReason) {
    const std::string grid = PackLevel(Box(4, 3, 2));
    LevelJson listed = Box(3, 2, 1);
    // One placeholder is enough to force the list form, whose offsets the rows below rely on.
    listed.blocks[0].color = -1;
    const std::string list = PackLevel(listed);
    ASSERT_EQ(list[5], 1);

    // Every cut of either form fails cleanly.
    for (const std::string* full : {&grid, &list})
        for (size_t n = 0; n < full->size(); ++n) {
            std::string err;
            // Called directly because ParseLevelBytes hands bytes without the full magic to the
            // JSON reader, and the shortest cuts would then test that one.
            EXPECT_FALSE(ParsePackedLevel(full->substr(0, n), &err)) << n;
            EXPECT_FALSE(err.empty()) << n;
        }

    // Overwrites without changing the length, so the reader meets the bad field and not a wrong
    // size. Zero bytes are passed as std::string(n, '\0'), since a "\0" literal would convert to
    // an empty string and change nothing.
    auto poke = [](std::string s, size_t at, const std::string& bytes) { return s.replace(at, bytes.size(), bytes); };
    // Lowest byte first: 1000, or 0x3E8, becomes E8 03 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto f32 = [&](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return u32(b);
    };
    const size_t countAt = kHeader - 4, gridAt = kHeader, listAt = kHeader;
    // The grid form ends with one byte a cube, so this is the last cube's. 0x70 puts 7 in its
    // upper half, where the direction is kept.
    const size_t cubesAt = grid.size() - 1;
    // Some rows also fix the order of the checks. A count of 1 << 30 must be refused as too many
    // before the length is compared, and a box of 4095 cells a side as too large. Clearing the
    // first bitmap byte leaves fewer marked cells than the count promises. In the list a record
    // takes 24 bytes: position at 0, colour at 12, direction at 16; the last row copies the second
    // record's position over the third's.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"wrong magic", poke(grid, 0, "JSON"), "not a packed level"},
        {"newer version", poke(grid, 4, "\x02"), "unknown version 2"},
        {"unknown form", poke(grid, 5, "\x07"), "unknown form 7"},
        {"scale not finite", poke(grid, 6, f32(std::numeric_limits<float>::quiet_NaN())), "scale is not finite"},
        {"rotation out of range", poke(grid, 18, f32(1e9f)), "rotation is out of range"},
        {"absurd count", poke(grid, countAt, u32(1u << 30)), "too many blocks"},
        {"count without cubes", poke(grid, countAt, u32(1000)), "wrong length"},
        {"a byte too many", grid + "x", "wrong length"},
        {"empty box", poke(grid, gridAt + 12, std::string(2, '\0')), "grid box out of range"},
        {"box past the coordinate bound", poke(grid, gridAt, u32(9999)), "grid box out of range"},
        {"box too large", poke(poke(poke(grid, gridAt + 12, "\xff\x0f"), gridAt + 14, "\xff\x0f"), gridAt + 16, "\xff\x0f"), "too large"},
        {"direction past 5", poke(grid, cubesAt, "\x70"), "dir is out of range"},
        {"fewer cells than cubes", poke(grid, gridAt + 18, std::string(1, '\0')), "cells for"},
        {"list position not finite", poke(list, listAt, f32(INFINITY)), "pos is not finite"},
        {"list colour out of range", poke(list, listAt + 12, u32(5000)), "color is out of range"},
        {"list direction out of range", poke(list, listAt + 16, u32(6)), "dir is out of range"},
        {"list repeats a cube", poke(list, listAt + 2 * 24, list.substr(listAt + 24, 12)), "repeats a position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(ParsePackedLevel(c.bytes, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

namespace {
std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += p;
    return s;
}
}  // namespace

// The form made for the archive: a grid level in four parts (header and box, bitmap, colours,
// directions) that join to bytes reading back exactly; anything else is its plain packed bytes.
TEST(LevelPack, PartsJoinToBytesThatReadBackExactly) {
    struct Case {
        const char* name;
        LevelJson level;
        // Four when the level is split, one when it falls back to the plain bytes.
        size_t parts;
    };
    LevelJson placeholder = Box(3, 2, 2);
    placeholder.blocks[1].color = -1;
    const Case cases[] = {
        {"whole-number cluster", Box(5, 4, 3), 4},
        {"one cube", Box(1, 1, 1, {7, 0, 0}), 4},
        {"two cubes: one colour byte", Box(3, 1, 1), 4},
        {"four cubes: a direction byte a third full", Box(6, 1, 1), 4},
        {"a wide box", Box(15, 6, 2), 4},
        {"placeholder: the list form", placeholder, 1},
        {"no blocks", LevelJson{}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> parts = PackLevelParts(c.level);
        ASSERT_EQ(parts.size(), c.parts);
        const std::string bytes = Joined(parts);
        // A level that can't be split must give just what PackLevel gives, not a further variant.
        if (c.parts == 1) {
            EXPECT_EQ(bytes, PackLevel(c.level));
        }
        std::string err;
        auto back = ParseLevelBytes(bytes, &err);
        ASSERT_TRUE(back) << err;
        ExpectSame(c.level, *back);
    }
    // Half a byte of colour and a third of a byte of direction a cube.
    const LevelJson box = Box(5, 4, 3);
    const size_t n = box.blocks.size();
    // Both divisions round up, as a part-used byte is still written. For 40 cubes that is 38 + 18
    // + 8 + 20 + 14 = 98 bytes, against 104 in the grid form.
    EXPECT_EQ(Joined(PackLevelParts(box)).size(), kHeader + 18 + (5 * 4 * 3 + 7) / 8 + (n + 1) / 2 + (n + 2) / 3);
}

TEST(LevelPack, DamagedSplitBytesFailWithOneReason) {
    const LevelJson odd = Box(4, 3, 2);
    const LevelJson five = Box(2, 2, 2, {0, 0, 0});  // the last colour byte and direction byte part used
    // Five cubes need three colour bytes, the last half used, and two direction bytes, the second
    // holding two of three. The first rows below damage those unused places.
    ASSERT_EQ(five.blocks.size(), 5u);
    const std::vector<std::string> parts = PackLevelParts(five);
    const std::string bytes = Joined(parts);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string err;
        EXPECT_FALSE(ParsePackedLevel(bytes.substr(0, n), &err)) << n;
        EXPECT_FALSE(err.empty()) << n;
    }
    // The joined bytes run header and box, bitmap, colours, directions, so the sizes of the parts
    // give the offsets.
    const size_t coloursAt = parts[0].size() + parts[1].size(), dirsAt = coloursAt + parts[2].size();
    auto poke = [](std::string s, size_t at, char v) {
        s[at] = v;
        return s;
    };
    // A direction byte holds three base-six digits, at most 5 + 5 * 6 + 5 * 36 = 215, so 216 is
    // out of range. Two directions make at most 35, and adding 30 to the second byte goes past
    // that, which means a third cube that is not there. The last row puts a grid body behind a
    // split header: for 16 cubes 3 + 16 = 19 bytes follow the box where 3 + 8 + 6 = 17 are due.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a colour past the last cube", poke(bytes, dirsAt - 1, static_cast<char>(bytes[dirsAt - 1] | 0x30)), "colours past the last cube"},
        {"a direction byte past 215", poke(bytes, dirsAt, static_cast<char>(216)), "blocks[0].dir is out of range"},
        {"a direction past the last cube", poke(bytes, dirsAt + 1, static_cast<char>(bytes[dirsAt + 1] + 6 * 5)), "directions past the last cube"},
        {"a byte too many", bytes + "x", "wrong length"},
        {"the grid form's length", Joined(PackLevelParts(odd)).substr(0, kHeader + 18) + PackLevel(odd).substr(kHeader + 18), "wrong length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(ParsePackedLevel(c.bytes, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}
