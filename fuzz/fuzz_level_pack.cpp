// The packed level reader on arbitrary bytes: it must never crash, hang or throw; whatever it
// accepts must be a level the game can play, and must pack again to bytes that read the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <limits>
#include <random>

#include "game/puzzle/LevelPack.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float EdgeCoord(std::minstd_rand& r) {
    static const float v[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 9999.0f, 10000.0f, 10001.0f, -10000.0f, 65535.0f, 1e30f,
                              std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e-40f};
    return v[r() % (sizeof v / sizeof *v)];
}
int EdgeInt(std::minstd_rand& r) {
    static const int v[] = {0, 1, 5, 6, 15, 16, -1, 1023, 1024, -1023, -1024, 2147483647, -2147483647 - 1};
    return v[r() % (sizeof v / sizeof *v)];
}
}  // namespace

// A packed level that reads is changed as a level (cubes added, dropped, moved off the grid or
// past a bound, recoloured, turned) and packed again, so every form and its bounds are reached;
// then, at times, one of its header fields is broken by hand. Bytes that do not read take
// libFuzzer's own mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand r(seed);
    auto level = ParsePackedLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!level || r() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    auto& blocks = level->blocks;
    for (int edits = 1 + static_cast<int>(r() % 3); edits > 0; --edits) {
        BlockData* b = blocks.empty() ? nullptr : &blocks[r() % blocks.size()];
        switch (r() % 9) {
        case 0:  // a neighbour, on the grid
            if (b && blocks.size() < 3100) {
                BlockData n = *b;
                n.pos[static_cast<int>(r() % 3)] += r() % 2 ? 1.0f : -1.0f;
                blocks.push_back(n);
            }
            break;
        case 1:
            if (b) blocks.erase(blocks.begin() + (b - blocks.data()));
            break;
        case 2:  // off the grid, or past a bound
            if (b) b->pos[static_cast<int>(r() % 3)] = EdgeCoord(r);
            break;
        case 3:
            if (b) b->color = EdgeInt(r);
            break;
        case 4:
            if (b) b->dir = EdgeInt(r);
            break;
        case 5:
            if (b) b->type = EdgeInt(r);
            break;
        case 6: level->moves = EdgeInt(r); break;
        case 7: (r() % 2 ? level->scale : level->rotation)[static_cast<int>(r() % 3)] = EdgeCoord(r); break;
        default:  // a wide cluster: a large bitmap
            if (b && blocks.size() < 3100) {
                BlockData n = *b;
                n.pos[static_cast<int>(r() % 3)] += static_cast<float>(r() % 300);
                blocks.push_back(n);
            }
            break;
        }
    }
    std::string bytes;
    if (r() % 2) {
        bytes = PackLevel(*level);
    } else {  // the split form the archive carries
        for (const std::string& part : PackLevelParts(*level)) bytes += part;
    }
    switch (r() % 6) {
    case 0:  // a header field (form, counts, sizes, origin) set by hand
        if (bytes.size() > 6) bytes[5 + r() % std::min<size_t>(bytes.size() - 5, 44)] = static_cast<char>(r() % 4 == 0 ? 0xff : r() % 4);
        break;
    case 1:  // cut short
        if (!bytes.empty()) bytes.resize(r() % bytes.size());
        break;
    case 2:  // trailing bytes
        bytes.append(1 + r() % 8, static_cast<char>(r()));
        break;
    default: break;
    }
    if (bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto level = ParsePackedLevel(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!level) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const BlockData& b : level->blocks) {
        if (b.dir < 0 || b.dir > 5) std::abort();
        if (!std::isfinite(b.pos.x) || !std::isfinite(b.pos.y) || !std::isfinite(b.pos.z)) std::abort();
    }
    if (!std::isfinite(level->scale.x + level->scale.y + level->scale.z)) std::abort();
    std::string split;
    for (const std::string& part : PackLevelParts(*level)) split += part;
    for (const std::string& bytes : {PackLevel(*level), split}) {
        auto again = ParsePackedLevel(bytes, &error);
        if (!again || again->blocks.size() != level->blocks.size() || again->moves != level->moves) std::abort();
        for (size_t i = 0; i < level->blocks.size(); ++i) {
            const BlockData &a = level->blocks[i], &b = again->blocks[i];
            for (int k = 0; k < 3; ++k)
                if (!Same(a.pos[k], b.pos[k])) std::abort();
            if (a.color != b.color || a.dir != b.dir || a.type != b.type) std::abort();
        }
    }
    return 0;
}
