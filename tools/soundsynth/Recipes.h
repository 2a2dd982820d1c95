#pragma once

#include "tools/soundsynth/SampleBuffer.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tc::soundsynth {

// One synthesised asset: its name under "Sound/" and how it is made.
struct Recipe {
    std::string_view name;
    std::function<SampleBuffer()> make;
};

// Every sound the tables name: effects, the button click and the two tunes.
const std::vector<Recipe>& Recipes();

} // namespace tc::soundsynth
