#pragma once
// The melody table: "/MusicCfg.json" of the Cfgs group, an object with the array "MusicCfg".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MusicCfg {
    int id = 0;
    std::string name;   // song title shown after a win
    std::string notes;  // note names separated by commas
};

struct GameData {
    std::vector<::MusicCfg> MusicCfg;

    // Nothing (with a reason) when the text is not a melody table.
    static std::optional<GameData> Parse(std::string_view text, std::string* error = nullptr);
    static constexpr size_t kMaxTextBytes = 4 << 20;
};
