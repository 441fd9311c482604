#pragma once
// Registers the puzzle's component kinds with the template registry (idempotent).
void RegisterPuzzleComponents();
