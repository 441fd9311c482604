/*
 * Plays a node's sounds through the audio backend of its App, and simulates such a backend in
 * memory without sound. A source holds the id of one main voice and a list of one-shot ids, and
 * passes them back to the backend in later calls; without an App those calls do nothing. In the
 * silent backend time moves only through advance.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/app/App.h"

namespace fx {

int NullAudio::play(AudioClip& clip, float volume, bool loop) {
    played.push_back({clip.name, volume, loop});
    voices_.push_back({clip.length, loop, false, true});
    // The id is the index into voices_. Ended voices are marked dead but stay in the vector, so an
    // id keeps naming the same voice.
    return static_cast<int>(voices_.size()) - 1;
}
void NullAudio::stop(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(v)].live = false;
}
void NullAudio::pause(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(v)].paused = true;
}
void NullAudio::resume(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(v)].paused = false;
}
void NullAudio::setVolume(int, float) {}
bool NullAudio::isPlaying(int v) const {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[static_cast<size_t>(v)].live && !voices_[static_cast<size_t>(v)].paused;
}
void NullAudio::advance(float dt) {
    for (auto& v : voices_) {
        // Looping voices do not count down and end only through stop. A clip of length 1.0
        // advanced by 0.4 ends on the third call.
        if (!v.live || v.paused || v.loop) continue;
        v.left -= dt;
        if (v.left <= 0) v.live = false;
    }
}
int NullAudio::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live && !v.paused; }));
}

// The audio of the App the source lives in.
static IAudioBackend* Backend(const Component& c) {
    App* app = c.app();
    return app ? &app->audio() : nullptr;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    IAudioBackend* b = Backend(*this);
    if (!b || !clip) return;
    // The previous main voice ends first, since its id is about to be overwritten and nothing
    // could stop it afterwards.
    if (voice_ >= 0) b->stop(voice_);
    voice_ = b->play(*clip, mute ? 0.0f : volume, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float scale) {
    IAudioBackend* b = Backend(*this);
    if (!b || !c) return;
    // Forgetting finished shots here keeps the list from growing with each call.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [b](int v) { return !b->isPlaying(v); }), oneShots_.end());
    const int v = b->play(*c, mute ? 0.0f : volume * scale, false);
    if (v >= 0) oneShots_.push_back(v);
}

void AudioSource::Stop() {
    IAudioBackend* b = Backend(*this);
    if (!b) return;
    if (voice_ >= 0) b->stop(voice_);
    voice_ = -1;
    for (int v : oneShots_) b->stop(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (IAudioBackend* b = Backend(*this); b && voice_ >= 0) b->pause(voice_);
}
void AudioSource::UnPause() {
    if (IAudioBackend* b = Backend(*this); b && voice_ >= 0) b->resume(voice_);
}

bool AudioSource::isPlaying() const {
    IAudioBackend* b = Backend(*this);
    if (!b) return false;
    if (voice_ >= 0 && b->isPlaying(voice_)) return true;
    for (int v : oneShots_)
        if (b->isPlaying(v)) return true;
    return false;
}

void AudioSource::setVolume(float v) {
    volume = v;
    // Only the main voice follows the change; running one-shots keep their starting volume.
    if (IAudioBackend* b = Backend(*this); b && voice_ >= 0) b->setVolume(voice_, mute ? 0.0f : v);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace fx
