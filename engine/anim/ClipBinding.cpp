/*
 * Writes a clip's channel values onto the objects below a root. Values travel as one flat float
 * array: Evaluate fills it from the clip and Write hands each channel its slice, so a caller can
 * change the numbers in between. Each write goes through Live, which repeats the lookup for a
 * target that is missing or destroyed.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/anim/AnimatedPropertyReceiver.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <span>

namespace tc {

// Keeps references to the clip and the root, so both must outlive the binding. Offsets are running
// sums of the widths: widths 3, 1, 3 give 0, 3, 4, 7.
ClipBinding::ClipBinding(const AnimationClip& clip, Transform& root) : m_Clip(clip), m_Root(root) {
    const auto& channels = clip.Channels();
    m_Targets.resize(channels.size());
    m_Offsets.resize(channels.size() + 1, 0);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        m_Offsets[i + 1] = m_Offsets[i] + static_cast<std::size_t>(channels[i].width);
        Resolve(i);
    }
}

bool ClipBinding::Resolve(std::size_t channel) {
    const ClipChannel& c = m_Clip.Channels()[channel];
    Target& target = m_Targets[channel];
    Transform* t = c.path.empty() ? &m_Root : m_Root.Find(c.path);
    if (!t) {
        target.transform = nullptr;
        // The flag is never cleared, so a channel warns at most once however often its lookup
        // fails.
        if (!target.warned)
            Log::Warning("Animation clip '{}': no object '{}' under '{}'.", m_Clip.Name(), c.path,
                         m_Root.Object().Name());
        target.warned = true;
        return false;
    }
    target.transform = t;
    target.life = t->Object().LifeToken();
    // A cached receiver belonged to the previous object, so the next custom write must search
    // again.
    target.receiver = nullptr;
    return true;
}

Transform* ClipBinding::Live(std::size_t channel) {
    Target& target = m_Targets[channel];
    if ((!target.transform || target.life.expired()) && !Resolve(channel))
        return nullptr;
    return target.transform;
}

void ClipBinding::Evaluate(float time, std::vector<float>& values) const {
    values.resize(ValueCount());
    const auto& channels = m_Clip.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i)
        channels[i].Evaluate(time, values.data() + m_Offsets[i]);
}

void ClipBinding::Sample(float time) {
    Evaluate(time, m_Scratch);
    Write(m_Scratch);
}

void ClipBinding::Write(const std::vector<float>& values) {
    for (std::size_t i = 0; i < m_Targets.size(); ++i)
        WriteChannel(i, values.data() + m_Offsets[i]);
}

// Does not check the channel's property; the caller must pass a rotation channel.
void ClipBinding::WriteRotation(std::size_t channel, const glm::quat& rotation) {
    if (Transform* t = Live(channel))
        t->SetLocalRotation(rotation);
}

void ClipBinding::WriteChannel(std::size_t channel, const float* v) {
    Transform* t = Live(channel);
    if (!t)
        return;
    const ClipChannel& c = m_Clip.Channels()[channel];
    switch (c.property) {
    case ClipProperty::Position:
        t->SetLocalPosition({v[0], v[1], v[2]});
        break;
    case ClipProperty::Rotation:
        t->SetLocalRotation(Transform::FromEuler({v[0], v[1], v[2]}));
        break;
    case ClipProperty::Scale:
        t->SetLocalScale({v[0], v[1], v[2]});
        break;
    case ClipProperty::Active: {
        // Interpolated values switch at the midpoint: 0.49 is off, 0.5 is on. SetActive is called
        // only on a change, not on every write.
        bool active = v[0] >= 0.5f;
        if (t->Object().ActiveSelf() != active)
            t->Object().SetActive(active);
        break;
    }
    case ClipProperty::Custom: {
        std::span<const float> values(v, static_cast<std::size_t>(c.width));
        Target& target = m_Targets[channel];
        // The component that last took the property is tried first. If it is gone or refuses, the
        // first component to accept becomes the new cached one; with none, the value is dropped
        // and the next write searches again.
        if (target.receiver && !target.receiverLife.expired() &&
            target.receiver->SetAnimatedProperty(c.propertyName, values))
            break;
        target.receiver = nullptr;
        for (auto& component : t->Object().Components()) {
            auto* receiver = dynamic_cast<AnimatedPropertyReceiver*>(component.get());
            if (receiver && receiver->SetAnimatedProperty(c.propertyName, values)) {
                target.receiver = receiver;
                target.receiverLife = component->LifeToken();
                break;
            }
        }
        break;
    }
    }
}

} // namespace tc
