#pragma once

#include "engine/audio/SpatialMix.h"

#include <string>

namespace tc {

// What one playing voice is asked to do.
struct SoundVoice {
    std::string assetPath; // resource path, "Sound/Chop"
    float volume = 1.f;    // already multiplied by the group volume; 0 when muted
    bool loop = false;
    float fadeInSeconds = 0.f;
    float spatialBlend = 0.f;
    int priority = 128;
    SpatialMix spatial; // where a placed voice starts; 2D voices keep the centre
};

// The device that makes the noise. The silent backend keeps the bookkeeping only.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts a voice; returns a backend handle or -1 when it can't play.
    virtual int Play(const SoundVoice& voice) = 0;
    virtual void Stop(int handle, float fadeOutSeconds) = 0;
    virtual void SetVolume(int handle, float volume) = 0;
    virtual bool IsPlaying(int handle) const = 0;
    // Moves a placed voice as its source or the listener moves.
    virtual void SetSpatial(int /*handle*/, const SpatialMix& /*mix*/) {}
    virtual void Update(float /*realDeltaTime*/) {}
};

} // namespace tc
