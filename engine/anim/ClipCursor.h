#pragma once

#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tc {

// Where a player is in a clip: the time in the current loop and the loops finished. Advancing it
// reports every event passed, once per loop, at or after its time.
struct ClipCursor {
    float time = 0;
    int loops = 0;
    bool fresh = true; // nothing played yet: events at the start time still fire

    // Longest catch-up after a stall; beyond it the remaining loops are skipped silently.
    static constexpr int kMaxLoopsPerStep = 64;

    void Reset(float at = 0.f) {
        time = at;
        loops = 0;
        fresh = true;
    }
    // Loops played as a fraction of the clip's length (1 = one full play).
    float Normalized(const AnimationClip* clip) const {
        float length = clip ? clip->Length() : 0.f;
        return length > 0.f ? static_cast<float>(loops) + time / length : (fresh ? 0.f : 1.f);
    }
    // Moves forward by dt ≥ 0, calling onEvent(event) for each event passed; onEvent returns false
    // to stop (the player changed state). Returns true when a clip that does not loop has reached
    // its end.
    template <typename F> bool Advance(const AnimationClip* clip, bool loop, float dt, F&& onEvent) {
        float length = clip ? clip->Length() : 0.f;
        bool stop = false;
        auto fire = [&](const AnimationEvent& e) {
            if (!onEvent(e)) {
                stop = true;
                return false;
            }
            return true;
        };
        if (!clip || length <= 0.f) {
            bool first = fresh;
            fresh = false;
            if (first && clip)
                clip->EventsBetween(0.f, 0.f, true, fire);
            return !loop;
        }
        float target = time + std::max(0.f, dt);
        bool includeFrom = fresh;
        fresh = false;
        if (!loop) {
            target = std::min(target, length);
            clip->EventsBetween(time, target, includeFrom, fire);
            time = target;
            return time >= length;
        }
        if (target >= length) {
            // Loops passed in this step; after a long stall only the first few fire their events.
            const double passed = std::floor(static_cast<double>(target) / length);
            const int firing = static_cast<int>(std::min<double>(passed, kMaxLoopsPerStep));
            for (int k = 0; k < firing; ++k) {
                clip->EventsBetween(time, length, includeFrom, fire);
                if (stop)
                    return false;
                time = 0.f;
                includeFrom = true;
            }
            loops += static_cast<int>(std::min<double>(passed, 1e9));
            target = std::fmod(target, length);
            time = 0.f;
            includeFrom = true;
        }
        clip->EventsBetween(time, target, includeFrom, fire);
        time = target;
        return false;
    }
};

} // namespace tc
