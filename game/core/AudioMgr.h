#pragma once
// Plays every sound: one-shot effects, melody notes and the looping music, on a pool of sources
// on its own node that grows by one whenever no source is free. Every request loads its clip
// again through the asset loader. Effects play only while the player's sound switch is on,
// music only while the music switch is on; without switches given, both count as on.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/AudioId.h"
#include "game/core/EventMgr.h"
#include "game/core/IGameBundle.h"
#include "game/core/ISoundSwitches.h"

class AudioMgr : public fx::Component {
public:
    static inline AudioMgr* Instance = nullptr;
    static constexpr size_t kInitialSources = 3;
    static constexpr float kMusicVolume = 0.5f;

    fx::Weak<fx::Node> playLocation;
    std::vector<fx::Weak<fx::AudioSource>> _audioSources;
    std::map<const void*, std::vector<fx::Weak<fx::AudioSource>>> dynamicSourceDict;

    void PlayEffect(AudioId id, bool loop = false);
    void PlayEffect(const std::string& name, bool loop = false);
    void PlayEffect(IGameBundle bundle, const std::string& name, bool loop = false);
    void ButtonClickEffect();
    void playMusic(AudioId id, bool loop = true);
    void stopMusic(AudioId id);
    void stopEffect();
    void StopAllMusic();
    void StopAllEffect();
    void OnChangeIsPlayEffect(UEvent& event);
    void PlayAudio(IGameBundle bundle, const std::string& path, bool loop, float volume);
    void GetAudioLength(IGameBundle bundle, const std::string& path, std::function<void(float)> callback);
    void ReleaseFreeAudioSource();
    void pauseAllAudio();
    void resumeAllAudio();
    // playType 0 plays the source, 1 plays params[0] (an AudioClipPtr) once at volume params[1]
    // (a float), anything else only registers it.
    void addDynamicSource(const void* target, fx::AudioSource* source, int playType, const std::vector<std::any>& params = {});
    void removeDynamicSourceByTarget(const void* target);

    fx::AudioSource* FindFreeAudioSource(bool isMusic);
    static bool getIsMusicClip(const fx::AudioClip& clip) { return clip.name.find("Bgm") != std::string::npos; }

    void SetSoundSwitches(std::shared_ptr<ISoundSwitches> switches) { soundSwitches_ = std::move(switches); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool SfxOn() const { return !soundSwitches_ || soundSwitches_->GetSfx(); }
    bool MusicOn() const { return !soundSwitches_ || soundSwitches_->GetMusic(); }
    std::shared_ptr<ISoundSwitches> soundSwitches_;
    // Music asked for before the first touch where nothing sounds until then: started after it.
    struct PendingMusic {
        AudioId id;
        bool loop;
    };
    std::optional<PendingMusic> pendingMusic_;
    bool outputWaits() const;
    fx::AudioSource* addSource();
    // Loads a clip and hands it to `play` with the source, if the source still exists.
    void loadInto(fx::AudioSource* src, IGameBundle bundle, const std::string& path,
                  std::function<void(fx::AudioSource&, const fx::AudioClipPtr&)> play);
    void load(IGameBundle bundle, const std::string& path, std::function<void(fx::AudioClipPtr)> done,
              std::function<void()> failed = nullptr);
};
