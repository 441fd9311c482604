#pragma once
// The levels the screens speak of.
namespace ScreenLevel {
// The level on the board: the daily challenge's while it runs, else the player's.
int Current();
// The player's main-sequence level (1 before the record exists).
int Player();
}  // namespace ScreenLevel
