#pragma once

// The engine options test worlds build their contexts with: the game's portrait reference screen.
#include "engine/app/EngineContext.h"

#include <cstdint>

namespace tc {

inline constexpr glm::vec2 kTestReferenceScreen{720.f, 1280.f}; // the game's, as the app gives it

inline EngineOptions TestEngineOptions(std::uint64_t seed = 1) {
    return EngineOptions{kTestReferenceScreen, seed};
}

} // namespace tc
