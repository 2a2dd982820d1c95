#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

// Fits the reference screen into a window with one uniform scale, centred, with bars on the
// sides that do not fit. Pure arithmetic, so it is tested without a window.
struct Letterbox {
    glm::vec2 reference{0.f};
    glm::ivec2 window{540, 960};
    glm::ivec4 viewport{0, 0, 540, 960}; // x, y (from the bottom), width, height in window pixels
    float scale = 0.75f;                 // window pixels per reference pixel

    static Letterbox Fit(glm::vec2 reference, glm::ivec2 window) {
        Letterbox box;
        box.reference = reference;
        box.window = window;
        float sx = float(std::max(1, window.x)) / reference.x;
        float sy = float(std::max(1, window.y)) / reference.y;
        box.scale = std::min(sx, sy);
        int w = std::max(1, int(std::lround(reference.x * box.scale)));
        int h = std::max(1, int(std::lround(reference.y * box.scale)));
        box.viewport = {(window.x - w) / 2, (window.y - h) / 2, w, h};
        return box;
    }

    // A window point (pixels, origin top left, as the window system reports them) in reference
    // pixels with the origin at the bottom left. Points on the bars land outside 0..reference.
    glm::vec2 WindowToReference(glm::vec2 windowPoint) const {
        float fromBottom = float(window.y) - windowPoint.y;
        return {(windowPoint.x - float(viewport.x)) / scale, (fromBottom - float(viewport.y)) / scale};
    }
    bool Inside(glm::vec2 referencePoint) const {
        return referencePoint.x >= 0.f && referencePoint.y >= 0.f && referencePoint.x <= reference.x &&
               referencePoint.y <= reference.y;
    }
    glm::vec2 Clamp(glm::vec2 referencePoint) const {
        return glm::clamp(referencePoint, glm::vec2(0.f), reference);
    }
};

} // namespace tc
