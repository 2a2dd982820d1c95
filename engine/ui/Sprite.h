#pragma once

#include "engine/ui/UIDrawList.h"

#include <glm/glm.hpp>

#include <string>

namespace tc {

class SpriteReferenceCollector;

// A named picture in a sprite atlas page. Its place is kept from the start; its pixels are
// painted when a graphic first takes it (Paint), so pictures never shown cost nothing.
struct Sprite {
    std::string name;
    UITextureRef texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0 (top), u1, v1 (bottom)
    glm::vec2 size{0.0f};                 // native size in reference pixels
    glm::vec4 border{0.0f};               // nine-slice border: left, bottom, right, top (pixels)
    const SpriteReferenceCollector* collection = nullptr; // paints it; none for hand-made sprites
    int index = 0;                                        // in its collection

    // Paints the pixels into the atlas unless done; graphics call it when they take the sprite.
    void Paint() const;
};

} // namespace tc
