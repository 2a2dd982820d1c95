/*
 * Keeps the clocks of a skeleton's animation tracks and decides which entry each track plays.
 * Names are resolved to clips when an entry is made, so playback itself does no lookups.
 * AddAnimation turns its delay into a start time measured on the clock of the entry before it, and
 * Update compares that clock with the delay to promote queued entries. Nothing is posed here;
 * callers read the current entries and their times.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tc {

float TrackEntry::AnimationEnd() const {
    return animation ? animation->Length() : 0.f;
}

// A looping entry wraps and a one-shot holds its end: with a length of 2 and a trackTime of 5 the
// results are 1 and 2. A missing or zero-length clip gives 0, which also keeps fmod from dividing
// by zero.
float TrackEntry::AnimationTime() const {
    float end = AnimationEnd();
    if (end <= 0.f)
        return 0.f;
    if (loop)
        return std::fmod(std::max(0.f, trackTime), end);
    return std::clamp(trackTime, 0.f, end);
}

// Entries hold clips found in the old skeleton, so the tracks go with it.
void AnimationState::SetSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
    m_Skeleton = std::move(skeleton);
    m_Tracks.clear();
}

// Creates the tracks up to the index on demand. The pointer is good only until m_Tracks is next
// resized or cleared.
AnimationState::Track* AnimationState::TrackAt(int track) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("Skeleton track {} is out of range.", track);
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= m_Tracks.size())
        m_Tracks.resize(static_cast<std::size_t>(track) + 1);
    return &m_Tracks[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(std::string_view name, bool loop) {
    auto clip = m_Skeleton ? m_Skeleton->FindAnimation(name) : nullptr;
    if (!clip) {
        Log::Error("Skeleton '{}' has no animation '{}'.", m_Skeleton ? m_Skeleton->Name() : std::string(),
                   name);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName = std::string(name);
    entry->animation = std::move(clip);
    entry->loop = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    Track* t = TrackAt(track);
    auto entry = t ? MakeEntry(name, loop) : nullptr;
    if (!entry)
        return nullptr;
    // The track is changed only once the entry exists, so an unknown name leaves the current
    // animation and its queue playing.
    t->current = entry;
    t->queue.clear();
    t->emptyTime = 0.f;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    Track* t = TrackAt(track);
    auto entry = t ? MakeEntry(name, loop) : nullptr;
    if (!entry)
        return nullptr;
    const TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
    if (!last) {
        entry->delay = std::max(0.f, delay);
        t->emptyTime = 0.f;
    } else {
        // After an entry 2 seconds long, a delay of 0 gives 2, -0.5 gives 1.5 and 0.75 stays 0.75.
        // A looping predecessor counts as one pass.
        entry->delay = delay > 0.f ? delay : std::max(0.f, last->AnimationEnd() + delay);
    }
    t->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_Tracks.size())
        return nullptr;
    return m_Tracks[static_cast<std::size_t>(track)].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= m_Tracks.size())
        return;
    Track& t = m_Tracks[static_cast<std::size_t>(track)];
    t.current.reset();
    t.queue.clear();
    t.emptyTime = 0.f;
}

void AnimationState::ClearTracks() {
    m_Tracks.clear();
}

void AnimationState::Update(float dt) {
    const float step = std::max(0.f, dt) * m_TimeScale;
    for (Track& t : m_Tracks) {
        if (t.current)
            t.current->trackTime += step * t.current->timeScale;
        else if (!t.queue.empty())
            t.emptyTime += step;
        // One long step can start several entries, hence the loop. Time past the due point carries
        // over: with 1.25 played and a delay of 1, the next entry starts at 0.25 and is then
        // tested against the entry behind it.
        while (!t.queue.empty()) {
            auto& next = t.queue.front();
            float played = t.current ? t.current->trackTime : t.emptyTime;
            if (played < next->delay)
                break;
            float overflow = played - next->delay;
            t.current = next;
            t.current->trackTime = overflow;
            t.queue.pop_front();
            t.emptyTime = 0.f;
        }
    }
}

} // namespace tc
