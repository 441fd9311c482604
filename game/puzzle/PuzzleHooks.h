#pragma once
// Calls from the puzzle into parts of the game that are built elsewhere (audio, vibration,
// hard-level notice, player record). Each is one hook with a
// harmless default, so that wiring the real class in is one assignment, and tests can watch them.
#include <functional>
#include <string>

struct PuzzleHooks {
    std::function<void(const std::string&)> PlayNote;  // audio: one melody note from the Notes group
    std::function<void()> PlayWrong;         // audio: the "Wrong" effect, not looping
    std::function<void()> Shake;             // platform: one vibration pulse
    std::function<void()> OpenPanelHard;     // UI: the hard-level notice
    std::function<int(int)> AddLevel;        // player record: level += n, returns the new level
    std::function<int()> GetLevel;           // player record: the level to play

    // The defaults: the player record keeps the level, the audio manager plays "Wrong" and the
    // notes, the ads manager vibrates and the UI manager opens the notice.
    static PuzzleHooks Defaults();
    static PuzzleHooks& Get();
    static void Reset() { Get() = Defaults(); }
};
