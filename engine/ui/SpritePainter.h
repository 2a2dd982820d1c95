#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace tc {

class FontLibrary;

// Paints the shapes of a sprite-collection entry into an RGBA8 picture (rows top first).
// Shape coordinates are sprite pixels with the origin at the bottom left. Shapes:
//   roundRect {rect:[x,y,w,h], radius}, circle {center, radius}, ring {center, radius, width},
//   star {center, outer, inner, points, rotation}, polygon {points:[[x,y]...]},
//   line {from, to, width}, text {text, size, center, bold}
// each with fill (a colour, or {top, bottom} / {left, right} gradient), and an optional outline
// (width) with outlineColor drawn around the shape. Later shapes paint over earlier ones.
class SpritePainter {
public:
    SpritePainter(int width, int height, FontLibrary* fonts);

    // Paints one shape; an unknown shape kind is skipped and reported false.
    bool Paint(const nlohmann::json& shape);
    // The picture as RGBA8 bytes.
    std::vector<std::uint8_t> ToRgba8() const;
    glm::vec4 Pixel(int x, int yFromTop) const { return m_Pixels[std::size_t(yFromTop) * m_Width + x]; }

    // Whether a shape kind is known (the validator uses it).
    static bool IsKnownShape(const nlohmann::json& shape);

private:
    template <typename Sdf> void PaintSdf(const nlohmann::json& shape, glm::vec4 bounds, Sdf sdf);
    void PaintText(const nlohmann::json& shape);
    void Blend(int x, int y, glm::vec4 color, float coverage);
    // A shape's fill read once: a colour or a two-colour gradient across its bounds.
    struct Fill {
        enum class Kind { Solid, Vertical, Horizontal } kind = Kind::Solid;
        glm::vec4 a{1.0f}, b{1.0f}; // solid colour, or top/left and bottom/right
        glm::vec4 At(glm::vec2 p, glm::vec4 bounds) const;
    };
    static Fill ReadFill(const nlohmann::json& shape);

    int m_Width, m_Height;
    FontLibrary* m_Fonts;
    std::vector<glm::vec4> m_Pixels; // straight alpha
};

} // namespace tc
