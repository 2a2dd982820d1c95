#pragma once

#include "engine/anim/TrackEntry.h"

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace tc {

class SkeletonData;

// The playing state of a 2D skeleton: per track, the current animation entry and the entries queued
// after it. Later tracks are applied over earlier ones. A non-looping entry holds its last frame
// until it is replaced.
class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> skeleton) : m_Skeleton(std::move(skeleton)) {}

    void SetSkeleton(std::shared_ptr<const SkeletonData> skeleton);
    const SkeletonData* Skeleton() const { return m_Skeleton.get(); }

    // Replaces the track's current entry and queue. Returns the new entry, or nullptr (logged) when
    // the skeleton has no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track: with delay ≤ 0 it starts when that entry's animation
    // ends (plus delay), with delay > 0 that many seconds after that entry starts. On an empty track
    // it starts after delay seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    // The track's current entry, or nullptr.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Multiplies every entry's time (0 = frozen).
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }

    // Advances the entries and starts queued ones that are due.
    void Update(float dt);
    // Each track's current entry and the time it shows, in track order (for posing).
    template <typename F> void ForEachCurrent(F&& fn) const {
        for (auto& track : m_Tracks)
            if (track.current)
                fn(*track.current);
    }

    static constexpr int kMaxTracks = 8;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float emptyTime = 0; // time waited on an empty track for its first queued entry
    };
    Track* TrackAt(int track);
    std::shared_ptr<TrackEntry> MakeEntry(std::string_view name, bool loop);

    std::shared_ptr<const SkeletonData> m_Skeleton;
    std::vector<Track> m_Tracks;
    float m_TimeScale = 1;
};

} // namespace tc
