/*
 * Reads and lays out archives that hold many named entries in one compressed block. Read checks
 * the header, inflates the block into raw_ and fills index_ with an offset and a length per entry,
 * either directly or, for the column layout, through readColumns. Entries and Columns build the
 * matching uncompressed layouts, without header or compression. A parse either accounts for every
 * unpacked byte or yields no archive, and find then answers from raw_ without copying.
 */
#include "engine/assets/Archive.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Inflate comes from the picture decoder the engine already links (its PNG reader needs it).
#include <stb_image.h>

namespace fx {

namespace {

constexpr char kMagic[4] = {'F', 'X', 'A', 'R'};

struct Reader {
    std::string_view s;
    size_t at = 0;
    bool take(size_t n, std::string_view& out) {
        // Since at never passes the end, the subtraction cannot wrap, whereas at + n could for a
        // huge n. A failed take leaves the position where it was.
        if (s.size() - at < n) return false;
        out = s.substr(at, n);
        at += n;
        return true;
    }
    bool u16(uint32_t& v) {
        std::string_view b;
        if (!take(2, b)) return false;
        v = static_cast<uint8_t>(b[0]) | static_cast<uint32_t>(static_cast<uint8_t>(b[1])) << 8;
        return true;
    }
    bool u32(uint32_t& v) {
        std::string_view b;
        if (!take(4, b)) return false;
        v = 0;
        // Goes from the last byte to the first, because the lowest byte is stored first: 2C 01 00
        // 00 reads as 300.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
        return true;
    }
};

// Writes the low byte first, as Reader expects, and keeps just the lowest bytes of v: 300 in two
// bytes is 2C 01.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool Archive::ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The last part ends at name.size(), which moves start one past it and ends the loop. "a/b"
    // checks "a" and "b", while "a//b" fails on the empty part between the slashes.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Names have to pass ValidName for Read to accept the result; its length limit also keeps them
// well within the 16-bit length field.
std::string Archive::Entries(const std::map<std::string, std::string>& files) {
    std::string raw;
    for (const auto& [name, bytes] : files) {
        Put(raw, static_cast<uint32_t>(name.size()), 2);
        raw += name;
        Put(raw, static_cast<uint32_t>(bytes.size()), 4);
        raw += bytes;
    }
    return raw;
}

// With a = {"AB", "C"} and b = {"D"}, there are two parts: the table lists lengths 2, 1 for a and
// 1, 0 for b, and the data follows as "AB", "D", "C".
std::string Archive::Columns(const std::map<std::string, std::vector<std::string>>& files) {
    // No entries means no bytes at all, not even the part count; readColumns skips that byte for a
    // count of 0 to match.
    if (files.empty()) return {};
    size_t parts = 1;
    for (const auto& [name, p] : files) parts = std::max(parts, p.size());
    parts = std::min(parts, kMaxParts);
    std::string raw(1, static_cast<char>(parts));
    for (const auto& [name, p] : files) {
        Put(raw, static_cast<uint32_t>(name.size()), 2);
        raw += name;
        for (size_t i = 0; i < parts; ++i) Put(raw, static_cast<uint32_t>(i < p.size() ? p[i].size() : 0), 4);
    }
    for (size_t i = 0; i < parts; ++i)
        for (const auto& [name, p] : files)
            if (i < p.size()) raw += p[i];
    return raw;
}

std::optional<Archive> Archive::Read(std::string_view bytes, std::string* error) {
    Reader head{bytes};
    std::string_view magic;
    std::string_view version;
    uint32_t count = 0, unpacked = 0;
    // Fail's own result is dropped by the comma, so each of these lines stores the reason and
    // returns an empty optional.
    if (!head.take(4, magic) || std::memcmp(magic.data(), kMagic, 4) != 0) return Fail(error, "not an archive"), std::nullopt;
    if (!head.take(1, version) || (static_cast<uint8_t>(version[0]) != kVersionEntries && static_cast<uint8_t>(version[0]) != kVersionColumns))
        return Fail(error, "unknown archive version"), std::nullopt;
    const bool columns = static_cast<uint8_t>(version[0]) == kVersionColumns;
    if (!head.u32(count) || !head.u32(unpacked)) return Fail(error, "archive header cut short"), std::nullopt;
    if (count > kMaxEntries) return Fail(error, "archive lists too many entries"), std::nullopt;
    // Checked before the resize below, so a header cannot ask for more than 64 MiB of memory.
    if (unpacked > kMaxUnpackedBytes) return Fail(error, "archive unpacks too large"), std::nullopt;
    if (count == 0 && unpacked != 0) return Fail(error, "archive sizes disagree"), std::nullopt;

    Archive a;
    a.raw_.resize(unpacked);
    const std::string_view packed = bytes.substr(head.at);
    if (unpacked > 0) {
        // The decoder takes its lengths as int, so a larger input could not be passed on
        // correctly.
        if (packed.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "archive too large"), std::nullopt;
        const int got = stbi_zlib_decode_buffer(a.raw_.data(), static_cast<int>(unpacked), packed.data(), static_cast<int>(packed.size()));
        // The decoder returns the number of bytes written, or -1 on failure, so a stream that ends
        // short of the stated size is refused too.
        if (got != static_cast<int>(unpacked)) return Fail(error, "archive data is damaged"), std::nullopt;
    }

    if (columns) {
        if (!a.readColumns(count, error)) return std::nullopt;
        return a;
    }
    Reader r{a.raw_};
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLen = 0, size = 0;
        std::string_view name, data;
        if (!r.u16(nameLen) || !r.take(nameLen, name) || !r.u32(size) || !r.take(size, data))
            return Fail(error, "archive entry " + std::to_string(i) + " cut short"), std::nullopt;
        if (!ValidName(name)) return Fail(error, "archive entry " + std::to_string(i) + " has a bad name"), std::nullopt;
        // take has already moved past the data, so its start is r.at - size. Offsets are stored
        // rather than views because they stay right when the Archive is moved.
        if (!a.index_.emplace(std::string(name), std::make_pair(r.at - size, size_t{size})).second)
            return Fail(error, "archive lists " + std::string(name) + " twice"), std::nullopt;
    }
    if (r.at != a.raw_.size()) return Fail(error, "archive has bytes after its entries"), std::nullopt;
    return a;
}

bool Archive::readColumns(uint32_t count, std::string* error) {
    Reader r{raw_};
    std::string_view partsByte;
    if (count > 0 && !r.take(1, partsByte)) return Fail(error, "archive column count cut short");
    const size_t parts = count > 0 ? static_cast<uint8_t>(partsByte[0]) : 0;
    if (count > 0 && (parts == 0 || parts > kMaxParts)) return Fail(error, "archive has " + std::to_string(parts) + " parts an entry");
    struct Listed {
        std::string_view name;
        uint32_t sizes[kMaxParts];
    };
    std::vector<Listed> listed(count);
    // 64 bits hold the largest possible sum, 65536 entries of 8 parts just under 4 GiB each, which
    // 32 bits would wrap.
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLen = 0;
        if (!r.u16(nameLen) || !r.take(nameLen, listed[i].name)) return Fail(error, "archive entry " + std::to_string(i) + " cut short");
        for (size_t p = 0; p < parts; ++p) {
            if (!r.u32(listed[i].sizes[p])) return Fail(error, "archive entry " + std::to_string(i) + " cut short");
            total += listed[i].sizes[p];
        }
        if (!ValidName(listed[i].name)) return Fail(error, "archive entry " + std::to_string(i) + " has a bad name");
    }
    // r.at now stands at the first column. Together with the next test this makes the listed sizes
    // match the remaining bytes exactly, which keeps the copies below inside both buffers.
    if (total > raw_.size() - r.at) return Fail(error, "archive entries hold more than it unpacked");
    if (total < raw_.size() - r.at) return Fail(error, "archive has bytes after its entries");
    // Each entry's parts joined, in listed order; the columns stay where they were unpacked.
    std::string joined(static_cast<size_t>(total), '\0');
    std::vector<size_t> at(count);
    size_t end = 0;
    for (uint32_t i = 0; i < count; ++i) {
        at[i] = end;
        for (size_t p = 0; p < parts; ++p) end += listed[i].sizes[p];
    }
    // One write position per entry, starting at the entry's offset and moving on as its parts
    // arrive; at keeps the starts for the index.
    std::vector<size_t> fill = at;
    size_t from = r.at;
    // Parts form the outer loop because the columns are stored in that order, so from just runs
    // forward. For "ABDC" with lengths 2, 1 and 1, 0, the first pass places "AB" and "D", the
    // second puts "C" after "AB", and joined becomes "ABCD".
    for (size_t p = 0; p < parts; ++p)
        for (uint32_t i = 0; i < count; ++i) {
            const size_t n = listed[i].sizes[p];
            std::memcpy(joined.data() + fill[i], raw_.data() + from, n);
            fill[i] += n;
            from += n;
        }
    for (uint32_t i = 0; i < count; ++i) {
        // After the copies fill[i] stands at the entry's end, so the difference from at[i] is its
        // length.
        if (!index_.emplace(std::string(listed[i].name), std::make_pair(at[i], fill[i] - at[i])).second)
            return Fail(error, "archive lists " + std::string(listed[i].name) + " twice");
    }
    // Must come after the index is built, since the listed names are views into the old raw_.
    raw_ = std::move(joined);
    return true;
}

// The view points into raw_, so it must not outlive this Archive or be used after it is moved or
// assigned. An entry of no bytes gives an empty view, which differs from the empty optional for an
// unknown name.
std::optional<std::string_view> Archive::find(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) return std::nullopt;
    return std::string_view(raw_).substr(it->second.first, it->second.second);
}

}  // namespace fx
