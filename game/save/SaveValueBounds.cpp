/*
 * Forces loaded numbers into a playable range and logs each one it had to move. Clamp returns the
 * corrected value, while ClampEach corrects the vector in place.
 */
#include "game/save/SaveValueBounds.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tc::game {

int SaveValueBounds::Clamp(std::string_view key, int value, int lo, int hi) {
    // std::clamp is undefined when the upper bound is below the lower. Raising it to lo makes the
    // range 0..-1 of an empty table give 0.
    const int clamped = std::clamp(value, lo, std::max(lo, hi));
    if (clamped != value)
        Log::Warning("Saved {} is {}, outside {}..{}; playing with {}", key, value, lo, std::max(lo, hi),
                     clamped);
    return clamped;
}

void SaveValueBounds::ClampEach(std::string_view key, std::vector<int>& values, int lo, int hi) {
    ClampEach(key, values, lo, {}, hi);
}

void SaveValueBounds::ClampEach(std::string_view key, std::vector<int>& values, int lo,
                                const std::vector<int>& his, int hi) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With his {3} and hi 5, element 0 stops at 3 and element 1 at 5.
        const int top = std::max(lo, i < his.size() ? his[i] : hi);
        const int clamped = std::clamp(values[i], lo, top);
        if (clamped != values[i])
            Log::Warning("Saved {}[{}] is {}, outside {}..{}; playing with {}", key, i, values[i], lo, top,
                         clamped);
        values[i] = clamped;
    }
}

} // namespace tc::game
