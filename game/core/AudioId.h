#pragma once
// Sound effects and music. The member's name is the sound file's base name in group SFX.
#include <cstdint>
#include <string>

#include "game/core/IGameBundle.h"

enum class AudioId : int32_t {
    Click = 0,
    Bgm = 1,
    Wrong = 2,
    Victory = 3,
    Failed = 4,
    Gold = 5,
    Boom = 6,
};

// "Click" for AudioId::Click; a value outside the enumeration gives its number.
std::string AudioIdName(AudioId id);

struct AudioConf {
    AudioId audioId = AudioId::Click;
    IGameBundle bundleName = IGameBundle::SFX;
    std::string suffix = "mp3";
    std::string GetPath() const { return "/" + AudioIdName(audioId) + "." + suffix; }
    std::string GetBundleName() const { return BundleName(bundleName); }
};
