#include "Pack.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/puzzle/LevelPack.h"

namespace fs = std::filesystem;

namespace levels {

namespace {

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameVec(const glm::vec3& a, const glm::vec3& b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z); }

}  // namespace

bool SameLevel(const LevelJson& a, const LevelJson& b) {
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
    for (const char* folder : {"Levels", "Challenge"}) {
        const fs::path sub = fs::path(dir) / folder;
        std::error_code ec;
        if (!fs::is_directory(sub, ec)) continue;
        for (const auto& e : fs::directory_iterator(sub, ec)) {
            const fs::path p = e.path();
            if (p.extension() != ".json" || p.filename().string().rfind("Level", 0) != 0) continue;
            ++s.levels;
            std::ifstream in(p, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            const fs::path twin = PackedLevelAddress(p.string());
            fs::remove(twin, ec);  // a level that does not pack loads from its JSON
            std::string err;
            std::optional<LevelJson> level = ParseLevelJson(text, &err);
            if (!level) {
                out << p.string() << ": does not load: " << err << "\n";
                continue;
            }
            const std::string packed = PackLevel(*level);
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
            ++s.packed;
            s.jsonBytes += text.size();
            s.packedBytes += packed.size();
        }
    }
    return s;
}

}  // namespace levels
