/*
 * Builds keyed curves and evaluates them as cubic pieces. FromJson checks the keys and sends those
 * without slopes through Smooth, while keys with slopes go straight to the constructor. Both ways
 * end in the constructor's sort, which Evaluate needs for its binary search.
 */
#include "engine/tween/EaseCurve.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc {

EaseCurve::EaseCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    // A stable sort keeps keys of equal time in the given order, so two of them make a step from
    // the first value to the second.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (auto& [t, v] : points)
        keys.push_back({t, v, 0.f, 0.f});
    // The constructor sorts too, but the slopes below are taken from neighbours in time and need
    // the order already.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An end key stands in for its own missing neighbour, which gives a one-sided slope. Keys
        // (0, 0), (0.5, 0.8), (1, 1) get slopes 1.6, 1 and 0.4; a lone key has dt = 0 and gets
        // slope 0.
        const Key& prev = keys[i == 0 ? i : i - 1];
        const Key& next = keys[i + 1 < keys.size() ? i + 1 : i];
        float dt = next.time - prev.time;
        float slope = dt > 0.f ? (next.value - prev.value) / dt : 0.f;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return EaseCurve(std::move(keys));
}

std::shared_ptr<const EaseCurve> EaseCurve::FromJson(const nlohmann::json& data) {
    const nlohmann::json* keys = &data;
    // A bare array of keys is accepted as well as an object holding one.
    if (data.is_object())
        keys = data.contains("keys") ? &data["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
        Log::Error("Ease curve without keys.");
        return nullptr;
    }
    std::vector<std::pair<float, float>> plain;
    std::vector<Key> full;
    for (auto& k : *keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); })) {
            Log::Error("Ease curve key must be [time, value] or [time, value, inTangent, outTangent].");
            return nullptr;
        }
        if (k.size() == 2)
            plain.emplace_back(k[0].get<float>(), k[1].get<float>());
        else
            full.push_back({k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
    }
    // The two kinds were gathered into separate lists, and Smooth would work out slopes without
    // seeing the keys in the other one.
    if (!plain.empty() && !full.empty()) {
        Log::Error("Ease curve keys must all have slopes or none.");
        return nullptr;
    }
    if (!plain.empty())
        return std::make_shared<const EaseCurve>(Smooth(plain));
    return std::make_shared<const EaseCurve>(EaseCurve(std::move(full)));
}

float EaseCurve::Evaluate(float time) const {
    // A curve without keys acts as a linear ease.
    if (m_Keys.empty())
        return time;
    if (time <= m_Keys.front().time)
        return m_Keys.front().value;
    if (time >= m_Keys.back().time)
        return m_Keys.back().value;
    // Time now lies strictly between the first and last keys, so both the found key and the one
    // before it exist.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f)
        return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1 across the section, so each is scaled
    // by dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace tc
