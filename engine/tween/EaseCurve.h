#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace tc {

// An authored curve (keys with in and out slopes, cubic Hermite between keys), used as a tween's
// ease: the tween's progress t in [0, 1] maps to Evaluate(t). Outside its keys the curve holds the
// first or last value.
class EaseCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    EaseCurve() = default;
    // Keys are sorted by time.
    explicit EaseCurve(std::vector<Key> keys);
    // Keys with slopes chosen so the curve passes smoothly through the values (Catmull-Rom).
    static EaseCurve Smooth(const std::vector<std::pair<float, float>>& points);
    // Reads {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}; keys given without
    // slopes get smooth ones. Returns nullptr (and logs why) when the data is not a curve.
    static std::shared_ptr<const EaseCurve> FromJson(const nlohmann::json& data);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys;
};

} // namespace tc
