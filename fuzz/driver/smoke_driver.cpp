// Replays a fuzz target's seed corpus and a fixed number of seeded random mutations of it.
// Used where libFuzzer is not available (the g++ build) so that CTest still exercises every reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A target's structure-aware mutator, when it has one; it falls back on LLVMFuzzerMutate below.
extern "C" __attribute__((weak)) size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

namespace {
std::mt19937 gRng(12345);
}  // namespace

// libFuzzer's byte mutation, as far as the custom mutators need it: a flipped, dropped or added byte.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) {
    switch (gRng() % 3) {
    case 0:
        if (size) data[gRng() % size] ^= static_cast<uint8_t>(1u << (gRng() % 8));
        return size;
    case 1:
        if (!size) return 0;
        {
            const size_t at = gRng() % size;
            std::memmove(data + at, data + at + 1, size - at - 1);
        }
        return size - 1;
    default:
        if (size >= maxSize) return size;
        {
            const size_t at = size ? gRng() % size : 0;
            std::memmove(data + at + 1, data + at, size - at);
            data[at] = static_cast<uint8_t>(gRng());
        }
        return size + 1;
    }
}

int main(int argc, char** argv) {
    std::string corpusDir;
    long runs = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atol(argv[++i]);
        else corpusDir = argv[i];
    }
    std::vector<std::vector<uint8_t>> seeds;
    std::error_code ec;
    if (!corpusDir.empty() && std::filesystem::is_directory(corpusDir, ec)) {
        for (const auto& e : std::filesystem::directory_iterator(corpusDir)) {
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    seeds.push_back({});
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

    std::mt19937& rng = gRng;
    const long total = runs;
    // Every other run goes through the target's own mutator, chained on its last output.
    if (LLVMFuzzerCustomMutator) {
        constexpr size_t kMax = 1 << 20;
        std::vector<uint8_t> buf(kMax);
        for (long r = 0; r < runs / 2; ++r) {
            const auto& seed = seeds[rng() % seeds.size()];
            if (seed.size() > kMax) continue;
            if (!seed.empty()) std::memcpy(buf.data(), seed.data(), seed.size());
            size_t size = seed.size();
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) size = LLVMFuzzerCustomMutator(buf.data(), size, kMax, static_cast<unsigned>(rng()));
            LLVMFuzzerTestOneInput(buf.data(), size);
        }
        runs -= runs / 2;
    }
    static const char* tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "1e309", "-1", "null", "true",
                                   "\"blocks\"", "\"pos\"", "\"x\"", "9999999999", "NaN", "\\u0000", "0.5"};
    for (long r = 0; r < runs; ++r) {
        std::vector<uint8_t> d = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < edits; ++k) {
            switch (rng() % 5) {
            case 0: if (!d.empty()) d[rng() % d.size()] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
            case 1: if (!d.empty()) d.erase(d.begin() + static_cast<long>(rng() % d.size())); break;
            case 2: d.insert(d.begin() + static_cast<long>(d.empty() ? 0 : rng() % d.size()), static_cast<uint8_t>(rng())); break;
            case 3: {
                const char* t = tokens[rng() % (sizeof tokens / sizeof *tokens)];
                d.insert(d.begin() + static_cast<long>(d.empty() ? 0 : rng() % d.size()), t, t + std::strlen(t));
                break;
            }
            default: if (d.size() > 2) d.resize(rng() % d.size()); break;
            }
        }
        LLVMFuzzerTestOneInput(d.data(), d.size());
    }
    std::printf("fuzz smoke: %zu seeds, %ld mutations, no crash\n", seeds.size(), total);
    return 0;
}
