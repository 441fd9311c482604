// The desktop host simulator's files as a developer (or a broken disk) leaves them: the input is
// the leaderboard file and the codes file, split at the first zero byte. Whatever they hold, the
// simulator shows a board of at most ten scores, best first, and answers each code at most once.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/desktop/DesktopAdsHost.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = (std::filesystem::temp_directory_path() / ("flyout-fuzz-sim-" + std::to_string(::getpid()))).string();
    static fx::Log::Capture quiet;
    quiet.clear();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string board = input.substr(0, cut), codes = cut == std::string::npos ? "" : input.substr(cut + 1);
    DesktopAdsHostConfig cfg;
    cfg.dataDir = dir;
    DesktopAdsHost host(cfg);
    std::ofstream(host.BoardPath()) << board;
    std::ofstream(host.CodesPath()) << codes;

    const auto before = host.ReadBoard();
    if (before.size() > DesktopAdsHost::kBoardSize) std::abort();
    for (size_t i = 1; i < before.size(); ++i)
        if (before[i - 1].score < before[i].score) std::abort();
    for (const char* code : {"A1", "", "x"}) {
        const std::string first = host.Exchange(code);
        if (first != "false" && host.Exchange(code) != "false") std::abort();  // one use each
    }
    std::filesystem::remove_all(dir);
    return 0;
}
