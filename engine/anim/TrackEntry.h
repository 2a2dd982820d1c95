#pragma once

#include <memory>
#include <string>

namespace tc {

class AnimationClip;

// One animation set or queued on a track of an AnimationState.
struct TrackEntry {
    std::string animationName;
    std::shared_ptr<const AnimationClip> animation;
    bool loop = false;
    // Seconds played; a looping entry keeps counting past its animation's end.
    float trackTime = 0;
    // Multiplies the state's time scale for this entry (0 = frozen on its frame).
    float timeScale = 1;
    // For a queued entry: the track time of the entry before it at which this one starts.
    float delay = 0;

    // Length of the animation.
    float AnimationEnd() const;
    // Where the entry's play ends: its animation's end (a looping entry plays on past it).
    float TrackEnd() const { return AnimationEnd(); }
    bool IsComplete() const { return !loop && trackTime >= AnimationEnd(); }
    // The animation's time shown at the current track time.
    float AnimationTime() const;
};

} // namespace tc
