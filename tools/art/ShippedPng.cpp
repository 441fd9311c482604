/*
 * Turns an RGBA page into PNG bytes, indexed when the loss stays within a limit and full RGBA
 * otherwise. Distinct colours are counted first; up to 255 visible ones become the palette
 * directly, while more are reduced by a median cut and k-means. Pixels are then matched against
 * the entries as rounded for the file, so the measured error is that of the picture that would be
 * written. That error decides which form goes through the shared chunk writer. An empty string
 * stands for failure.
 */
#include "ShippedPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <unordered_map>

namespace art {

namespace {

using Rgba = std::array<uint8_t, 4>;

// Alpha sits in the top byte, so a visible pixel cannot produce 0 and that key is free to mean
// transparent.
uint32_t Key(const uint8_t* p) {
    if (p[3] == 0) return 0;  // every transparent pixel draws the same once premultiplied
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Premultiplied, in floats: the space where the renderer's filtering and blending happen.
std::array<float, 4> Premul(uint32_t k) {
    // Results stay on the 0..255 scale: a channel of 200 at alpha 128 becomes about 100.4.
    const float a = static_cast<float>(k >> 24);
    return {static_cast<float>(k & 0xff) * a / 255.0f, static_cast<float>(k >> 8 & 0xff) * a / 255.0f,
            static_cast<float>(k >> 16 & 0xff) * a / 255.0f, a};
}

// Clamps after rounding, since dividing by a rounded alpha can push a channel slightly above 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A straight colour whose premultiplied form is nearest to `pm`.
Rgba Straight(const std::array<float, 4>& pm) {
    // Alpha is rounded first and the colour divided by the rounded value, as that is the alpha it
    // will be multiplied by again: 50 at alpha 100 gives 127.5, stored as 128. An alpha that
    // rounds to 0 leaves before the division.
    const uint8_t a = Byte(pm[3]);
    if (a == 0) return {0, 0, 0, 0};
    Rgba c{};
    for (int i = 0; i < 3; ++i) c[static_cast<size_t>(i)] = Byte(pm[static_cast<size_t>(i)] * 255.0f / a);
    c[3] = a;
    return c;
}

// Squared distance, which is enough for comparing; alpha counts as much as a colour channel.
float Dist(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    float d = 0;
    for (size_t i = 0; i < 4; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

// The key leads from a colour back to its pixels after sorting has moved it.
struct Colour {
    std::array<float, 4> pm;
    uint32_t key;
    double weight;
};

// Median cut over the distinct colours, then a few rounds of k-means; entry 0 is transparent.
std::vector<std::array<float, 4>> Quantise(std::vector<Colour> colours, size_t size) {
    // A half-open range of `colours`. The boxes divide the vector between them, so sorting inside
    // one leaves the others valid.
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    // The box to split next is the one with the largest weighted spread about its mean; it is
    // cut across its widest channel at the weighted median.
    auto spread = [&](const Box& b, size_t& axis) {
        std::array<double, 4> sum{}, sq{};
        double w = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            for (size_t c = 0; c < 4; ++c) sum[c] += colours[i].pm[c] * colours[i].weight, sq[c] += double(colours[i].pm[c]) * colours[i].pm[c] * colours[i].weight;
            w += colours[i].weight;
        }
        double total = 0, best = -1;
        for (size_t c = 0; c < 4; ++c) {
            // Weighted sum of squared distances from the mean, without a second pass: values 0 and
            // 10 of weight 1 give 100 - 100 / 2 = 50.
            const double v = sq[c] - sum[c] * sum[c] / w;
            total += v;
            if (v > best) best = v, axis = c;
        }
        return total;
    };
    // One place is kept for the transparent entry, so a size of 256 allows 255 boxes.
    while (boxes.size() < size - 1) {
        size_t pick = boxes.size(), axis = 0;
        double best = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            size_t a = 0;
            const double s = spread(boxes[i], a);
            if (s > best) best = s, pick = i, axis = a;
        }
        // Nothing was picked: the boxes hold single colours or have no spread, so the palette ends
        // up smaller than allowed.
        if (pick == boxes.size()) break;
        Box b = boxes[pick];
        std::sort(colours.begin() + static_cast<long>(b.begin), colours.begin() + static_cast<long>(b.end),
                  [axis](const Colour& x, const Colour& y) { return x.pm[axis] < y.pm[axis]; });
        double total = 0, run = 0;
        for (size_t i = b.begin; i < b.end; ++i) total += colours[i].weight;
        // The cut leaves at least one colour on each side. Weights 5, 1, 1 reach half of 7 at once
        // and cut after the first; weights 1, 1, 6 do not before the loop ends, so the heavy last
        // colour stands alone.
        size_t mid = b.begin + 1;
        for (size_t i = b.begin; i < b.end - 1; ++i) {
            run += colours[i].weight;
            mid = i + 1;
            if (run >= total / 2) break;
        }
        boxes[pick] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    std::vector<std::array<float, 4>> palette(1, {0, 0, 0, 0});
    for (const Box& b : boxes) {
        std::array<double, 4> sum{};
        double w = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            for (size_t c = 0; c < 4; ++c) sum[c] += colours[i].pm[c] * colours[i].weight;
            w += colours[i].weight;
        }
        palette.push_back({static_cast<float>(sum[0] / w), static_cast<float>(sum[1] / w), static_cast<float>(sum[2] / w), static_cast<float>(sum[3] / w)});
    }
    // Each round assigns colours to their nearest entry and moves the entry to their weighted
    // mean. The searches start at 1, so entry 0 stays exactly transparent. The fifth slot of `acc`
    // holds the weight; an entry that attracts nothing keeps its old colour.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::array<double, 5>> acc(palette.size());
        for (const Colour& c : colours) {
            size_t best = 1;
            float d = std::numeric_limits<float>::max();
            for (size_t p = 1; p < palette.size(); ++p)
                if (float e = Dist(c.pm, palette[p]); e < d) d = e, best = p;
            for (size_t k = 0; k < 4; ++k) acc[best][k] += c.pm[k] * c.weight;
            acc[best][4] += c.weight;
        }
        for (size_t p = 1; p < palette.size(); ++p)
            if (acc[p][4] > 0)
                for (size_t k = 0; k < 4; ++k) palette[p][k] = static_cast<float>(acc[p][k] / acc[p][4]);
    }
    return palette;
}

// PNG stores numbers high byte first. The length counts the data alone, while the checksum covers
// the type as well.
void Chunk(std::string& png, const char* type, const std::string& data) {
    auto u32 = [&](uint32_t v) {
        for (int i = 3; i >= 0; --i) png.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    };
    u32(static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    u32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

bool Deflate(const std::string& raw, std::string& out) {
    // compressBound gives the worst case to allocate; compress2 replaces `size` with the real
    // length, hence the resize afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.assign(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

std::string Png(int w, int h, uint8_t colourType, const std::string& scanlines, const std::string& plte, const std::string& trns) {
    std::string idat;
    if (!Deflate(scanlines, idat)) return {};
    std::string png("\x89PNG\r\n\x1a\n", 8), ihdr;
    for (uint32_t v : {static_cast<uint32_t>(w), static_cast<uint32_t>(h)})
        for (int i = 3; i >= 0; --i) ihdr.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    // The braces make a list of five bytes: 8 bits per channel, the colour type, then zeros for
    // compression, filter method and no interlacing.
    ihdr += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    Chunk(png, "IHDR", ihdr);
    // The format wants PLTE before tRNS and both before IDAT.
    if (!plte.empty()) Chunk(png, "PLTE", plte);
    if (!trns.empty()) Chunk(png, "tRNS", trns);
    Chunk(png, "IDAT", idat);
    Chunk(png, "IEND", "");
    return png;
}

// Each row with the filter whose output has the smallest sum of magnitudes (the usual choice).
std::string FilteredRgba(int w, int h, const std::vector<uint8_t>& rgba) {
    const size_t stride = static_cast<size_t>(w) * 4;
    std::string out;
    out.reserve((stride + 1) * static_cast<size_t>(h));
    // The zero row stands in for the missing row above the first, as decoders assume.
    std::vector<uint8_t> zero(stride, 0), row(stride), best(stride);
    for (int y = 0; y < h; ++y) {
        const uint8_t* cur = rgba.data() + static_cast<size_t>(y) * stride;
        const uint8_t* up = y ? cur - stride : zero.data();
        long bestSum = std::numeric_limits<long>::max();
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            long sum = 0;
            for (size_t i = 0; i < stride; ++i) {
                const int a = i >= 4 ? cur[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                int pred = 0;
                if (type == 1) pred = a;
                else if (type == 2) pred = b;
                else if (type == 3) pred = (a + b) / 2;
                else if (type == 4) {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    // Ties must go to left, then above, then upper left, as in the decoder. With a
                    // = 10, b = 20, c = 12, p is 18 and the distances 8, 2 and 6 choose b.
                    pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                // The difference wraps modulo 256 and the decoder's addition wraps back.
                row[i] = static_cast<uint8_t>(cur[i] - pred);
                // Read as signed, so a value one below its prediction, stored as 255, costs 1 and
                // not 255.
                sum += std::abs(static_cast<int8_t>(row[i]));
            }
            if (sum < bestSum) bestSum = sum, bestType = type, best = row;
        }
        out.push_back(static_cast<char>(bestType));
        out.append(reinterpret_cast<const char*>(best.data()), stride);
    }
    return out;
}

}  // namespace

std::string EncodeShippedPng(int w, int h, const std::vector<uint8_t>& rgba, int maxPaletteError, ShippedPngReport& report) {
    report = {};
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // A buffer longer than the picture is accepted and its surplus ignored.
    if (w <= 0 || h <= 0 || rgba.size() < n * 4) return {};
    std::unordered_map<uint32_t, double> counts;
    for (size_t i = 0; i < n; ++i) counts[Key(&rgba[i * 4])] += 1;
    report.colours = static_cast<int>(counts.size());

    // Key 0 is left out because palette entry 0 covers it. With the square root, a colour of 10000
    // pixels weighs 100 and one of 100 pixels weighs 10.
    std::vector<Colour> colours;
    for (const auto& [k, c] : counts)
        if (k != 0) colours.push_back({Premul(k), k, std::sqrt(c)});  // small details keep their colours
    std::vector<std::array<float, 4>> palette;
    // At most 255 visible colours plus the transparent entry fit a byte index, so no reduction is
    // needed.
    if (colours.size() < 256) {
        palette.push_back({0, 0, 0, 0});
        for (const Colour& c : colours) palette.push_back(c.pm);
    } else {
        palette = Quantise(colours, 256);
    }
    // Entries as written; the ones that are not opaque first so that tRNS stays short.
    std::vector<Rgba> entries;
    for (const auto& p : palette) entries.push_back(Straight(p));
    // `order` leads from a written position to a palette entry and `slot` back again. Alphas 0,
    // 255, 255, 128 give order 0, 3, 1, 2 and slot 0, 2, 3, 1.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return (entries[a][3] == 255) < (entries[b][3] == 255); });
    std::vector<uint8_t> slot(entries.size());
    for (size_t i = 0; i < order.size(); ++i) slot[order[i]] = static_cast<uint8_t>(i);
    // What each written entry draws as, premultiplied.
    std::vector<std::array<float, 4>> drawn;
    for (const Rgba& e : entries) drawn.push_back(Premul(Key(e.data())));

    std::unordered_map<uint32_t, uint8_t> index;
    index[0] = slot[0];
    for (const Colour& c : colours) {
        // Entry 0 takes part here, so a nearly invisible colour may become fully transparent.
        size_t best = 0;
        float d = std::numeric_limits<float>::max();
        for (size_t p = 0; p < drawn.size(); ++p)
            if (float e = Dist(c.pm, drawn[p]); e < d) d = e, best = p;
        index[c.key] = slot[best];
    }
    std::string scan;
    scan.reserve(n + static_cast<size_t>(h));
    double squares = 0;
    for (int y = 0; y < h; ++y) {
        // Filter type 0: neighbouring indices are not related as numbers, so palette rows are left
        // unfiltered.
        scan.push_back(0);
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            const uint32_t k = Key(&rgba[i * 4]);
            const uint8_t s = index[k];
            scan.push_back(static_cast<char>(s));
            // `drawn` is in palette order, so the written index goes back through `order`.
            const auto want = Premul(k), got = drawn[order[s]];
            for (size_t c = 0; c < 4; ++c) {
                const double e = std::fabs(static_cast<double>(want[c]) - got[c]);
                squares += e * e;
                // Rounded before it is compared with the limit: a difference of 2.4 counts as 2
                // and passes a limit of 2.
                report.maxError = std::max(report.maxError, static_cast<int>(std::lround(e)));
            }
        }
    }
    const double mse = squares / static_cast<double>(n * 4);
    // A perfect match would divide by zero, so 99 stands in for it; an mse of 1 gives about 48.1
    // dB.
    report.psnr = mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
    if (report.maxError <= maxPaletteError) {
        std::string plte, trns;
        for (size_t i = 0; i < order.size(); ++i) {
            const Rgba& e = entries[order[i]];
            plte += std::string{static_cast<char>(e[0]), static_cast<char>(e[1]), static_cast<char>(e[2])};
            // tRNS has no positions of its own: its bytes belong to the first entries in turn, and
            // the rest count as opaque. This works because of the sort above.
            if (e[3] != 255) trns.push_back(static_cast<char>(e[3]));
        }
        std::string png = Png(w, h, 3, scan, plte, trns);
        report.palette = !png.empty();
        report.bytes = png.size();
        if (!png.empty()) return png;
    }
    // Reached when the error is too large or the palette form could not be compressed. The
    // report's colour count, psnr and maxError still describe the palette attempt.
    std::string png = Png(w, h, 6, FilteredRgba(w, h, rgba), "", "");
    report.palette = false;
    report.bytes = png.size();
    return png;
}

bool WriteShippedPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, int maxPaletteError, ShippedPngReport& report) {
    // Encoding comes before opening, so a failure here leaves an existing file untouched.
    const std::string png = EncodeShippedPng(w, h, rgba, maxPaletteError, report);
    if (png.empty()) return false;
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(o);
}

}  // namespace art
