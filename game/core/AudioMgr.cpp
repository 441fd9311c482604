/*
 * Turns sound requests into clip loads and starts playback from the load's callback, so the source
 * is chosen before its clip exists. Sources are held through weak handles, since they or the
 * manager may be destroyed while a clip loads. The loop flag tells music from effects when a free
 * source is sought and in stopMusic and stopEffect, while StopAllMusic and StopAllEffect go by the
 * clip's name. Music asked for while the output waits for a gesture is parked in pendingMusic_,
 * and Update starts it later. Sources registered from outside are kept apart, by target, and also
 * follow pause, resume and StopAllEffect.
 */
#include "game/core/AudioMgr.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/AssetLoader.h"

// These names become file names in PlayEffect and playMusic, so a new member needs a case here;
// otherwise its number would be used as the file name.
std::string AudioIdName(AudioId id) {
    switch (id) {
        case AudioId::Click: return "Click";
        case AudioId::Bgm: return "Bgm";
        case AudioId::Wrong: return "Wrong";
        case AudioId::Victory: return "Victory";
        case AudioId::Failed: return "Failed";
        case AudioId::Gold: return "Gold";
        case AudioId::Boom: return "Boom";
    }
    return std::to_string(static_cast<int32_t>(id));
}

void AudioMgr::Awake() {
    Instance = this;
    playLocation = node();
    _audioSources.clear();
    for (size_t i = 0; i < kInitialSources; ++i) addSource();
    dynamicSourceDict.clear();
}

bool AudioMgr::outputWaits() const {
    fx::App* a = app();
    return a && a->audio().waitsForGesture();
}

void AudioMgr::Update() {
    if (!pendingMusic_ || outputWaits()) return;
    // Copied out before the slot is cleared. playMusic checks the music switch again, so a request
    // parked while music was on is dropped if it has been switched off since.
    const PendingMusic music = *pendingMusic_;
    pendingMusic_.reset();
    playMusic(music.id, music.loop);
}

void AudioMgr::OnDestroy() {
    // Awake of a newer manager may already have taken over Instance; destroying the older one must
    // not clear it.
    if (Instance == this) Instance = nullptr;
}

fx::AudioSource* AudioMgr::addSource() {
    // Falls back to the manager's own node once the chosen location has been destroyed.
    fx::Node* at = playLocation ? playLocation.get() : node();
    fx::AudioSource* s = at->addComponent<fx::AudioSource>();
    _audioSources.emplace_back(s);
    return s;
}

fx::AudioSource* AudioMgr::FindFreeAudioSource(bool isMusic) {
    // A match must be alive, idle and carry the loop flag of the wanted kind; an idle source with
    // the other flag is passed over even if that makes the pool grow.
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get(); s && !s->isPlaying() && s->loop == isMusic) return s;
    return addSource();
}

void AudioMgr::load(IGameBundle bundle, const std::string& path, std::function<void(fx::AudioClipPtr)> done, std::function<void()> failed) {
    // Without an asset loader the request ends here: neither done nor failed is called.
    if (!AssetLoader::Instance) {
        fx::Log::Error("[AudioMgr] no asset loader for " + path);
        return;
    }
    AssetLoader::Instance->LoadRes<fx::AudioClip>(bundle, path, std::move(done), std::move(failed));
}

void AudioMgr::loadInto(fx::AudioSource* src, IGameBundle bundle, const std::string& path,
                        std::function<void(fx::AudioSource&, const fx::AudioClipPtr&)> play) {
    fx::Weak<fx::AudioSource> w(src);
    load(bundle, path, [w, path, play = std::move(play)](fx::AudioClipPtr clip) {
        if (!clip) {
            fx::Log::Error("Failed to load AudioClip from path: " + path);
            return;
        }
        if (fx::AudioSource* s = w.get()) play(*s, clip);  // the source may have gone meanwhile
    });
}

void AudioMgr::PlayEffect(AudioId id, bool loop) { PlayEffect(IGameBundle::SFX, AudioIdName(id), loop); }
void AudioMgr::PlayEffect(const std::string& name, bool loop) { PlayEffect(IGameBundle::SFX, name, loop); }

void AudioMgr::PlayEffect(IGameBundle bundle, const std::string& name, bool loop) {
    if (!SfxOn()) return;
    fx::AudioSource* src = FindFreeAudioSource(false);
    src->loop = loop;
    // AudioId::Click arrives here as the name "Click" and gives "/Click.mp3"; the leading slash is
    // needed because addresses are joined without a separator.
    const std::string path = "/" + name + ".mp3";
    loadInto(src, bundle, path, [loop](fx::AudioSource& s, const fx::AudioClipPtr& clip) {
        if (!loop) {
            s.PlayOneShot(clip);  // one-shots may overlap on one source
        } else {
            s.clip = clip;
            s.loop = true;
            s.Play();
        }
    });
}

void AudioMgr::ButtonClickEffect() {
    if (SfxOn()) PlayEffect(AudioId::Click, false);
}

void AudioMgr::playMusic(AudioId id, bool loop) {
    // The newest request replaces a parked one, even when the music switch then turns it away.
    pendingMusic_.reset();
    if (!MusicOn()) return;
    if (outputWaits()) {
        pendingMusic_ = PendingMusic{id, loop};
        return;
    }
    fx::AudioSource* src = FindFreeAudioSource(true);
    src->Stop();
    const std::string path = "/" + AudioIdName(id) + ".mp3";
    fx::Weak<fx::AudioSource> w(src);
    // The callback may run after the manager is destroyed, so it holds a weak handle instead of a
    // bare this; the switch is read again through it.
    const fx::Weak<AudioMgr> self(this);
    load(IGameBundle::SFX, path, [w, self, loop, path](fx::AudioClipPtr clip) {
        if (!clip) {
            fx::Log::Error("Failed to load AudioClip from path: " + path);
            return;
        }
        fx::AudioSource* s = w.get();
        if (!s) return;
        const AudioMgr* mgr = self.get();
        if (!mgr || !mgr->MusicOn()) return;  // switched off (or gone) while the clip was loading
        s->clip = clip;
        s->loop = loop;
        s->volume = kMusicVolume;
        s->Play();
    });
}

void AudioMgr::stopMusic(AudioId) {
    // A parked request must go too, or Update would start the music after this stop. The
    // identifier is ignored: playing sources that loop are stopped whichever clip they have.
    pendingMusic_.reset();
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get(); s && s->loop && s->isPlaying()) s->Stop();
}

void AudioMgr::stopEffect() {
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get(); s && !s->loop && s->isPlaying()) s->Stop();
}

void AudioMgr::StopAllMusic() {
    pendingMusic_.reset();
    // Judged by "Bgm" in the clip's name, whatever the loop flag says; sources without a clip are
    // passed over.
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get(); s && s->clip && getIsMusicClip(*s->clip)) s->Stop();
}

void AudioMgr::StopAllEffect() {
    // In the pool, music clips and clips longer than 100 play on; the sources registered by target
    // are stopped below without either test.
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get(); s && s->clip && !getIsMusicClip(*s->clip) && s->clip->length <= 100.0f) s->Stop();
    for (const auto& [target, list] : dynamicSourceDict)
        for (const auto& w : list)
            if (fx::AudioSource* s = w.get()) s->Stop();
}

void AudioMgr::OnChangeIsPlayEffect(UEvent& event) {
    const EventValue& on = event.param(0);
    // Acts only on a boolean false in position 0. Switching effects on, or a payload of another
    // type, changes nothing here.
    if (on.isBool() && !on.asBool()) StopAllEffect();
}

void AudioMgr::PlayAudio(IGameBundle bundle, const std::string& path, bool loop, float volume) {
    if (!SfxOn()) return;
    fx::AudioSource* src = FindFreeAudioSource(false);
    src->Stop();
    // The source was found as a non-looping one and stays so while the clip loads; the caller's
    // loop choice is applied when it arrives.
    src->loop = false;
    src->volume = volume;
    loadInto(src, bundle, path, [loop](fx::AudioSource& s, const fx::AudioClipPtr& clip) {
        s.clip = clip;
        s.loop = loop;
        s.Play();
    });
}

void AudioMgr::GetAudioLength(IGameBundle bundle, const std::string& path, std::function<void(float)> callback) {
    // Shared by both outcomes below, so that a failed load and a load that delivers a null clip
    // both answer -1.
    auto answer = [callback](float seconds) {
        if (callback) callback(seconds);
    };
    load(
        bundle, path,
        [answer](fx::AudioClipPtr clip) {
            if (!clip) {
                fx::Log::Error("AudioClip 加载失败");
                answer(-1.0f);
                return;
            }
            answer(clip->length);
        },
        [answer] {
            fx::Log::Error("AudioClip 加载失败");
            answer(-1.0f);
        });
}

void AudioMgr::ReleaseFreeAudioSource() {
    std::vector<fx::Weak<fx::AudioSource>> kept;
    size_t idleKept = 0;
    for (const auto& w : _audioSources) {
        fx::AudioSource* s = w.get();
        if (!s) continue;
        // Playing sources stay and do not count towards the idle allowance of kInitialSources.
        // With 2 playing and 5 idle, the 2 and the first 3 idle ones are kept and the other 2
        // destroyed. Handles to sources already gone are dropped on the way.
        if (s->isPlaying() || idleKept < kInitialSources) {
            if (!s->isPlaying()) ++idleKept;
            kept.push_back(w);
        } else {
            scene()->destroy(s);
        }
    }
    _audioSources = std::move(kept);
}

void AudioMgr::pauseAllAudio() {
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get()) s->Pause();
    for (const auto& [target, list] : dynamicSourceDict)
        for (const auto& w : list) {
            if (fx::AudioSource* s = w.get()) s->Pause();
            else fx::Log::Error("[AudioMgr] pause: a registered source was destroyed");
        }
}

void AudioMgr::resumeAllAudio() {
    for (const auto& w : _audioSources)
        if (fx::AudioSource* s = w.get()) s->UnPause();
    for (const auto& [target, list] : dynamicSourceDict)
        for (const auto& w : list) {
            if (fx::AudioSource* s = w.get()) s->UnPause();
            else fx::Log::Error("[AudioMgr] resume: a registered source was destroyed");
        }
}

void AudioMgr::addDynamicSource(const void* target, fx::AudioSource* source, int playType, const std::vector<std::any>& params) {
    if (!source) return;
    auto& list = dynamicSourceDict[target];
    bool known = false;
    // A source is listed once per target, but a repeated call still carries out its playType
    // below.
    for (const auto& w : list) known = known || w.get() == source;
    if (!known) list.emplace_back(source);
    if (playType == 0) {
        source->Play();
    } else if (playType == 1) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the
        // type must match exactly: a volume passed as the double 0.5 is not found as a float, and
        // the clip plays at 1.0.
        const fx::AudioClipPtr* clip = params.size() > 0 ? std::any_cast<fx::AudioClipPtr>(&params[0]) : nullptr;
        const float* volume = params.size() > 1 ? std::any_cast<float>(&params[1]) : nullptr;
        if (clip && *clip) source->PlayOneShot(*clip, volume ? *volume : 1.0f);
        else fx::Log::Error("[AudioMgr] addDynamicSource: play type 1 needs a clip and a volume");
    }
}

void AudioMgr::removeDynamicSourceByTarget(const void* target) {
    // Forgets the target's sources without stopping them. The key stays with an empty list, which
    // the loops over the dictionary simply pass through.
    if (auto it = dynamicSourceDict.find(target); it != dynamicSourceDict.end()) it->second.clear();
}
