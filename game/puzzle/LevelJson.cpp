/*
 * Turns level file text into a `LevelJson` and maps level numbers to file addresses.
 * `ParseLevelJson` checks size and nesting before it builds a document, then reads the fields
 * through small helpers that throw `Fail` with the field's place in the file. It catches that at
 * its end and hands the reason back as text. Missing fields keep the defaults of the records,
 * except `blocks`, which must be there.
 */
#include "game/puzzle/LevelJson.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// Bounds for outside input: far above any real level, far below what could hurt.
constexpr size_t kMaxTextBytes = 16u << 20;
constexpr int kMaxDepth = 32;
// The most cubes that still play at 30 frames a second on a software renderer (measured: 3,000
// cubes took 33 ms a frame with llvmpipe; the largest shipped level has 938).
constexpr size_t kMaxBlocks = 3000;
// A float near 10,000 still resolves steps of about 0.001, so neighbouring cells stay distinct
// after the narrowing in `ReadNumber`.
constexpr double kMaxCoord = 10000.0;
constexpr int64_t kMaxColor = 1023;

// Carries a reason up to `ParseLevelJson` or `UnreadInteger`. It does not derive from
// `std::exception`, so it needs a handler of its own.
struct Fail {
    std::string what;
};

// Depth of brackets outside strings; the parser never sees absurd nesting.
bool DepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escape = false;
    for (char c : text) {
        if (inString) {
            // An escaped quote does not end the string: in "a\"[" the bracket is still text and is
            // not counted.
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // A depth equal to the limit passes: with 32, the 33rd open bracket is refused. Stray
            // closing brackets can take the depth below zero, but the parser rejects such text.
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') --depth;
    }
    return true;
}

float ReadNumber(const json& j, const std::string& where, double limit) {
    if (!j.is_number()) throw Fail{where + " is not a number"};
    const double v = j.get<double>();
    if (!std::isfinite(v)) throw Fail{where + " is not finite"};
    // Checked as a double, before the narrowing to float; the limit itself is allowed.
    if (std::abs(v) > limit) throw Fail{where + " is out of range"};
    return static_cast<float>(v);
}

// The library keeps a parsed number as unsigned, signed or floating, and each form needs its own
// check. 3, -3 and 3.0 are accepted, 3.5 is not. `hi` must not be negative, because it is compared
// as unsigned.
int64_t ReadInteger(const json& j, const std::string& where, int64_t lo, int64_t hi) {
    int64_t v = 0;
    // Must come before the signed test, which is also true for unsigned values; a number above the
    // signed 64-bit range would turn negative there.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) throw Fail{where + " is out of range"};
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // The range is tested before the cast, since casting a double that does not fit the
        // integer type is undefined.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            throw Fail{where + " is not a whole number in range"};
        v = static_cast<int64_t>(d);
    } else {
        throw Fail{where + " is not an integer"};
    }
    if (v < lo || v > hi) throw Fail{where + " is out of range"};
    return v;
}

// A field the game never reads: kept when it is a 32-bit integer, otherwise the default; never a
// reason to refuse a level.
int UnreadInteger(const json& j, int fallback) {
    try {
        // The place is left empty because the message is dropped.
        return static_cast<int>(ReadInteger(j, "", INT32_MIN, INT32_MAX));
    } catch (const Fail&) {
        return fallback;
    }
}

// `v` comes in with the defaults, and an absent axis keeps its own: a scale of {"x": 2} gives (2,
// 1, 1). An axis that is present but not a valid number refuses the level.
glm::vec3 ReadVec(const json& j, const std::string& where, double limit, glm::vec3 v) {
    if (!j.is_object()) throw Fail{where + " is not an object with x, y and z"};
    static const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto it = j.find(names[i]);
        if (it != j.end()) v[i] = ReadNumber(*it, where + "." + names[i], limit);
    }
    return v;
}
}  // namespace

std::optional<LevelJson> ParseLevelJson(std::string_view text, std::string* error) {
    auto failWith = [&](const std::string& why) -> std::optional<LevelJson> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) return failWith("file too large (" + std::to_string(text.size()) + " bytes)");
    if (!DepthWithin(text, kMaxDepth)) return failWith("nesting deeper than " + std::to_string(kMaxDepth));
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return failWith("not valid JSON");
    if (!doc.is_object()) return failWith("top level is not an object");
    try {
        LevelJson level;
        // An absent scale stays at 1, while a written zero is kept, as it asks for the cluster to
        // be fitted.
        if (auto it = doc.find("scale"); it != doc.end()) level.scale = ReadVec(*it, "scale", 1000.0, level.scale);
        if (auto it = doc.find("rotation"); it != doc.end()) level.rotation = ReadVec(*it, "rotation", 100000.0, level.rotation);
        if (auto it = doc.find("moves"); it != doc.end()) level.moves = UnreadInteger(*it, level.moves);
        auto blocks = doc.find("blocks");
        if (blocks == doc.end()) throw Fail{"no blocks"};
        if (!blocks->is_array()) throw Fail{"blocks is not a list"};
        // Empty cells count towards this limit too.
        if (blocks->size() > kMaxBlocks) throw Fail{"too many blocks (" + std::to_string(blocks->size()) + ")"};
        level.blocks.reserve(blocks->size());
        std::set<std::tuple<float, float, float>> seen;
        for (size_t i = 0; i < blocks->size(); ++i) {
            const json& b = (*blocks)[i];
            const std::string where = "blocks[" + std::to_string(i) + "]";
            if (!b.is_object()) throw Fail{where + " is not an object"};
            BlockData d;
            if (auto it = b.find("pos"); it != b.end()) d.pos = ReadVec(*it, where + ".pos", kMaxCoord, d.pos);
            if (auto it = b.find("color"); it != b.end()) d.color = static_cast<int>(ReadInteger(*it, where + ".color", -kMaxColor, kMaxColor));
            // Any whole dir loads: the blocking rule and the arrow say what one outside 0..5 does.
            if (auto it = b.find("dir"); it != b.end()) d.dir = static_cast<int>(ReadInteger(*it, where + ".dir", INT32_MIN, INT32_MAX));
            if (auto it = b.find("type"); it != b.end()) d.type = UnreadInteger(*it, d.type);
            // Empty cells may share a position with each other or with a cube. Positions are
            // compared as exact floats, after the narrowing.
            if (d.color != -1) {
                // Two cubes in one place cannot both fly out; such a file is broken.
                if (!seen.insert({d.pos.x + 0.0f, d.pos.y + 0.0f, d.pos.z + 0.0f}).second)
                    throw Fail{where + " repeats the position (" + std::to_string(d.pos.x) + "," + std::to_string(d.pos.y) + "," +
                               std::to_string(d.pos.z) + ")"};
            }
            level.blocks.push_back(d);
        }
        return level;
    } catch (const Fail& f) {
        return failWith(f.what);
    } catch (const std::exception& e) {
        // Errors from the libraries leave the same way as the reader's own.
        return failWith(e.what());
    }
}

int CycledLevel(int level) {
    if (level <= kMainLevelFileCount) return level;
    // Files 300 to 896 are 597 levels: 897 gives 300, 1493 gives 896, and 1494 starts again at
    // 300.
    return 300 + (level - 897) % 597;
}

std::string LevelFileAddress(int level, bool dayChallenge) {
    // Challenge numbers are used as they are, without cycling.
    if (dayChallenge) return "Challenge/Level" + std::to_string(level) + ".json";
    return "Levels/Level" + std::to_string(CycledLevel(level)) + ".json";
}

int OrdinaryCount(const LevelJson& level) {
    int n = 0;
    for (const BlockData& b : level.blocks) n += b.color != -1 ? 1 : 0;
    return n;
}
