#pragma once

#include "engine/anim/AnimationEvent.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class Transform;

// What a channel of a clip animates on its object.
enum class ClipProperty {
    Position, // local position, 3 values
    Rotation, // local Euler angles in degrees, 3 values, interpolated angle by angle
    Scale,    // local scale, 3 values
    Active,   // the object's active flag, 1 value (≥ 0.5 = active), never interpolated
    Custom    // any other name, handed to an AnimatedPropertyReceiver of the object
};

enum class KeyInterpolation { Linear, Step, Smooth };

// One animated value of one object below the animated root.
struct ClipChannel {
    std::string path; // "Body/ArmR"; empty for the root itself
    ClipProperty property = ClipProperty::Position;
    std::string propertyName;
    int width = 3; // values per key
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;
    std::vector<float> values; // width per key

    // The channel's values at time t (clamped to its keys) into out[0..width).
    void Evaluate(float t, float* out) const;
};

// A keyframed clip: transform channels of named child objects and events at clip times.
// Immutable once built; players share it.
class AnimationClip {
public:
    // Reads a clip asset (format in the folder's README). Returns nullptr and logs the reason,
    // naming `source`, when the data is not a clip; a bad channel or event is logged and skipped.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& data, std::string_view source);

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    bool Loop() const { return m_Loop; }
    const std::vector<ClipChannel>& Channels() const { return m_Channels; }
    // Sorted by time.
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

    // Poses the objects below root as the clip at time t, without playing it.
    void SampleOn(Transform& root, float time) const;

    // Calls fn for each event with from < time ≤ to (from ≤ time with includeFrom), in order.
    template <typename F> void EventsBetween(float from, float to, bool includeFrom, F&& fn) const {
        for (const AnimationEvent& e : m_Events) {
            if (e.time > to)
                break;
            if (e.time > from || (includeFrom && e.time == from))
                if (!fn(e))
                    return;
        }
    }

    // For building clips in code.
    AnimationClip(std::string name, float length, bool loop, std::vector<ClipChannel> channels,
                  std::vector<AnimationEvent> events);

private:
    std::string m_Name;
    float m_Length = 0;
    bool m_Loop = false;
    std::vector<ClipChannel> m_Channels;
    std::vector<AnimationEvent> m_Events;
};

} // namespace tc
