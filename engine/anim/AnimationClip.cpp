/*
 * Turns JSON into animation clips and computes the values of their channels at a given time.
 * FromJson() passes each channel to ReadChannel(), which checks it, sorts its keys and flattens
 * them into one array of times and one of values; the constructor then sorts the events.
 * Evaluate() relies on that layout: ascending times, and width floats for each key. A broken
 * channel or event costs only itself, while a broken clip object, channel list or length gives no
 * clip at all.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ClipBinding.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>

namespace tc {

namespace {

// Names that are not in this table become Custom channels. width is the number of values in a key
// after its time, so a position key has four numbers in all.
struct PropertyInfo {
    const char* name;
    ClipProperty property;
    int width;
};
constexpr PropertyInfo kProperties[] = {
    {"position", ClipProperty::Position, 3},
    {"rotation", ClipProperty::Rotation, 3},
    {"scale", ClipProperty::Scale, 3},
    {"active", ClipProperty::Active, 1},
};

// On success the channel has at least one key, ascending times and exactly width values per key.
// On failure out may be half filled, so the caller has to drop it.
bool ReadChannel(const nlohmann::json& c, std::string_view source, ClipChannel& out) {
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys") ||
        !c["keys"].is_array() || c["keys"].empty()) {
        Log::Error("Animation clip '{}': a channel needs a property and keys.", source);
        return false;
    }
    out.path = c.value("path", std::string());
    out.propertyName = c["property"].get<std::string>();
    out.property = ClipProperty::Custom;
    // -1 means not known yet: for a custom property the first key decides. A first key of [0, 1,
    // 1, 1, 1] sets the width to 4, and later keys must match it.
    out.width = -1;
    for (auto& p : kProperties)
        if (out.propertyName == p.name) {
            out.property = p.property;
            out.width = p.width;
        }
    std::string interpolation = c.value("interpolation", std::string("linear"));
    if (interpolation == "linear")
        out.interpolation = KeyInterpolation::Linear;
    else if (interpolation == "step")
        out.interpolation = KeyInterpolation::Step;
    else if (interpolation == "smooth")
        out.interpolation = KeyInterpolation::Smooth;
    else {
        Log::Error("Animation clip '{}': unknown interpolation '{}'.", source, interpolation);
        return false;
    }
    // Overrides whatever the file asks for, since a flag has no meaningful values between on and
    // off.
    if (out.property == ClipProperty::Active)
        out.interpolation = KeyInterpolation::Step;

    std::vector<std::pair<float, std::vector<float>>> keys;
    for (auto& k : c["keys"]) {
        if (!k.is_array() || k.size() < 2 ||
            !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); })) {
            Log::Error("Animation clip '{}': key of '{}' on '{}' must be [time, values...].", source,
                       out.propertyName, out.path);
            return false;
        }
        int width = static_cast<int>(k.size()) - 1;
        if (out.width < 0)
            out.width = width;
        if (width != out.width) {
            Log::Error("Animation clip '{}': key of '{}' on '{}' has {} values, expected {}.", source,
                       out.propertyName, out.path, width, out.width);
            return false;
        }
        std::vector<float> values;
        for (std::size_t i = 1; i < k.size(); ++i)
            values.push_back(k[i].get<float>());
        keys.emplace_back(k[0].get<float>(), std::move(values));
    }
    // Stable, so keys with equal times keep their file order. Two inner keys at 0.5 make a jump:
    // the curve runs towards the first, and from t = 0.5 on it starts at the second.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [t, v] : keys) {
        out.times.push_back(t);
        out.values.insert(out.values.end(), v.begin(), v.end());
    }
    return true;
}

} // namespace

// out must have room for width floats. Times outside the keys take the first or last key's values,
// and a channel without keys leaves out untouched.
void ClipChannel::Evaluate(float t, float* out) const {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t n = times.size();
    if (n == 0)
        return;
    if (t <= times.front() || n == 1) {
        std::copy_n(values.begin(), w, out);
        return;
    }
    if (t >= times.back()) {
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>((n - 1) * w), w, out);
        return;
    }
    // The early returns leave only times strictly between the first and last key, so b lies in
    // 1..n-1 and a = b - 1 is a valid key with times[a] <= t < times[b].
    std::size_t b = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    std::size_t a = b - 1;
    const float* va = values.data() + a * w;
    const float* vb = values.data() + b * w;
    if (interpolation == KeyInterpolation::Step) {
        std::copy_n(va, w, out);
        return;
    }
    float dt = times[b] - times[a];
    // Share of the way from key a to key b: with keys at 1 and 3, t = 1.5 gives 0.25.
    float s = dt > 0.f ? (t - times[a]) / dt : 1.f;
    if (interpolation == KeyInterpolation::Linear) {
        for (std::size_t i = 0; i < w; ++i)
            out[i] = va[i] * (1.f - s) + vb[i] * s;
        return;
    }
    // Smooth: cubic Hermite with slopes through the neighbouring keys (flat at the ends).
    const float* vp = a > 0 ? values.data() + (a - 1) * w : nullptr;
    const float* vn = b + 1 < n ? values.data() + (b + 1) * w : nullptr;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights. At s = 0 only h00 is 1 and the rest are 0, at s = 1 only h01 is, so the
    // curve passes through both keys.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    for (std::size_t i = 0; i < w; ++i) {
        // Each slope is taken across the key's two neighbours, then multiplied by dt because s
        // runs from 0 to 1 rather than in seconds. Keys 0, 2, 6 at times 0, 1, 3: between the last
        // two, ma = 6 / 3 * 2 = 4 and mb = 0, so t = 2 gives 1 + 0.5 + 3 = 4.5.
        float ma = vp ? (vb[i] - vp[i]) / (times[b] - times[a - 1]) * dt : 0.f;
        float mb = vn ? (vn[i] - va[i]) / (times[b + 1] - times[a]) * dt : 0.f;
        out[i] = h00 * va[i] + h10 * ma + h01 * vb[i] + h11 * mb;
    }
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<ClipChannel> channels,
                             std::vector<AnimationEvent> events)
    : m_Name(std::move(name)), m_Length(std::max(0.f, length)), m_Loop(loop), m_Channels(std::move(channels)),
      m_Events(std::move(events)) {
    // EventsBetween() stops at the first event past its range, so it would miss events in an
    // unsorted list. Channels are taken as they are; code that builds them must sort their keys
    // itself.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& data,
                                                             std::string_view source) {
    if (!data.is_object()) {
        Log::Error("Animation clip '{}' is not an object.", source);
        return nullptr;
    }
    std::string name = data.value("name", std::string());
    // Falls back to the part of source after the last slash, extension included: "anim/Walk.json"
    // becomes "Walk.json".
    if (name.empty()) {
        auto slash = source.rfind('/');
        name = std::string(slash == std::string_view::npos ? source : source.substr(slash + 1));
    }
    std::vector<ClipChannel> channels;
    float lastKey = 0.f;
    if (data.contains("channels")) {
        if (!data["channels"].is_array()) {
            Log::Error("Animation clip '{}': channels must be a list.", source);
            return nullptr;
        }
        for (auto& c : data["channels"]) {
            ClipChannel channel;
            if (!ReadChannel(c, source, channel))
                continue;
            // Safe to call back() because an accepted channel has at least one key; being sorted,
            // that key is its latest. Skipped channels do not count towards the length.
            lastKey = std::max(lastKey, channel.times.back());
            channels.push_back(std::move(channel));
        }
    }
    std::vector<AnimationEvent> events;
    if (data.contains("events") && data["events"].is_array()) {
        for (auto& e : data["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                !e["name"].is_string()) {
                Log::Error("Animation clip '{}': an event needs a time and a name.", source);
                continue;
            }
            AnimationEvent event;
            event.time = e["time"].get<float>();
            event.name = e["name"].get<std::string>();
            event.stringParameter = e.value("string", std::string());
            event.floatParameter = e.value("float", 0.f);
            event.intParameter = e.value("int", 0);
            events.push_back(std::move(event));
        }
    }
    // Without an explicit length the clip ends at its last key. A given length wins and leaves the
    // keys alone: with a last key at 0.8 and length 1, the final pose holds for 0.2 s.
    float length = lastKey;
    if (data.contains("length")) {
        if (!data["length"].is_number() || data["length"].get<float>() < 0.f) {
            Log::Error("Animation clip '{}': length must be a number of seconds.", source);
            return nullptr;
        }
        length = data["length"].get<float>();
    }
    // Only a warning: such events stay in the clip. One exactly at the end counts as inside.
    for (auto& e : events)
        if (e.time < 0.f || e.time > length)
            Log::Warning("Animation clip '{}': event '{}' at {} lies outside the clip (0 to {}).", source,
                         e.name, e.time, length);
    bool loop = data.value("loop", false);
    return std::make_shared<const AnimationClip>(std::move(name), length, loop, std::move(channels),
                                                 std::move(events));
}

// The binding lives for this one call, so nothing is kept between samples and each call binds
// anew.
void AnimationClip::SampleOn(Transform& root, float time) const {
    ClipBinding binding(*this, root);
    binding.Sample(time);
}

} // namespace tc
