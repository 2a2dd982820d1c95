#pragma once

#include "engine/ui/UIDrawList.h"

#include <glm/glm.hpp>

#include <string>

namespace tc {

// A named picture in a sprite atlas page.
struct Sprite {
    std::string name;
    UITextureRef texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0 (top), u1, v1 (bottom)
    glm::vec2 size{0.0f};                 // native size in reference pixels
    glm::vec4 border{0.0f};               // nine-slice border: left, bottom, right, top (pixels)
};

} // namespace tc
