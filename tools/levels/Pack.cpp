/*
 * Converts a level folder's JSON sources into packed twins, then gathers the whole set into one
 * compressed archive. Both passes walk the same source list. The bundling pass takes a twin
 * wherever one exists, so packing has to come first if the archive is to hold packed forms. Each
 * pass decodes its own output in memory and compares it with the input before writing it. A bad
 * level costs the packing pass only that level, while a failure in bundling ends it with a size of
 * 0.
 */
#include "Pack.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <map>
#include <vector>

#include <zlib.h>

#include "engine/assets/Archive.h"
#include "game/puzzle/LevelPack.h"

namespace fs = std::filesystem;

namespace levels {

namespace {

// Compares bits, not values: 0.0 and -0.0 count as different, and two NaNs with the same bits
// count as equal, which == would get the other way round.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameVec(const glm::vec3& a, const glm::vec3& b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z); }

// The level sources ("LevelN.json") of a level folder's main and challenge sets.
std::vector<fs::path> LevelSources(const std::string& dir) {
    // Directory iteration has no defined order, so nothing may depend on the order of this list;
    // BundleDir gets a stable order from its maps.
    std::vector<fs::path> out;
    for (const char* folder : {"Levels", "Challenge"}) {
        const fs::path sub = fs::path(dir) / folder;
        std::error_code ec;
        if (!fs::is_directory(sub, ec)) continue;
        for (const auto& e : fs::directory_iterator(sub, ec)) {
            const fs::path p = e.path();
            // rfind with position 0 tests only the start of the name: "Level12.json" passes,
            // "MyLevel12.json" does not.
            if (p.extension() == ".json" && p.filename().string().rfind("Level", 0) == 0) out.push_back(p);
        }
    }
    return out;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

bool SameLevel(const LevelJson& a, const LevelJson& b) {
    // The block counts must match before the loop below, which indexes both lists with one
    // counter.
    if (!SameVec(a.scale, b.scale) || !SameVec(a.rotation, b.rotation) || a.moves != b.moves || a.blocks.size() != b.blocks.size())
        return false;
    for (size_t i = 0; i < a.blocks.size(); ++i) {
        const BlockData &x = a.blocks[i], &y = b.blocks[i];
        if (!SameVec(x.pos, y.pos) || x.color != y.color || x.dir != y.dir || x.type != y.type) return false;
    }
    return true;
}

PackSummary PackDir(const std::string& dir, std::ostream& out) {
    PackSummary s;
    std::error_code ec;
    for (const fs::path& p : LevelSources(dir)) {
        // Counted before anything can fail, so levels minus packed is the number of failures.
        ++s.levels;
        const std::string text = ReadBytes(p);
        const fs::path twin = PackedLevelAddress(p.string());
        fs::remove(twin, ec);  // a level that does not pack loads from its JSON
        std::string err;
        std::optional<LevelJson> level = ParseLevelJson(text, &err);
        if (!level) {
            out << p.string() << ": does not load: " << err << "\n";
            continue;
        }
        std::string packed;
        // The twin is simply its parts joined in order; BundleDir depends on this when it splits a
        // twin again and compares the joined result.
        for (const std::string& part : PackLevelParts(*level)) packed += part;
        std::optional<LevelJson> back = ParsePackedLevel(packed, &err);
        if (!back || !SameLevel(*level, *back)) {
            out << p.string() << ": the packed form does not read back the same" << (back ? "" : ": " + err) << "\n";
            continue;
        }
        std::ofstream o(twin, std::ios::binary | std::ios::trunc);
        o.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        if (!o) {
            out << twin.string() << ": cannot write\n";
            continue;
        }
        // The byte totals cover only levels whose twin was written, so the two sums describe the
        // same set.
        ++s.packed;
        s.jsonBytes += text.size();
        s.packedBytes += packed.size();
    }
    return s;
}

size_t BundleDir(const std::string& dir, std::ostream& out) {
    // Each level in its parts (header, bitmap, colours, directions), so that the archive puts
    // every level's bitmap together, then every level's colours, and so on.
    std::map<std::string, std::string> files;
    std::map<std::string, std::vector<std::string>> parts;
    std::error_code ec;
    for (const fs::path& p : LevelSources(dir)) {
        const fs::path twin = PackedLevelAddress(p.string());
        const fs::path pick = fs::exists(twin, ec) ? twin : p;
        // The key keeps the folder, as in "Levels/Level12.json", because both folders may hold a
        // file of the same name.
        const std::string name = p.parent_path().filename().string() + "/" + pick.filename().string();
        files[name] = ReadBytes(pick);
        std::vector<std::string> split = {files[name]};
        if (IsPackedLevel(files[name]))
            if (auto level = ParsePackedLevel(files[name])) {
                std::vector<std::string> p = PackLevelParts(*level);
                std::string joined;
                for (const std::string& x : p) joined += x;
                if (joined == files[name]) split = std::move(p);  // a twin of an older form stays whole
            }
        parts[name] = std::move(split);
    }
    const std::string raw = fx::Archive::Columns(parts);
    // size goes into compress2 as the buffer's capacity, here zlib's worst case, and comes out as
    // the length used, hence the resize afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        out << "Levels.pack: cannot compress\n";
        return 0;
    }
    packed.resize(size);
    // The header takes 13 bytes: four of magic, one of version, then the file count and the
    // uncompressed size, each low byte first. 925 files would be written as 9D 03 00 00.
    std::string bytes = "FXAR";
    bytes.push_back(static_cast<char>(fx::Archive::kVersionColumns));
    for (uint32_t v : {static_cast<uint32_t>(files.size()), static_cast<uint32_t>(raw.size())})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    bytes += packed;

    std::string err;
    std::optional<fx::Archive> back = fx::Archive::Read(bytes, &err);
    // Equal counts plus a match for every name rule out both lost and extra entries. When Read
    // fails, same starts false and the short circuit keeps back from being dereferenced.
    bool same = back && back->size() == files.size();
    for (const auto& [name, data] : files) same = same && back->find(name) == std::string_view(data);
    if (!same) {
        out << "Levels.pack: does not read back the same" << (back ? "" : ": " + err) << "\n";
        return 0;
    }
    const fs::path path = fs::path(dir) / kLevelArchiveAddress;
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!o) {
        out << path.string() << ": cannot write\n";
        return 0;
    }
    return bytes.size();
}

}  // namespace levels
