#pragma once
// Many small files as one: a compressed archive of named entries, read whole on first need.
// Shipping a thousand level files as one file keeps the folder small and the load a single read.
// Archives are outside input: the reader bounds every size and gives one clear reason on failure.
//
// Layout: "FXAR", a version byte, the entry count and the unpacked size (both 32-bit, little
// end first), then a zlib stream of the entries. Version 1: each entry a 16-bit name length, the
// name (a relative path: no leading '/', no "..") and a 32-bit length with the bytes. Version 2
// (columns): a byte with the number of parts an entry has, then each entry's name length, name
// and its parts' 32-bit lengths, then every entry's first part, every entry's second part, and
// so on; an entry's bytes are its parts joined. Entries alike in shape (levels: a header, a
// bitmap, colours, directions) then put like bytes next to like, which compresses far better.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

class Archive {
public:
    static constexpr uint32_t kMaxEntries = 1u << 16;
    static constexpr uint32_t kMaxUnpackedBytes = 64u << 20;
    static constexpr size_t kMaxNameBytes = 255;
    static constexpr size_t kMaxParts = 8;
    static constexpr uint8_t kVersionEntries = 1, kVersionColumns = 2;

    // Reads archive bytes; on failure nothing, and the reason in `error` when given.
    static std::optional<Archive> Read(std::string_view bytes, std::string* error = nullptr);
    // The raw layout before compression (what the writer compresses and the reader unpacks).
    static std::string Entries(const std::map<std::string, std::string>& files);
    // The same for version 2: each entry given as its parts (at most kMaxParts; an entry with
    // fewer has empty parts after its own).
    static std::string Columns(const std::map<std::string, std::vector<std::string>>& files);
    // True when the name may be an entry's (the writer checks the same rule as the reader).
    static bool ValidName(std::string_view name);

    // The entry's bytes, or nothing when the archive has no such entry.
    std::optional<std::string_view> find(const std::string& name) const;
    size_t size() const { return index_.size(); }

private:
    // Version 2: the table after the unpacked bytes' first, then the columns joined per entry.
    bool readColumns(uint32_t count, std::string* error);
    std::string raw_;
    std::map<std::string, std::pair<size_t, size_t>> index_;  // offset and length in raw_
};

}  // namespace fx
