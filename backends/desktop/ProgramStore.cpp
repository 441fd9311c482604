/*
 * Keeps linked program binaries on disk, one file for each key, behind a header that lets a reader
 * reject a file that is not whole. save() encodes and writes; load() reads a bounded amount and
 * hands it to Decode, which checks signature, key, length and hash in that order. Failures to read
 * or write are logged and not thrown, and load() then returns nothing so that its caller can
 * compile instead.
 */
#include "backends/desktop/ProgramStore.h"

#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Files.h"

namespace fx {

namespace {
constexpr char kMagic[8] = {'F', 'X', 'G', 'L', 'P', 'R', 'G', '1'};
// 32 bytes in all: key at 8, format at 16, size at 20, hash at 24, program bytes from 32. Decode
// uses these offsets as plain numbers, so change both together.
constexpr size_t kHeader = sizeof kMagic + 8 + 4 + 4 + 8;  // magic, key, format, size, bytes' hash

// Lowest byte first whatever the machine: 0x0102 in 4 bytes is written as 02 01 00 00.
void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t Get(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    // Without the uint8_t step a char such as 0xff could be negative and set every higher bit of
    // v.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + static_cast<size_t>(i)])) << (8 * i);
    return v;
}
std::string_view Bytes(const std::vector<uint8_t>& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }
}  // namespace

uint64_t ProgramStore::Hash(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string ProgramStore::Encode(uint64_t key, const StoredProgram& program) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, key, 8);
    Put(out, program.format, 4);
    Put(out, program.bytes.size(), 4);
    Put(out, Hash(Bytes(program.bytes)), 8);
    out.append(Bytes(program.bytes));
    return out;
}

std::optional<StoredProgram> ProgramStore::Decode(std::string_view file, uint64_t key, std::string& why) {
    // The length test comes first because the Get calls below read up to byte 31 unchecked.
    if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a stored program";
        return std::nullopt;
    }
    if (Get(file, 8, 8) != key) {
        why = "made from other sources or by another driver";
        return std::nullopt;
    }
    const size_t size = static_cast<size_t>(Get(file, 20, 4));
    // The subtraction cannot wrap, as the file is known to hold at least kHeader bytes.
    if (size == 0 || size > kMaxBytes || file.size() - kHeader != size) {
        why = "cut short or padded";
        return std::nullopt;
    }
    const std::string_view body = file.substr(kHeader);
    if (Hash(body) != Get(file, 24, 8)) {
        why = "damaged (its bytes do not match their check)";
        return std::nullopt;
    }
    StoredProgram p;
    p.format = static_cast<uint32_t>(Get(file, 16, 4));
    p.bytes.assign(body.begin(), body.end());
    return p;
}

std::string ProgramStore::path(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.glprog", static_cast<unsigned long long>(key));
    return folder_ + "/" + name;
}

std::optional<StoredProgram> ProgramStore::load(uint64_t key) const {
    if (!enabled()) return std::nullopt;
    std::string text, error;
    const ReadStatus st = ReadFileBounded(path(key), kHeader + kMaxBytes, text, error);
    if (st == ReadStatus::Missing) return std::nullopt;
    if (st != ReadStatus::Ok) {
        Log::Warning("[GlRenderer] cannot read the stored program " + path(key) + ": " + error + "; compiling it");
        return std::nullopt;
    }
    std::string why;
    auto p = Decode(text, key, why);
    if (!p) Log::Warning("[GlRenderer] the stored program " + path(key) + " is " + why + "; compiling it again");
    return p;
}

void ProgramStore::save(uint64_t key, const StoredProgram& program) const {
    // The same limits as in Decode, so no file is written that load() would reject for its size.
    if (!enabled() || program.bytes.empty() || program.bytes.size() > kMaxBytes) return;
    std::string error;
    if (!MakeFolders(folder_, &error) || !WriteFileDurable(path(key), Encode(key, program), &error))
        Log::Warning("[GlRenderer] cannot store a program in " + folder_ + ": " + error);
}

}  // namespace fx
