// SDL2_mixer audio without a device: one warning, then silence that the engine can rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "engine/log/Log.h"

namespace {

TEST(SdlAudioBackend, MissingDeviceWarnsOnceAndPlaysNothing) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    fx::Log::Capture log;
    fx::SdlAudio audio;
    EXPECT_FALSE(audio.open());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.count("[Audio] no audio device"), 1);
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "playing silently"));

    fx::AudioClip clip;
    clip.name = "Boom";
    clip.bytes = {1, 2, 3};
    EXPECT_EQ(audio.play(clip, 1.0f, false), -1);
    EXPECT_FALSE(audio.isPlaying(0));
    audio.pauseAll(true);  // minimising with no device is harmless
    audio.stop(0);
    EXPECT_EQ(log.count("[Audio]"), 1);
}

// One second of quiet 16-bit mono sound as a WAV file.
std::vector<uint8_t> QuietWav() {
    const uint32_t rate = 22050, samples = rate, dataBytes = samples * 2;
    std::vector<uint8_t> w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 64) * 8));
    return w;
}

TEST(SdlAudioBackend, VoicesOverlapPauseResumeAndStop) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fx::SdlAudio audio;
    const bool opened = audio.open();
    ::unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";

    fx::AudioClip clip;
    clip.name = "Note";
    clip.bytes = QuietWav();
    const int a = audio.play(clip, 0.8f, false);
    const int b = audio.play(clip, 0.5f, false);  // a one-shot over the first
    const int music = audio.play(clip, 1.0f, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(music, 0);
    EXPECT_NE(a, b);
    EXPECT_NEAR(clip.length, 1.0f, 0.05f);  // known once decoded
    EXPECT_TRUE(audio.isPlaying(a) && audio.isPlaying(b) && audio.isPlaying(music));

    audio.pause(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    // Minimising pauses everything; coming back leaves the game's own pause alone.
    audio.pauseAll(true);
    audio.pauseAll(false);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(music));
    audio.resume(a);
    EXPECT_TRUE(audio.isPlaying(a));

    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));
    audio.setVolume(music, 0.2f);
    EXPECT_TRUE(audio.isPlaying(music));

    // A clip that does not decode warns once and stays silent.
    fx::Log::Capture log;
    fx::AudioClip bad;
    bad.name = "Broken";
    bad.bytes = {'n', 'o', 'p', 'e'};
    EXPECT_EQ(audio.play(bad, 1.0f, false), -1);
    EXPECT_EQ(audio.play(bad, 1.0f, false), -1);
    EXPECT_EQ(log.count("[Audio] cannot decode Broken"), 1);
}

}  // namespace
