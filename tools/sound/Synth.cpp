/*
 * Computes sounds as float samples from formulas and seeded noise, and turns them into 16-bit mono
 * WAV data. Basic voices (struck strings, bells, pads) are built from decaying sines and mixed
 * into longer buffers at sample offsets. Reverb, where used, comes before the edge fades, and
 * scaling to a peak comes last, so levels inside a mix matter only relative to each other. The
 * noise seeds are fixed or derived from the pitch, so the same request gives the same samples.
 * Note names from a melody table are checked by the same parser that converts them to MIDI
 * numbers.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace sound {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Small deterministic noise source.
struct Noise {
    uint32_t state = 0x12345678u;
    // A state of zero would stay zero under the shifts and xors below, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by the largest 32-bit value maps the state onto the range -1 to 1.
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

// Rounds to the nearest sample. The time must not be negative, since the result is unsigned.
size_t Len(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// A raised-cosine rise over `attack` seconds and fall over the last `release` seconds.
void Edges(Samples& s, double attack, double release) {
    // Both lengths are cut to the sound's own length, so short sounds are handled; where the two
    // fades overlap, their factors multiply. The first and last samples become exactly 0, which
    // avoids a click.
    size_t a = std::min(s.size(), Len(attack)), r = std::min(s.size(), Len(release));
    for (size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / a));
    for (size_t i = 0; i < r; ++i) s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / r));
}

double Rms(const Samples& s, size_t from, size_t to) {
    double e = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
    // An empty range gives 0 instead of a division by zero.
    return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0.0;
}

void Scale(Samples& s, double k) {
    for (float& x : s) x = static_cast<float>(x * k);
}

double Peak(const Samples& s) {
    double p = 0;
    for (float x : s) p = std::max(p, static_cast<double>(std::abs(x)));
    return p;
}

void PeakTo(Samples& s, double peak) {
    double p = Peak(s);
    // Silence has no peak to scale by and is left alone.
    if (p > 0) Scale(s, peak / p);
}

// Adds to what is already in `dst` without limiting the sum. Samples past the end are dropped, or
// go round to the start when `wrap` is set.
void MixInto(Samples& dst, const Samples& src, size_t at, double gain, bool wrap = false) {
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += static_cast<float>(src[i] * gain);
    }
}

// Adds amp * exp(-t / tau) * sin(2 pi f t + phase) (tau 0: no decay), by rotating a phasor.
void AddDecayingSine(Samples& s, double f, double amp, double tau, double phase) {
    double w = 2 * kPi * f / kRate;
    double c = std::cos(w), sn = std::sin(w);
    // The factor for one sample: after tau seconds the repeated product has fallen to 1/e. This
    // replaces a sine and an exponential per sample with a few multiplications.
    double d = tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 1.0;
    double x = amp * std::cos(phase), y = amp * std::sin(phase);  // y carries the output
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] += static_cast<float>(y);
        // Both new values are computed from the old pair before either is stored; updating x first
        // would spoil y.
        double nx = (x * c - y * sn) * d, ny = (x * sn + y * c) * d;
        x = nx;
        y = ny;
        // Runs once every 4096 samples, and only without decay, since resetting to `amp` would
        // undo a decay.
        if ((i & 4095) == 4095 && tau <= 0) {
            // keep the amplitude exact over long notes
            double r = std::hypot(x, y);
            if (r > 0) {
                x *= amp / r;
                y *= amp / r;
            }
        }
    }
}

// A hammered string: stretched harmonics shaped by where the hammer strikes, each dying faster
// than the one below, two strings a hair apart for warmth, and a soft felt thump at the start.
Samples Mallet(double f, double seconds, double brightness, double sustain) {
    Samples s(Len(seconds), 0.0f);
    // Low notes ring longer: 0.95 s at 261.63 Hz, 0.475 s two octaves up, and two octaves down 1.9
    // s is cut to 1.5. The sustain factor is applied after the limits, so it can go beyond them.
    double tau1 = std::clamp(0.95 * std::sqrt(261.63 / f), 0.45, 1.5) * sustain;
    const double B = 0.0003;
    for (int k = 1; k <= 14; ++k) {
        // The stretch grows with the harmonic number: the 10th lies at about 10.15 times the base
        // frequency instead of 10.
        double fk = f * k * std::sqrt(1 + B * k * k);
        // Frequencies rise with k, so all later harmonics would be above the limit too.
        if (fk > 14000) break;
        // Harmonics near a multiple of 7.3 are weakened: the 7th gets only about 0.13. The first
        // is exempt and keeps full strength.
        double strike = std::abs(std::sin(kPi * k / 7.3));
        double ak = k == 1 ? 1.0 : brightness * strike / std::pow(k, 1.15);
        double tau = tau1 / (1.0 + 0.75 * (k - 1));
        // Each copy has half the amplitude and they sit 0.08% apart, so at 440 Hz they beat about
        // once in three seconds.
        for (double det : {-0.0004, 0.0004}) AddDecayingSine(s, fk * (1 + det), 0.5 * ak, tau, 0.0);
    }
    // felt thump: a few milliseconds of low-passed noise under the attack
    Noise nz(static_cast<uint32_t>(f * 1000));
    // The filter's cutoff follows the pitch at six times the note, up to 4000 Hz, so low notes get
    // a duller thump.
    double y = 0, a = std::exp(-2 * kPi * std::min(4000.0, f * 6) / kRate);
    size_t n = std::min(s.size(), Len(0.012));
    for (size_t i = 0; i < n; ++i) {
        y = (1 - a) * nz.next() + a * y;
        double t = static_cast<double>(i) / kRate;
        // By the end of the 12 ms the noise has decayed to about 2%, so stopping there leaves no
        // audible step.
        s[i] += static_cast<float>(0.35 * brightness * y * std::exp(-t / 0.003));
    }
    Edges(s, 0.003, 0.15);
    return s;
}

// Bell partials (inharmonic) for coins and fanfares.
Samples Bell(double f, double seconds, double level) {
    Samples s(Len(seconds), 0.0f);
    static const double ratio[5] = {1.0, 2.0, 2.76, 5.4, 8.93};
    static const double amp[5] = {1.0, 0.45, 0.5, 0.25, 0.12};
    static const double tau[5] = {0.6, 0.4, 0.3, 0.12, 0.06};
    for (int k = 0; k < 5; ++k) {
        // High partials are skipped, not folded back: for MIDI 96 (2093 Hz) the last would be near
        // 18700 Hz and is left out.
        if (f * ratio[k] > 16000) continue;
        AddDecayingSine(s, f * ratio[k], level * amp[k], tau[k], 0.0);
    }
    Edges(s, 0.002, 0.05);
    return s;
}

// Soft sustained pad: a few harmonics with a slow swell, darkened.
Samples Pad(const std::vector<int>& midis, double seconds) {
    Samples s(Len(seconds), 0.0f);
    for (int m : midis) {
        double f = MidiToHz(m);
        for (int k = 1; k <= 4; ++k) {
            double a = 1.0 / (k * k);
            // A tau of 0 keeps the tones steady, as the envelope below does the shaping. The phase
            // k starts each harmonic at a different angle.
            for (double det : {-0.0012, 0.0, 0.0012}) AddDecayingSine(s, f * k * (1 + det), a, 0.0, k);
        }
    }
    // envelope: slow rise, gentle fall
    size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Rises over 0.9 s and falls over the last 1.2 s. For sounds shorter than the two together
        // the curves overlap and the pad does not reach full level.
        double rise = std::min(1.0, t / 0.9), fall = std::min(1.0, (seconds - t) / 1.2);
        double e = std::sin(0.5 * kPi * std::max(0.0, rise)) * std::sin(0.5 * kPi * std::max(0.0, fall));
        s[i] = static_cast<float>(s[i] * e);
    }
    // one-pole low-pass
    double y = 0, a = std::exp(-2 * kPi * 900.0 / kRate);
    for (float& x : s) {
        y = (1 - a) * x + a * y;
        x = static_cast<float>(y);
    }
    return s;
}

// A small reverb: four damped combs into two all-passes.
Samples Reverb(const Samples& in, double mix, double room) {
    static const size_t combs[4] = {1557, 1617, 1491, 1422};
    static const size_t alls[2] = {556, 441};
    Samples wet(in.size(), 0.0f);
    // The four delays have different lengths, so their echoes do not fall together. Each adds a
    // quarter of its output to `wet`.
    for (size_t c : combs) {
        std::vector<double> buf(c, 0.0);
        size_t p = 0;
        double store = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            double out = buf[p];
            // Smoothing inside the feedback loop makes high frequencies die faster than low ones.
            store = out * 0.8 + store * 0.2;
            // `room` is the feedback gain and must stay below 1, or the echoes would not die away.
            buf[p] = in[i] + store * room;
            p = (p + 1) % c;
            wet[i] += static_cast<float>(out * 0.25);
        }
    }
    // These run in series: the second works on what the first left in `wet`. They smear the
    // separate echoes into a denser tail.
    for (size_t a : alls) {
        std::vector<double> buf(a, 0.0);
        size_t p = 0;
        for (size_t i = 0; i < wet.size(); ++i) {
            double b = buf[p];
            double x = wet[i];
            buf[p] = x + b * 0.5;
            wet[i] = static_cast<float>(b - x);
            p = (p + 1) % a;
        }
    }
    // The output is as long as the input, so a caller that wants the tail must leave room at the
    // end of its buffer.
    Samples out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(in[i] * (1 - mix) + wet[i] * mix);
    return out;
}

Samples Click() {
    Samples s(Len(0.07), 0.0f);
    Noise nz(7);
    double phase = 0, lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 1100 + 700 * std::exp(-t / 0.01);
        // The frequency changes with every sample, here from 1800 Hz down towards 1100, so the
        // phase is summed step by step. Computing it as frequency times time would bend the pitch
        // wrongly.
        phase += 2 * kPi * f / kRate;
        lp = 0.7 * lp + 0.3 * nz.next();
        s[i] = static_cast<float>(std::exp(-t / 0.012) * (0.8 * std::sin(phase) + 0.25 * lp * std::exp(-t / 0.003)));
    }
    Edges(s, 0.0015, 0.02);
    PeakTo(s, 0.6);
    return s;
}

Samples Wrong() {
    Samples s(Len(0.32), 0.0f);
    double p1 = 0, p2 = 0, y = 0;
    double a = std::exp(-2 * kPi * 1200.0 / kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch slides down by 12% in the first quarter second, so 150 Hz ends at 132.
        double drop = 1.0 - 0.12 * std::min(1.0, t / 0.25);
        p1 += 2 * kPi * 150 * drop / kRate;
        // The second tone is 7 Hz above the first, so the two beat roughly seven times a second,
        // which makes the sound rough.
        p2 += 2 * kPi * 157 * drop / kRate;
        // band-limited sawtooth-like tone from a few harmonics
        double v = 0;
        for (int k = 1; k <= 6; ++k) v += (std::sin(k * p1) + std::sin(k * p2)) / k;
        y = (1 - a) * v + a * y;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.11);
        s[i] = static_cast<float>(y * env);
    }
    Edges(s, 0.004, 0.04);
    PeakTo(s, 0.7);
    return s;
}

Samples Victory() {
    Samples s(Len(2.6), 0.0f);
    const int arp[4] = {72, 76, 79, 84};
    // Four rising notes (C5, E5, G5, C6) start 0.11 s apart. The same notes then sound together at
    // 0.5 s with a bell on top, and the longest ends at 2.5 s, inside the 2.6 s buffer.
    for (int i = 0; i < 4; ++i) MixInto(s, Mallet(MidiToHz(arp[i]), 1.2, 0.9, 0.8), Len(0.11 * i), 0.35);
    for (int m : {72, 76, 79, 84}) MixInto(s, Mallet(MidiToHz(m), 2.0, 1.0, 1.4), Len(0.5), 0.22);
    MixInto(s, Bell(MidiToHz(96), 1.6, 0.12), Len(0.5), 1.0);
    s = Reverb(s, 0.22, 0.8);
    Edges(s, 0.002, 0.3);
    PeakTo(s, 0.85);
    return s;
}

Samples Failed() {
    Samples s(Len(2.2), 0.0f);
    const int notes[4] = {64, 63, 62, 61};
    // The notes fall by semitones, and each of the first three lasts 0.02 s into the next, so the
    // release of one overlaps the attack of the other. The last ends at 2.06 s, which leaves a
    // little room for reverb.
    const double starts[4] = {0.0, 0.32, 0.64, 0.96}, lens[4] = {0.34, 0.34, 0.34, 1.1};
    for (int n = 0; n < 4; ++n) {
        Samples tone(Len(lens[n]), 0.0f);
        double f = MidiToHz(notes[n]);
        double phase = 0, y = 0, a = std::exp(-2 * kPi * 700.0 / kRate);
        for (size_t i = 0; i < tone.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // Only the last note wavers, by up to 1.2% about five times a second, with the depth
            // growing over 0.3 s.
            double vib = n == 3 ? 1 + 0.012 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.3) : 1.0;
            phase += 2 * kPi * f * vib / kRate;
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += std::sin(k * phase) / k;  // soft square
            y = (1 - a) * v + a * y;
            tone[i] = static_cast<float>(y);
        }
        Edges(tone, 0.02, n == 3 ? 0.5 : 0.06);
        MixInto(s, tone, Len(starts[n]), 1.0);
    }
    s = Reverb(s, 0.18, 0.75);
    Edges(s, 0.002, 0.2);
    PeakTo(s, 0.7);
    return s;
}

Samples Gold() {
    Samples s(Len(0.9), 0.0f);
    MixInto(s, Bell(MidiToHz(83), 0.8, 1.0), 0, 0.5);
    // The second, higher bell enters 75 ms after the first and ends at 0.875 s, just inside the
    // buffer.
    MixInto(s, Bell(MidiToHz(88), 0.8, 1.0), Len(0.075), 0.6);
    s = Reverb(s, 0.12, 0.6);
    Edges(s, 0.001, 0.15);
    PeakTo(s, 0.75);
    return s;
}

Samples Boom() {
    Samples s(Len(1.5), 0.0f);
    Noise nz(99);
    double y1 = 0, y2 = 0, phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The noise starts bright, with a cutoff near 2980 Hz, and darkens quickly towards 180 Hz.
        // The coefficient is therefore worked out anew for each sample.
        double cutoff = 180 + 2800 * std::exp(-t / 0.08);
        double a = std::exp(-2 * kPi * cutoff / kRate);
        double n = nz.next();
        y1 = (1 - a) * n + a * y1;
        // A second pass through the same filter makes the roll-off steeper.
        y2 = (1 - a) * y1 + a * y2;
        double f = 35 + 60 * std::exp(-t / 0.12);
        phase += 2 * kPi * f / kRate;
        double body = std::sin(phase) * std::exp(-t / 0.28);
        double noise = y2 * 3.0 * std::exp(-t / 0.33);
        double env = std::min(1.0, t / 0.002);
        // tanh holds the sum within -1 to 1 and rounds off the loud start instead of cutting it
        // flat.
        s[i] = static_cast<float>(std::tanh(1.6 * env * (0.9 * body + noise)));
    }
    Edges(s, 0.001, 0.3);
    PeakTo(s, 0.9);
    return s;
}

}  // namespace

// Accepts a capital letter, an optional 's' (sharp) or 'b' (flat) and one octave digit: "Cs4"
// gives 12 * 5 + 1 = 61. An accidental may cross the octave, so "Cb4" is 59, the same as "B3".
std::optional<int> ParseNoteName(const std::string& name) {
    static const std::map<char, int> pcs = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2) return std::nullopt;
    auto it = pcs.find(name[0]);
    if (it == pcs.end()) return std::nullopt;
    int pc = it->second;
    size_t i = 1;
    if (name[i] == 's') {
        ++pc;
        ++i;
    } else if (name[i] == 'b') {
        --pc;
        ++i;
    }
    // Exactly one character must remain. The length is tested first, so "Cs" is refused before a
    // digit is looked for.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    int octave = name[i] - '0';
    int midi = 12 * (octave + 1) + pc;
    // The range is that of a piano, A0 to C8: "Ab0" would be 20 and is refused.
    if (midi < 21 || midi > 108) return std::nullopt;
    return midi;
}

// MIDI note 69 is A4 at 440 Hz, and 12 steps double the frequency, so 81 gives 880.
double MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Samples Note(int midi) {
    double f = MidiToHz(midi);
    Samples s = Mallet(f, 2.4, 0.9, 1.0);
    // Equal loudness across the range: match the early body of the note, with a slight tilt
    // because the ear favours the upper notes at the same energy.
    double rms = Rms(s, 0, Len(0.3));
    // At 440 Hz the target is 0.16; an octave higher it is about 0.147.
    double target = 0.16 * std::pow(f / 440.0, -0.12);
    if (rms > 0) Scale(s, target / rms);
    // The peak limit has the last word, so a note with a sharp attack may end up quieter than its
    // target.
    if (Peak(s) > 0.89) PeakTo(s, 0.89);
    return s;
}

const std::vector<std::string>& EffectNames() {
    // These strings must match the comparisons in Effect() exactly; a name added only here would
    // give no sound.
    static const std::vector<std::string> names = {"Click", "Bgm", "Wrong", "Victory", "Failed", "Gold", "Boom"};
    return names;
}

std::optional<Samples> Effect(const std::string& name) {
    if (name == "Click") return Click();
    if (name == "Bgm") return Background();
    if (name == "Wrong") return Wrong();
    if (name == "Victory") return Victory();
    if (name == "Failed") return Failed();
    if (name == "Gold") return Gold();
    if (name == "Boom") return Boom();
    return std::nullopt;
}

Samples Background() {
    // 16 bars of 2 s: eight chords of two bars each, arpeggiated over a soft pad and bass.
    const double bar = 2.0, step = 0.25;
    const int bars = 16;
    const double loop = bar * bars;
    struct Chord {
        int root;
        std::vector<int> tones;
    };
    // Each chord needs at least four tones, because the pattern below picks them by index 0 to 3.
    const std::vector<Chord> chords = {
        {48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {43, {55, 59, 62, 69}},
        {48, {60, 64, 67, 72}}, {40, {55, 59, 64, 67}}, {41, {57, 60, 65, 69}}, {43, {55, 59, 62, 67}},
    };
    // Three passes of the same loop; the middle one carries the tails of the first, so it repeats
    // seamlessly.
    const int passes = 3;
    // The extra 4 s give the last pass room for notes and reverb that run past its end.
    Samples mix(Len(loop * passes) + Len(4.0), 0.0f);
    // Keeps each rendered note, so a pitch is synthesised once however often it is played.
    // References into a std::map stay valid when more notes are added.
    std::map<int, Samples> mallet;
    auto malletOf = [&](int m) -> const Samples& {
        auto it = mallet.find(m);
        if (it == mallet.end()) it = mallet.emplace(m, Mallet(MidiToHz(m), 1.6, 0.55, 0.9)).first;
        return it->second;
    };
    static const int pattern[8] = {0, 2, 3, 1, 2, 3, 4, 2};
    static const double accent[8] = {1.0, 0.6, 0.75, 0.55, 0.8, 0.6, 0.7, 0.5};
    Noise var(2024);
    std::vector<double> humanise;
    // Gives 128 loudness factors from 0.85 to 1, one for each quarter-second step of the loop.
    // Every pass uses the same ones, which the seamless repeat depends on.
    for (int i = 0; i < bars * 8; ++i) humanise.push_back(0.85 + 0.15 * (var.next() * 0.5 + 0.5));
    std::vector<Samples> pads, basses;
    for (const Chord& ch : chords) {
        // A pad lasts 5 s while its chord lasts 4, so it fades out under the start of the next.
        pads.push_back(Pad(ch.tones, 2 * bar + 1.0));
        basses.push_back(Mallet(MidiToHz(ch.root), 1.1, 0.25, 1.2));
    }
    for (int p = 0; p < passes; ++p) {
        for (size_t c = 0; c < chords.size(); ++c) {
            const Chord& ch = chords[c];
            double t0 = p * loop + c * 2 * bar;
            MixInto(mix, pads[c], Len(t0), 0.035);
            // The bass sounds once a second, stronger on the first and third beats of each chord.
            for (int b = 0; b < 4; ++b) MixInto(mix, basses[c], Len(t0 + b * 1.0), b % 2 ? 0.12 : 0.2);
            for (int k = 0; k < 16; ++k) {
                int idx = pattern[k % 8];
                // Indices 0 to 3 play a chord tone an octave up; 4 plays the first tone two
                // octaves up.
                int m = idx < 4 ? ch.tones[static_cast<size_t>(idx)] + 12 : ch.tones[0] + 24;
                double g = 0.11 * accent[k % 8] * humanise[(c * 16 + static_cast<size_t>(k)) % humanise.size()];
                MixInto(mix, malletOf(m), Len(t0 + k * step), g);
            }
        }
    }
    // The reverb runs over all passes before the cut, so the middle one also holds the echoes of
    // the pass before it.
    Samples wet = Reverb(mix, 0.3, 0.82);
    // Cuts out the second 32 s. No edge fade follows, as it would leave a dip at each repeat.
    Samples out(wet.begin() + static_cast<long>(Len(loop)), wet.begin() + static_cast<long>(Len(loop) * 2));
    PeakTo(out, 0.7);
    return out;
}

std::vector<uint8_t> WavBytes(const Samples& s) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        // WAV numbers are stored with the low byte first, whatever the byte order of the machine.
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    uint32_t data = static_cast<uint32_t>(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 1 is plain PCM, and the next field is the channel count of one.
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second: one channel of two bytes per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (float x : s) {
        // Limiting first keeps a loud sample from wrapping to the opposite sign. Full scale is
        // 32767 on both sides, so -1 becomes -32767.
        long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return b;
}

bool WriteWav(const std::string& path, const Samples& s) {
    std::vector<uint8_t> b = WavBytes(s);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // If the file could not be opened, the stream is already in a failed state and the write does
    // nothing, so this returns false.
    return static_cast<bool>(out);
}

// Collects the distinct note names of all melodies in order of first use: "C4,E4,C4," gives C4,
// E4. The first problem ends the whole call with no list, and `error` may be null.
std::optional<std::vector<std::string>> NotesOfTable(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("the melody table is not a JSON object");
    if (!j.contains("MusicCfg") || !j["MusicCfg"].is_array()) return fail("the melody table has no MusicCfg array");
    std::vector<std::string> order;
    std::set<std::string> seen;
    for (const auto& m : j["MusicCfg"]) {
        if (!m.is_object() || !m.contains("notes") || !m["notes"].is_string()) return fail("a melody has no notes text");
        std::string notes = m["notes"].get<std::string>();
        if (!notes.empty() && notes.back() == ',') notes.pop_back();
        size_t start = 0;
        while (start <= notes.size()) {
            size_t end = notes.find(',', start);
            // The last name has no comma after it, so it runs to the end of the text; `start` then
            // lands past the end and stops the loop.
            if (end == std::string::npos) end = notes.size();
            std::string n = notes.substr(start, end - start);
            // Empty entries, as from two commas in a row or an empty text, are skipped and not
            // treated as errors.
            if (!n.empty()) {
                if (!ParseNoteName(n)) return fail("unknown note name \"" + n + "\"");
                // The set only detects repeats; the vector keeps the order, which a set would
                // lose.
                if (seen.insert(n).second) order.push_back(n);
            }
            start = end + 1;
        }
    }
    return order;
}

}  // namespace sound
