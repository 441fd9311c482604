#pragma once
// Our sound synthesiser: melody notes (a soft mallet-piano tone), the sound effects and the
// background loop, as mono 16-bit PCM. Deterministic: the same build gives the same samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sound {

constexpr int kRate = 44100;

using Samples = std::vector<float>;  // -1..1

// "C4", "Fs4" (F sharp), "Bb3" (B flat): MIDI note number, or nothing for another text.
std::optional<int> ParseNoteName(const std::string& name);
double MidiToHz(int midi);

// One melody note: clean attack, natural decay, loudness matched across the range.
Samples Note(int midi);

// Sound effects by their base file name: Click, Wrong, Victory, Failed, Gold, Boom, Bgm.
std::optional<Samples> Effect(const std::string& name);
const std::vector<std::string>& EffectNames();

// Background music: a calm loop whose end runs straight into its start.
Samples Background();

// 16-bit mono WAV file bytes.
std::vector<uint8_t> WavBytes(const Samples& s);
bool WriteWav(const std::string& path, const Samples& s);

// Note names used by a melody table text (the "notes" lists, in first-use order).
std::optional<std::vector<std::string>> NotesOfTable(const std::string& json, std::string* error);

}  // namespace sound
