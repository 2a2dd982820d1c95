#pragma once

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace tc {

class AnimatedPropertyReceiver;
class AnimationClip;
class Object;
class Transform;

// A clip's channels resolved to the objects below one root, so playing it does not search the
// hierarchy every frame. An object missing from the hierarchy is logged once and looked for again
// on later writes (models may build their nodes after the animator starts); so is one destroyed.
class ClipBinding {
public:
    ClipBinding(const AnimationClip& clip, Transform& root);

    const AnimationClip& Clip() const { return m_Clip; }
    // Poses the objects as the clip at the time.
    void Sample(float time);
    // Every channel's values at the time, one after another (see Offset).
    void Evaluate(float time, std::vector<float>& values) const;
    void Write(const std::vector<float>& values);
    // Writes one channel's values; rotations may also be written as a quaternion.
    void WriteChannel(std::size_t channel, const float* values);
    void WriteRotation(std::size_t channel, const glm::quat& rotation);
    std::size_t Offset(std::size_t channel) const { return m_Offsets[channel]; }
    std::size_t ValueCount() const { return m_Offsets.empty() ? 0 : m_Offsets.back(); }

private:
    struct Target {
        Transform* transform = nullptr;
        std::weak_ptr<Object*> life;
        AnimatedPropertyReceiver* receiver = nullptr;
        std::weak_ptr<Object*> receiverLife;
        bool warned = false;
    };
    Transform* Live(std::size_t channel);

    bool Resolve(std::size_t channel);

    const AnimationClip& m_Clip;
    Transform& m_Root;
    std::vector<Target> m_Targets;
    std::vector<std::size_t> m_Offsets; // one past the channels, so the last is the total
    std::vector<float> m_Scratch;
};

} // namespace tc
