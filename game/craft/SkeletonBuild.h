#pragma once

#include <string>

namespace tc {
class SkeletonAnimation;
}

namespace tc::game {

// A skeleton that plays one build animation: frozen until played, and posed at the build's start
// or end by the resets. Shared by the skeletal parts and sub-parts.
class SkeletonBuild {
public:
    // Takes the skeleton's state and freezes it.
    void Init(SkeletonAnimation* skeleton, std::string buildAnimation);
    // Unfreezes and plays the build once on track 0.
    void Play();
    void ResetToStart();
    void ResetToEnd();
    // Plays an animation looping on track 0 after clearing the tracks (a built part idling).
    void PlayLoop(const std::string& animation);
    // Queues an animation looping after the build.
    void QueueLoop(const std::string& animation);

    SkeletonAnimation* Skeleton() const { return m_Skeleton; }
    const std::string& BuildAnimation() const { return m_BuildAnimation; }

private:
    SkeletonAnimation* m_Skeleton = nullptr;
    std::string m_BuildAnimation;
};

} // namespace tc::game
