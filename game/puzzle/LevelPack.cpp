/*
 * Converts a level record to and from a compact byte form. Packing asks FitsGrid whether the
 * blocks can become a bitmap and falls back to a plain list if not, then writes header and body
 * through Writer. Reading takes the same fields in the same order through Reader and throws Fail
 * at the first broken bound, which ParsePackedLevel turns into an empty result with a text. In the
 * grid forms a cube stores no position of its own: the n-th set bit owns the n-th colour and
 * direction, so writer and reader must agree on the cell order.
 */
#include "game/puzzle/LevelPack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <tuple>

// Layout, little-endian:
//   "FXLV", version u8 = 1, form u8 (0 grid, 1 list, 2 split grid)
//   scale f32 x3, rotation f32 x3, moves i32, count u32
//   grid: origin i32 x3, size u16 x3 (x, y, z), occupancy bits (LSB first, x fastest, then z,
//         then y), then per cube in that order one byte: colour (bits 0-3) | dir << 4
//   split grid: the grid's origin, size and bits, then the colours two to a byte (the first in
//         the low nibble), then the directions three to a byte (d0 + 6 d1 + 36 d2); a last
//         partial byte's unused places are zero
//   list: per entry pos f32 x3, color i32, dir i32, type i32
namespace {

constexpr char kMagic[4] = {'F', 'X', 'L', 'V'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kGrid = 0, kList = 1, kSplit = 2;

// The same bounds as the JSON reader.
constexpr uint32_t kMaxBlocks = 3000;
// Far below 2^24, so each whole number within it has an exact float and casts to int without
// overflow.
constexpr double kMaxCoord = 10000.0;
constexpr int32_t kMaxColor = 1023;
// Caps the bitmap at 2 MiB; two cubes at opposite corners of the coordinate range would otherwise
// ask for 20001^3 bits.
constexpr uint64_t kMaxCells = uint64_t{1} << 24;

// Builds integers by shifting, not by copying memory, so the bytes come out little-endian on any
// host.
class Writer {
public:
    void bytes(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
    void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    std::string out;
};

// A cursor over borrowed bytes, which must outlive it and the pointers it hands out. A read that
// does not fit returns false and leaves both the position and the output as they were.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    size_t left() const { return b_.size() - at_; }
    bool take(size_t n, const char*& p) {
        // Compares with what is left because a sum of position and n could wrap.
        if (left() < n) return false;
        p = b_.data() + at_;
        at_ += n;
        return true;
    }
    bool u8(uint8_t& v) {
        const char* p;
        if (!take(1, p)) return false;
        v = static_cast<uint8_t>(*p);
        return true;
    }
    bool u16(uint16_t& v) {
        const char* p;
        if (!take(2, p)) return false;
        // The casts to uint8_t stop sign extension: a plain char of 0xFF could widen to -1 and
        // flood the high byte.
        v = static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
        return true;
    }
    bool u32(uint32_t& v) {
        const char* p;
        if (!take(4, p)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool f32(float& v) {
        uint32_t u;
        if (!u32(u)) return false;
        std::memcpy(&v, &u, 4);
        return true;
    }

private:
    std::string_view b_;
    size_t at_ = 0;
};

// Negative zero is refused because the grid rebuilds positions from integers and would give back
// plain zero, not the exact record.
bool Whole(float v) { return std::isfinite(v) && std::abs(v) <= kMaxCoord && v == std::floor(v) && !(v == 0.0f && std::signbit(v)); }

// Raster key of a whole-number position: y, then z, then x.
std::tuple<int, int, int> Key(const glm::vec3& p) { return {static_cast<int>(p.y), static_cast<int>(p.z), static_cast<int>(p.x)}; }

// Whether the grid form holds `level` exactly; sets the bounding box when it does.
bool FitsGrid(const LevelJson& level, std::array<int, 3>& lo, std::array<int, 3>& size) {
    // An empty level has no box to measure, so it becomes a list of zero entries.
    if (level.blocks.empty() || level.blocks.size() > kMaxBlocks) return false;
    lo = {INT32_MAX, INT32_MAX, INT32_MAX};
    std::array<int, 3> hi = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < level.blocks.size(); ++i) {
        const BlockData& b = level.blocks[i];
        // These are the limits of the cube encoding: four bits of colour, a base-6 direction, and
        // no room for a type.
        if (b.color < 0 || b.color > 15 || b.dir < 0 || b.dir > 5 || b.type != 0) return false;
        if (!Whole(b.pos.x) || !Whole(b.pos.y) || !Whole(b.pos.z)) return false;
        // The reader recovers cubes in bit order, so a list in another order would come back
        // rearranged, and a repeated position would share one bit.
        if (i > 0 && !(Key(level.blocks[i - 1].pos) < Key(b.pos))) return false;  // listed in raster order, once each
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], static_cast<int>(b.pos[a]));
            hi[a] = std::max(hi[a], static_cast<int>(b.pos[a]));
        }
    }
    uint64_t cells = 1;
    for (int a = 0; a < 3; ++a) {
        size[a] = hi[a] - lo[a] + 1;
        // A side is at most 20001 here, so the product fits 64 bits easily and each side fits the
        // u16 it is written as.
        cells *= static_cast<uint64_t>(size[a]);
    }
    return cells <= kMaxCells;
}

// Thrown and caught within ParsePackedLevel. It does not derive from std::exception, hence its own
// catch clause there.
struct Fail {
    std::string what;
};

// Finiteness is tested first because a NaN compares false with the limit and would pass the second
// test. The limit itself is allowed.
float Bounded(float v, double limit, const char* where) {
    if (!std::isfinite(v)) throw Fail{std::string(where) + " is not finite"};
    if (std::abs(v) > limit) throw Fail{std::string(where) + " is out of range"};
    return v;
}

}  // namespace

// Looks at the magic alone, so a packed file of an unknown version still reaches the packed reader
// and gets its error, not one about bad JSON.
bool IsPackedLevel(std::string_view bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0; }

namespace {

// The header, the grid's box and its bits, then the cubes: one byte each (grid), or colours and
// directions apart (split), each part its own string.
std::vector<std::string> Pack(const LevelJson& level, bool split) {
    Writer w;
    std::array<int, 3> lo{}, size{};
    // lo and size may be half filled when this is false; the list branch must not use them.
    const bool grid = FitsGrid(level, lo, size);
    w.bytes(kMagic, 4);
    w.u8(kVersion);
    w.u8(grid ? (split ? kSplit : kGrid) : kList);
    for (int a = 0; a < 3; ++a) w.f32(level.scale[a]);
    for (int a = 0; a < 3; ++a) w.f32(level.rotation[a]);
    w.i32(level.moves);
    w.u32(static_cast<uint32_t>(level.blocks.size()));
    if (!grid) {
        for (const BlockData& b : level.blocks) {
            for (int a = 0; a < 3; ++a) w.f32(b.pos[a]);
            w.i32(b.color);
            w.i32(b.dir);
            w.i32(b.type);
        }
        return {std::move(w.out)};
    }
    for (int a = 0; a < 3; ++a) w.i32(lo[a]);
    for (int a = 0; a < 3; ++a) w.u16(static_cast<uint16_t>(size[a]));
    const uint64_t cells = static_cast<uint64_t>(size[0]) * static_cast<uint64_t>(size[1]) * static_cast<uint64_t>(size[2]);
    std::string bits((cells + 7) / 8, '\0');
    for (const BlockData& b : level.blocks) {
        const uint64_t x = static_cast<uint64_t>(static_cast<int>(b.pos.x) - lo[0]);
        const uint64_t y = static_cast<uint64_t>(static_cast<int>(b.pos.y) - lo[1]);
        const uint64_t z = static_cast<uint64_t>(static_cast<int>(b.pos.z) - lo[2]);
        // In a box of 3 x 2 x 4 (x, y, z), offset (1, 1, 2) gives (1 * 4 + 2) * 3 + 1 = 19, which
        // is bit 3 of byte 2.
        const uint64_t cell = (y * static_cast<uint64_t>(size[2]) + z) * static_cast<uint64_t>(size[0]) + x;
        bits[cell / 8] = static_cast<char>(static_cast<uint8_t>(bits[cell / 8]) | (1u << (cell % 8)));
    }
    const size_t n = level.blocks.size();
    if (!split) {
        w.bytes(bits.data(), bits.size());
        // Colour 9 with direction 3 becomes 9 | 48 = 57.
        for (const BlockData& b : level.blocks) w.u8(static_cast<uint8_t>(b.color | (b.dir << 4)));
        return {std::move(w.out)};
    }
    // Both sizes round up: 5 cubes take 3 colour bytes and 2 direction bytes.
    std::string colours((n + 1) / 2, '\0'), dirs((n + 2) / 3, '\0');
    static constexpr int kPlace[3] = {1, 6, 36};
    for (size_t i = 0; i < n; ++i) {
        const BlockData& b = level.blocks[i];
        colours[i / 2] = static_cast<char>(static_cast<uint8_t>(colours[i / 2]) | b.color << (4 * (i % 2)));
        // Directions 5, 2, 4 add up to 5 + 12 + 144 = 161; the largest sum, 215, still fits the
        // byte.
        dirs[i / 3] = static_cast<char>(static_cast<uint8_t>(dirs[i / 3]) + b.dir * kPlace[i % 3]);
    }
    return {std::move(w.out), std::move(bits), std::move(colours), std::move(dirs)};
}

}  // namespace

// Without the split Pack returns exactly one string, so the front is the whole file.
std::string PackLevel(const LevelJson& level) { return std::move(Pack(level, false).front()); }

std::vector<std::string> PackLevelParts(const LevelJson& level) { return Pack(level, true); }

// `error` is written on failure and left alone on success. The second catch reports library
// exceptions, such as a failed allocation, the same way.
std::optional<LevelJson> ParsePackedLevel(std::string_view bytes, std::string* error) {
    try {
        Reader r(bytes);
        const char* magic;
        if (!r.take(4, magic) || std::memcmp(magic, kMagic, 4) != 0) throw Fail{"not a packed level"};
        uint8_t version = 0, form = 0;
        if (!r.u8(version) || !r.u8(form)) throw Fail{"truncated header"};
        if (version != kVersion) throw Fail{"unknown version " + std::to_string(version)};
        if (form != kGrid && form != kList && form != kSplit) throw Fail{"unknown form " + std::to_string(form)};
        LevelJson level;
        float v[6];
        for (float& f : v)
            if (!r.f32(f)) throw Fail{"truncated header"};
        for (int a = 0; a < 3; ++a) {
            level.scale[a] = Bounded(v[a], 1000.0, "scale");
            level.rotation[a] = Bounded(v[3 + a], 100000.0, "rotation");
        }
        int32_t moves = 0;
        uint32_t count = 0;
        if (!r.i32(moves) || !r.u32(count)) throw Fail{"truncated header"};
        level.moves = moves;
        // Bounded before it sizes anything: the length sums and reservations below work with 3000
        // entries at most.
        if (count > kMaxBlocks) throw Fail{"too many blocks (" + std::to_string(count) + ")"};

        if (form == kList) {
            // An entry is six 4-byte fields. The exact match refuses trailing bytes and also means
            // the reads in the loop cannot run short, so their results go unchecked.
            if (r.left() != static_cast<size_t>(count) * 24) throw Fail{"list of " + std::to_string(count) + " blocks has " + std::to_string(r.left()) + " bytes"};
            level.blocks.resize(count);
            std::set<std::tuple<float, float, float>> seen;
            for (uint32_t i = 0; i < count; ++i) {
                BlockData& b = level.blocks[i];
                const std::string where = "blocks[" + std::to_string(i) + "]";
                for (int a = 0; a < 3; ++a) {
                    float f = 0;
                    r.f32(f);
                    b.pos[a] = Bounded(f, kMaxCoord, (where + ".pos").c_str());
                }
                int32_t color = 0, dir = 0, type = 0;
                r.i32(color);
                r.i32(dir);
                r.i32(type);
                if (color < -kMaxColor || color > kMaxColor) throw Fail{where + ".color is out of range"};
                if (dir < 0 || dir > 5) throw Fail{where + ".dir is out of range"};
                b.color = color;
                b.dir = dir;
                b.type = type;
                // Entries of colour -1 may share a position and are not recorded. Adding 0.0f
                // turns -0 into 0, so both count as the same place.
                if (b.color != -1 && !seen.insert({b.pos.x + 0.0f, b.pos.y + 0.0f, b.pos.z + 0.0f}).second)
                    throw Fail{where + " repeats a position"};
            }
            return level;
        }

        int32_t lo[3];
        uint16_t size[3];
        for (int32_t& o : lo)
            if (!r.i32(o)) throw Fail{"truncated grid"};
        for (uint16_t& s : size)
            if (!r.u16(s)) throw Fail{"truncated grid"};
        uint64_t cells = 1;
        for (int a = 0; a < 3; ++a) {
            // Every cell's position must stay within the coordinate bound.
            if (size[a] == 0 || lo[a] < -kMaxCoord || static_cast<double>(lo[a]) + size[a] - 1 > kMaxCoord) throw Fail{"grid box out of range"};
            cells *= size[a];
        }
        if (cells > kMaxCells) throw Fail{"grid of " + std::to_string(cells) + " cells is too large"};
        const size_t bitBytes = static_cast<size_t>((cells + 7) / 8);
        const size_t cubeBytes = form == kSplit ? (count + 1) / 2 + (count + 2) / 3 : count;
        // With the length exact, the two takes below must succeed and the pointers cover
        // everything the cube loop indexes.
        if (r.left() != bitBytes + cubeBytes) throw Fail{"grid of " + std::to_string(count) + " cubes has the wrong length"};
        const char* bits = nullptr;
        const char* cubes = nullptr;
        r.take(bitBytes, bits);
        r.take(cubeBytes, cubes);
        // With 10 cells the second byte uses 2 bits; a higher one set would decode to a cell
        // outside the box.
        if (cells % 8 != 0 && (static_cast<uint8_t>(bits[bitBytes - 1]) >> (cells % 8)) != 0) throw Fail{"bits past the grid"};
        // Split: colours two to a byte, then directions three to a byte.
        const uint8_t* colours = reinterpret_cast<const uint8_t*>(cubes);
        const uint8_t* dirs = colours + (count + 1) / 2;
        if (form == kSplit) {
            if (count % 2 == 1 && colours[count / 2] >> 4 != 0) throw Fail{"colours past the last cube"};
            for (size_t i = 0; i < (count + 2) / 3; ++i) {
                // 216 is 6^3, one more than three base-6 digits can hold; the decoding's % 6 would
                // quietly wrap it to 0.
                if (dirs[i] >= 216) throw Fail{"blocks[" + std::to_string(3 * i) + "].dir is out of range"};
                const size_t used = std::min<size_t>(3, count - 3 * i);
                // With 7 cubes the third byte holds one direction, so it must be below 6; with 8
                // it holds two and must be below 36.
                if (used < 3 && dirs[i] >= (used == 1 ? 6 : 36)) throw Fail{"directions past the last cube"};
            }
        }
        level.blocks.reserve(count);
        const uint64_t nx = size[0], nz = size[2];
        for (size_t byte = 0; byte < bitBytes; ++byte) {
            uint8_t m = static_cast<uint8_t>(bits[byte]);
            // Visits the set bits from low to high, clearing the lowest each time; the loop test
            // also keeps zero from __builtin_ctz, which is undefined for it.
            while (m) {
                const int bit = __builtin_ctz(m);
                m = static_cast<uint8_t>(m & (m - 1));
                const uint64_t cell = byte * 8 + static_cast<uint64_t>(bit);
                const size_t i = level.blocks.size();
                // Must come before the cube data is read, since index `count` lies past its end.
                // Too few set bits are caught after the loop.
                if (i == count) throw Fail{"more cells than the " + std::to_string(count) + " cubes"};
                int colour = 0, dir = 0;
                if (form == kSplit) {
                    static constexpr int kPlace[3] = {1, 6, 36};
                    colour = colours[i / 2] >> (4 * (i % 2)) & 15;
                    dir = dirs[i / 3] / kPlace[i % 3] % 6;
                } else {
                    const uint8_t c = static_cast<uint8_t>(cubes[i]);
                    colour = c & 15;
                    dir = c >> 4;
                }
                // Matters for the one-byte form, whose high nibble can reach 15; the split form's
                // % 6 already stays below 6.
                if (dir > 5) throw Fail{"blocks[" + std::to_string(i) + "].dir is out of range"};
                BlockData b;
                // Undoes the packing index: cell 19 in a 3 x 2 x 4 box gives x = 19 % 3 = 1, z = 6
                // % 4 = 2, y = 19 / 12 = 1.
                b.pos.x = static_cast<float>(lo[0] + static_cast<int32_t>(cell % nx));
                b.pos.z = static_cast<float>(lo[2] + static_cast<int32_t>((cell / nx) % nz));
                b.pos.y = static_cast<float>(lo[1] + static_cast<int32_t>(cell / (nx * nz)));
                b.color = colour;
                b.dir = dir;
                level.blocks.push_back(b);
            }
        }
        if (level.blocks.size() != count) throw Fail{"grid holds " + std::to_string(level.blocks.size()) + " cells for " + std::to_string(count) + " cubes"};
        return level;
    } catch (const Fail& f) {
        if (error) *error = f.what;
        return std::nullopt;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The content decides, not the file name, so a level at either kind of address may hold either
// form.
std::optional<LevelJson> ParseLevelBytes(std::string_view bytes, std::string* error) {
    return IsPackedLevel(bytes) ? ParsePackedLevel(bytes, error) : ParseLevelJson(bytes, error);
}

// Works on the text alone and minds case: "a.json" gives "a.lvl", but "a.JSON" gives "a.JSON.lvl".
std::string PackedLevelAddress(const std::string& address) {
    constexpr std::string_view json = ".json";
    if (address.size() >= json.size() && address.compare(address.size() - json.size(), json.size(), json) == 0)
        return address.substr(0, address.size() - json.size()) + ".lvl";
    return address + ".lvl";
}
