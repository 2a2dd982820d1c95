#pragma once

#include <memory>
#include <string>

namespace tc {
class AnimationClip;
class Animator;
} // namespace tc

namespace tc::game {

// An animator and the clip of its build: played through the animator's state of that name, and
// posed at the clip's start or end with the animator off, so it does not override the pose.
class AnimatorClip {
public:
    void Init(Animator* animator, std::shared_ptr<const AnimationClip> clip);
    // Enables the animator and plays the state from its start.
    void Play(const std::string& state);
    // Plays the state named like the clip.
    void Play();
    void Pose(bool toStart);

    Animator* GetAnimator() const { return m_Animator; }
    const AnimationClip* Clip() const { return m_Clip.get(); }

private:
    Animator* m_Animator = nullptr;
    std::shared_ptr<const AnimationClip> m_Clip;
};

} // namespace tc::game
