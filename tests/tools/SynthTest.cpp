// The sound synthesiser: note names, clean and even notes, effects, the seamless background loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Synth.h"

using namespace sound;

namespace {

// Takes the half-open range [a, b), which must not be empty because the sum is divided by b - a.
double Rms(const Samples& s, size_t a, size_t b) {
    double e = 0;
    for (size_t i = a; i < b; ++i) e += static_cast<double>(s[i]) * s[i];
    return std::sqrt(e / static_cast<double>(b - a));
}

// The floor of 1e-12 keeps silence finite at -240 dB, so comparisons between levels still work.
double Db(double x) { return 20 * std::log10(std::max(x, 1e-12)); }

// Fundamental by autocorrelation over a late stretch, where the upper partials have died away.
double Pitch(const Samples& s, double expect) {
    // Reads from half a second in to three quarters of a second plus the longest lag, so the
    // caller must check the length first.
    size_t a = kRate / 2, n = kRate / 4;
    // The lags cover 0.67 to 1.5 times the expected frequency. The longest is about 1.49 periods,
    // short of the two-period lag that would match just as well and report an octave too low.
    int lo = static_cast<int>(kRate / (expect * 1.5)), hi = static_cast<int>(kRate / (expect * 0.67));
    double best = -1e18;
    int lag = lo;
    for (int l = lo; l <= hi; ++l) {
        double c = 0;
        for (size_t i = a; i < a + n; ++i) c += static_cast<double>(s[i]) * s[i + static_cast<size_t>(l)];
        // On a tie the shorter lag stays, which is the higher pitch.
        if (c > best) {
            best = c;
            lag = l;
        }
    }
    // The lag is a whole number of samples, so the result moves in steps that grow coarser for
    // high notes. Compare it with a tolerance.
    return static_cast<double>(kRate) / lag;
}

}  // namespace

TEST(NoteNames, ParseSharpsFlatsAndOctaves) {
    // An s after the letter raises by a semitone and a b lowers: Fs4 is 60 + 6 = 66 and Bb3 is 48
    // + 10 = 58. A missing or two-digit octave, a # sign, a small letter and H are refused.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"C4", 60}, {"A4", 69}, {"Fs4", 66}, {"Bb3", 58}, {"G3", 55}, {"C6", 84}, {"Cs5", 73},
        {"H4", std::nullopt}, {"C", std::nullopt}, {"C#4", std::nullopt}, {"c4", std::nullopt}, {"C44", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(ParseNoteName(name), midi) << name;
    EXPECT_NEAR(MidiToHz(69), 440.0, 1e-9);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(MidiToHz(60), 261.6256, 1e-3);
}

TEST(Note, CleanEdgesRightPitchAndEvenLoudnessAcrossTheRange) {
    std::vector<double> body;
    // Steps of three semitones give ten notes, 55 to 82.
    for (int midi = 55; midi <= 84; midi += 3) {
        SCOPED_TRACE(midi);
        Samples s = Note(midi);
        // Must stop the test on failure, since Pitch indexes well past half a second without
        // checking.
        ASSERT_GT(s.size(), static_cast<size_t>(kRate));
        EXPECT_LT(std::abs(s.front()), 1e-4) << "starts with a jump";
        double tail = 0;
        // Loudest sample of the last millisecond.
        for (size_t i = s.size() - kRate / 1000; i < s.size(); ++i) tail = std::max(tail, static_cast<double>(std::abs(s[i])));
        EXPECT_LT(tail, 1e-3) << "ends with a cut";
        // the attack rises over a few milliseconds instead of stepping
        double step = 0;
        for (size_t i = 1; i < static_cast<size_t>(kRate / 1000); ++i) step = std::max(step, static_cast<double>(std::abs(s[i] - s[i - 1])));
        EXPECT_LT(step, 0.05);
        double peak = 0;
        for (float x : s) peak = std::max(peak, static_cast<double>(std::abs(x)));
        EXPECT_LT(peak, 0.95);
        EXPECT_NEAR(Pitch(s, MidiToHz(midi)) / MidiToHz(midi), 1.0, 0.01);
        // Only the first 0.3 s counts, so differing note lengths and decay times do not blur the
        // loudness comparison after the loop.
        body.push_back(Db(Rms(s, 0, static_cast<size_t>(kRate * 0.3))));
        // a natural decay: the second half is well below the first
        EXPECT_LT(Db(Rms(s, s.size() / 2, s.size())), Db(Rms(s, 0, s.size() / 2)) - 6);
    }
    auto [lo, hi] = std::minmax_element(body.begin(), body.end());
    EXPECT_LT(*hi - *lo, 3.0) << "loudness differs across the range";
}

TEST(Background, LastsThirtySecondsAndLoopsWithoutASeam) {
    Samples s = Background();
    ASSERT_GE(s.size(), static_cast<size_t>(30 * kRate));
    double maxStep = 0;
    // The music's own largest step sets the limit for the step from the last sample back to the
    // first.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, static_cast<double>(std::abs(s[i] - s[i - 1])));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << "a jump where the loop restarts";
    double maxBend = 0;
    for (size_t i = 2; i < s.size(); ++i) maxBend = std::max(maxBend, static_cast<double>(std::abs(s[i] - 2 * s[i - 1] + s[i - 2])));
    // The same idea for the second difference, taken over the last two samples and the first. It
    // catches a change of slope that the step check would let through.
    EXPECT_LE(std::abs(s[0] - 2 * s[s.size() - 1] + s[s.size() - 2]), maxBend) << "a kink where the loop restarts";
    // neither end fades to silence: the music plays on through the join
    size_t w = kRate / 20;
    double before = Rms(s, s.size() - w, s.size()), after = Rms(s, 0, w), overall = Rms(s, 0, s.size());
    EXPECT_GT(Db(before), Db(overall) - 8);
    EXPECT_GT(Db(after), Db(overall) - 8);
}

TEST(Effects, EveryEffectExistsStaysInRangeAndEndsQuietly) {
    for (const std::string& name : EffectNames()) {
        SCOPED_TRACE(name);
        std::optional<Samples> s = Effect(name);
        ASSERT_TRUE(s.has_value());
        ASSERT_GT(s->size(), static_cast<size_t>(kRate / 50));
        double peak = 0;
        for (float x : *s) peak = std::max(peak, static_cast<double>(std::abs(x)));
        EXPECT_LE(peak, 0.95);
        // Guards against an effect that is present but practically silent.
        EXPECT_GT(peak, 0.3);
        // Bgm skips only the check for quiet ends; the length and peak limits above still hold for
        // it.
        if (name != "Bgm") {
            EXPECT_LT(std::abs(s->front()), 1e-3);
            EXPECT_LT(std::abs(s->back()), 1e-3);
        }
    }
    EXPECT_FALSE(Effect("Nothing").has_value());
}

TEST(Wav, HeaderDescribesMono16BitPcm) {
    Samples s(100, 0.5f);
    std::vector<uint8_t> b = WavBytes(s);
    // A 44-byte header, then 100 samples of two bytes.
    ASSERT_EQ(b.size(), 44u + 200u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    // WAV fields are little-endian, low byte first.
    auto u16 = [&](size_t i) { return b[i] | (b[i + 1] << 8); };
    auto u32 = [&](size_t i) { return static_cast<uint32_t>(u16(i) | (u16(i + 2) << 16)); };
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u32(24), static_cast<uint32_t>(kRate));
    EXPECT_EQ(u16(34), 16);  // bits
    EXPECT_EQ(u32(40), 200u);
    // Half of 32768. Scaling by 32767 and truncating would give 16383 and fail here.
    EXPECT_EQ(static_cast<int16_t>(u16(44)), 16384);
}

TEST(NotesOfTable, ReadsNotesInFirstUseOrderAndRefusesUnknownNames) {
    std::string err;
    // Covers a trailing comma, an empty entry between commas and repeats within and across rows.
    // The second row adds only G4, because E4 was already seen in the first.
    auto notes = NotesOfTable(R"({"MusicCfg":[{"id":1,"name":"a","notes":"C4,E4,C4,"},{"id":2,"name":"b","notes":"G4,,E4"}]})", &err);
    ASSERT_TRUE(notes.has_value()) << err;
    EXPECT_EQ(*notes, (std::vector<std::string>{"C4", "E4", "G4"}));
    EXPECT_FALSE(NotesOfTable(R"({"MusicCfg":[{"notes":"C4,X9"}]})", &err).has_value());
    // The message must name the bad note, so that whoever edits the table can find it.
    EXPECT_NE(err.find("X9"), std::string::npos);
    EXPECT_FALSE(NotesOfTable(R"({"Other":[]})", &err).has_value());
    EXPECT_FALSE(NotesOfTable("not json", &err).has_value());
}
