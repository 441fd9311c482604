#pragma once
// The level's tune: every level load picks one melody of the table, and every cube that a tap
// removes plays its next note, wrapping after the last.
#include <optional>
#include <string>
#include <vector>

#include "game/data/MusicCfg.h"

namespace fx {
class Random;
}

class Melody {
public:
    std::vector<MusicCfg> musicCfg;                    // the melody table, in table order
    int musicIndex = 0;                                // the current level's melody
    std::optional<std::vector<std::string>> curMusic;  // its notes; none before the first load
    int noteIndex = 0;                                 // the next note to play

    // The first ten levels play the first ten melodies in table order (cycling through a shorter
    // table); later levels draw one at every load. An empty table gives an empty tune.
    void GenMusic(int levelIndex, fx::Random& random);
    // Splits at every ","; one trailing "," is dropped, empty names stay, nothing is trimmed.
    static std::vector<std::string> ParseNotes(const std::string& notes);
    std::optional<std::string> GetSongName() const;
    // The note step of a removal: the name of the note to play (empty for a rest), and the
    // position moves on; nothing without a tune, and then the position stays.
    std::optional<std::string> NextNote();
};
