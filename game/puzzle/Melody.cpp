/*
 * Picks a tune from the table and deals out its notes: GenMusic sets the tune and rewinds the
 * position that NextNote advances.
 */
#include "game/puzzle/Melody.h"

#include "engine/app/Random.h"

void Melody::GenMusic(int levelIndex, fx::Random& random) {
    const int n = static_cast<int>(musicCfg.size());
    noteIndex = 0;
    if (n == 0) {
        musicIndex = 0;
        curMusic = std::vector<std::string>{};
        return;
    }
    // With 4 melodies, level 6 takes (6 - 1) % 4 = 1. Levels below 1 draw at random too.
    const int index = levelIndex >= 1 && levelIndex <= 10 ? (levelIndex - 1) % n : random.range(0, n);
    musicIndex = index;
    curMusic = ParseNotes(musicCfg[static_cast<size_t>(index)].notes);
}

// "a,,b," gives "a", an empty name and "b"; an empty text still gives one empty name.
std::vector<std::string> Melody::ParseNotes(const std::string& notes) {
    std::string text = notes;
    if (!text.empty() && text.back() == ',') text.pop_back();
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> Melody::GetSongName() const {
    if (musicIndex < 0 || musicIndex >= static_cast<int>(musicCfg.size())) return std::nullopt;
    return musicCfg[static_cast<size_t>(musicIndex)].name;
}

std::optional<std::string> Melody::NextNote() {
    if (!curMusic || curMusic->empty()) return std::nullopt;
    const std::vector<std::string>& notes = *curMusic;
    // Wrapping waits for the next call, so noteIndex may equal the note count between calls.
    if (noteIndex < 0 || noteIndex >= static_cast<int>(notes.size())) noteIndex = 0;
    return notes[static_cast<size_t>(noteIndex++)];
}
