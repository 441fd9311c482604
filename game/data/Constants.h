#pragma once
// Global flags of the game.
#include <string>

struct Constants {
    static inline int GameState = 0;            // 1 while the in-game screen is open, else 0
    static inline bool IsDayChallenge = false;  // playing the daily challenge
    static inline int ChallengeLevel = 1;       // the daily-challenge level being played
    static inline std::string gameVersion = "1.0.0";
    static inline int defeatAdCount = 0;        // interstitials shown by the defeat screen since start
    // The settings' drag-speed slider (0..1, 0.5 in the middle): the cluster turns at
    // 0.5x..2x its rotation speed. Not stored: every start begins in the middle.
    static inline float dragSpeed = 0.5f;
};
