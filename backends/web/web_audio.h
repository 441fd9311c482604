#pragma once
// Web Audio behind the engine's audio interface: a clip is decoded as soon as its file arrives
// (the asset fetcher hands its bytes over), each voice is one buffer source with its own gain,
// and the output starts on the page's first gesture (the browser's rule). Emscripten build only.
#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace fx {

class WebAudio : public IAudioBackend {
public:
    WebAudio();
    // Starts decoding an encoded file for the clip at `address`.
    static void Decode(const std::string& address, const void* bytes, int size);

    int play(AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void pauseAll(bool paused) override;
    bool waitsForGesture() const override;
};

}  // namespace fx
