#pragma once
// Linked GPU programs kept between runs, as the driver hands them out: a software driver spends
// most of a first frame compiling its one program otherwise. A stored program is used only
// when it was made from the same sources by the same driver and its bytes are whole; anything
// else is compiled again (and stored anew).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

struct StoredProgram {
    uint32_t format = 0;  // the driver's binary format
    std::vector<uint8_t> bytes;
};

class ProgramStore {
public:
    static constexpr size_t kMaxBytes = 16u << 20;

    // A 64-bit FNV-1a hash: the key of a program (driver and sources) and the check of its bytes.
    static uint64_t Hash(std::string_view text, uint64_t seed = 14695981039346656037ull);

    // The file's text for a program made under `key`.
    static std::string Encode(uint64_t key, const StoredProgram& program);
    // The program in a file's text when it was stored under `key` and is whole; otherwise none,
    // with the reason.
    static std::optional<StoredProgram> Decode(std::string_view file, uint64_t key, std::string& why);

    // Files in `folder` (empty: storing is off), one per key.
    explicit ProgramStore(std::string folder) : folder_(std::move(folder)) {}
    bool enabled() const { return !folder_.empty(); }
    // The stored program for `key`; a file that is there but unusable logs one warning.
    std::optional<StoredProgram> load(uint64_t key) const;
    void save(uint64_t key, const StoredProgram& program) const;

private:
    std::string path(uint64_t key) const;
    std::string folder_;
};

}  // namespace fx
