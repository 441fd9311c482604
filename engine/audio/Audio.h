#pragma once
// Audio clips, sources on nodes, and the backend interface that plays them.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace fx {

class AudioClip : public Asset {
public:
    std::string name;            // file name without folder and extension
    std::vector<uint8_t> bytes;  // encoded file (MP3, WAV, OGG)
    float length = 1.0f;         // seconds, when the backend knows it
    int backendHandle = -1;      // set by the backend on first play
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Returns a voice id, or -1 when nothing could play.
    virtual int play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // Whole output paused (window minimised).
    virtual void pauseAll(bool paused) {}
    // Real seconds since the last call; backends that simulate time use it.
    virtual void advance(float realDt) {}
    // True while nothing can sound before the player's first touch (a browser's rule): a long
    // clip asked for then is better fetched after it than in the way of the first load.
    virtual bool waitsForGesture() const { return false; }
};

// A silent backend that records what was played, for tests and headless runs.
class NullAudio : public IAudioBackend {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Played> played;
    int play(AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void advance(float realDt) override;
    int playingCount() const;

private:
    struct Voice {
        float left;
        bool loop, paused, live;
    };
    std::vector<Voice> voices_;
};

class AudioSource : public Component {
    FX_COMPONENT(AudioSource, Component)

public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;
    void Play();
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void setVolume(float v);
    void Awake() override;
    void OnDestroy() override;

private:
    int voice_ = -1;
    std::vector<int> oneShots_;
};

}  // namespace fx
