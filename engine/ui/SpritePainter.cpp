/*
 * Paints JSON-described shapes onto a float RGBA canvas and converts the result to bytes. Paint
 * picks the shape by name; apart from text, each becomes a signed distance function that PaintSdf
 * turns into smooth-edged coverage, while PaintText gathers coverage from font glyphs. Both end in
 * Blend, which lays colour over what is already there, so the order of Paint calls is the layer
 * order. Shape coordinates have y pointing up, but the pixels are stored with the top row first.
 */
#include "engine/ui/SpritePainter.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/UIJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

namespace {
constexpr float kPi = 3.14159265358979f;

// Distance to a rounded box, negative inside. The radius is limited to the shorter half side so
// the corners fit: a half size of 50 by 20 turns radius 30 into 20.
float SdRoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    glm::vec2 q = glm::abs(p - center) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // Clamping keeps the nearest point on the segment; a segment of zero length is measured as the
    // point a.
    float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Signed distance to a simple polygon (negative inside).
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Needs at least one vertex. The distance stays squared until the return, which saves a root
    // per edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = glm::dot(e, e);
        glm::vec2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means
        // inside, whichever way the vertices wind. One end of the height test is inclusive and the
        // other is not, so a shared vertex is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// Skips malformed entries, so the result may be shorter than the array; Paint checks the count
// afterwards.
std::vector<glm::vec2> ReadPoints(const nlohmann::json& shape) {
    std::vector<glm::vec2> out;
    if (auto it = shape.find("points"); it != shape.end() && it->is_array())
        for (auto& p : *it)
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                out.emplace_back(p[0].get<float>(), p[1].get<float>());
    return out;
}

glm::vec4 BoundsOf(const std::vector<glm::vec2>& pts, float grow) {
    // Starts inside out so the first point sets both corners; an empty list would return an
    // inverted box.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x - grow, lo.y - grow, hi.x + grow, hi.y + grow};
}
} // namespace

SpritePainter::SpritePainter(int width, int height, FontLibrary* fonts)
    : m_Width(width), m_Height(height), m_Fonts(fonts),
      m_Pixels(std::size_t(width) * height, glm::vec4(0.0f)) {}

// Checks the name only: a polygon with too few points passes here although Paint returns false for
// it. Keep the list in step with the branches in Paint.
bool SpritePainter::IsKnownShape(const nlohmann::json& shape) {
    static const char* const kinds[] = {"roundRect", "rect",    "circle", "ring",
                                        "star",      "polygon", "line",   "text"};
    std::string kind = UIJson::String(shape, "shape");
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; });
}

// Source-over blending with colour not multiplied by alpha. The caller must keep x and y on the
// canvas, as nothing is checked here.
void SpritePainter::Blend(int x, int y, glm::vec4 color, float coverage) {
    float sa = color.a * coverage;
    // Also guarantees that oa is above zero for the division below.
    if (sa <= 0.0f)
        return;
    // Flips y to the stored row: on a canvas 64 high, y = 0 is row 63.
    glm::vec4& d = m_Pixels[std::size_t(m_Height - 1 - y) * m_Width + x];
    float oa = sa + d.a * (1.0f - sa);
    glm::vec3 rgb = (glm::vec3(color) * sa + glm::vec3(d) * d.a * (1.0f - sa)) / oa;
    d = glm::vec4(rgb, oa);
}

SpritePainter::Fill SpritePainter::ReadFill(const nlohmann::json& shape) {
    Fill fill;
    auto it = shape.find("fill");
    if (it == shape.end())
        return fill;
    if (it->is_object()) {
        glm::vec4 a, b;
        // A gradient needs both of its colours; top and bottom are tried first and win over left
        // and right.
        if (UIJson::ParseColor(it->value("top", nlohmann::json()), a) &&
            UIJson::ParseColor(it->value("bottom", nlohmann::json()), b))
            return {Fill::Kind::Vertical, a, b};
        if (UIJson::ParseColor(it->value("left", nlohmann::json()), a) &&
            UIJson::ParseColor(it->value("right", nlohmann::json()), b))
            return {Fill::Kind::Horizontal, a, b};
        return fill;
    }
    UIJson::ParseColor(*it, fill.a);
    return fill;
}

glm::vec4 SpritePainter::Fill::At(glm::vec2 p, glm::vec4 bounds) const {
    switch (kind) {
    case Kind::Vertical: {
        // Bounds hold left, bottom, right, top. The clamp keeps the end colours for pixels just
        // outside the shape, and a flat shape takes the bottom colour.
        float t =
            bounds.w > bounds.y ? std::clamp((p.y - bounds.y) / (bounds.w - bounds.y), 0.0f, 1.0f) : 0.0f;
        return glm::mix(b, a, t);
    }
    case Kind::Horizontal: {
        float t =
            bounds.z > bounds.x ? std::clamp((p.x - bounds.x) / (bounds.z - bounds.x), 0.0f, 1.0f) : 0.0f;
        return glm::mix(a, b, t);
    }
    case Kind::Solid:
        break;
    }
    return a;
}

template <typename Sdf> void SpritePainter::PaintSdf(const nlohmann::json& shape, glm::vec4 bounds, Sdf sdf) {
    float outline = UIJson::Float(shape, "outline", 0.0f);
    glm::vec4 outlineColor = UIJson::Color(shape, "outlineColor", {0, 0, 0, 1});
    const Fill fillStyle = ReadFill(shape);
    // Widens the area by the outline plus one pixel for the soft edge, then clips it to the
    // canvas, which Blend relies on.
    int x0 = std::max(0, int(std::floor(bounds.x - outline - 1))),
        y0 = std::max(0, int(std::floor(bounds.y - outline - 1)));
    int x1 = std::min(m_Width - 1, int(std::ceil(bounds.z + outline + 1)));
    int y1 = std::min(m_Height - 1, int(std::ceil(bounds.w + outline + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distances are sampled at pixel centres.
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            float d = sdf(p);
            if (outline > 0.0f) {
                // The outline lies outside the shape's edge. With an outline of 3, a pixel at
                // distance 2 has outer 1 and inner 0, so it takes the pure outline colour; at 0.2
                // inner is 0.3, which mixes in 30 percent fill.
                float outer = std::clamp(0.5f - (d - outline), 0.0f, 1.0f);
                float inner = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (outer <= 0.0f)
                    continue;
                // One blend of the mixed colour keeps the seam between fill and outline clean.
                glm::vec4 fill = fillStyle.At(p, bounds);
                glm::vec4 mixed = glm::mix(outlineColor, fill, outer > 0.0f ? inner / outer : 0.0f);
                Blend(x, y, mixed, outer);
            } else {
                // Coverage falls from 1 to 0 across one pixel around the edge: a distance of -0.5
                // is full, 0 is half and 0.5 is none.
                float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov > 0.0f)
                    Blend(x, y, fillStyle.At(p, bounds), cov);
            }
        }
    }
}

void SpritePainter::PaintText(const nlohmann::json& shape) {
    if (!m_Fonts)
        return;
    FontStyle style = UIJson::Bool(shape, "bold", true) ? FontStyle::Bold : FontStyle::Regular;
    const Font* font = m_Fonts->Face(style);
    if (!font)
        return;
    std::string text = UIJson::String(shape, "text");
    float size = UIJson::Float(shape, "size", 32.0f);
    glm::vec2 center = UIJson::Vec2(shape, "center", {m_Width * 0.5f, m_Height * 0.5f});
    float width = 0.0f;
    std::vector<std::uint32_t> cps;
    // NextCodepoint moves i forward, so the loop has no step of its own. The summed advances give
    // the width needed for centring.
    for (std::size_t i = 0; i < text.size();) {
        cps.push_back(Font::NextCodepoint(text, i));
        width += font->Advance(cps.back(), size);
    }
    // The cap height sits centred on the point.
    float baseline = center.y - font->Ascent(size) * 0.36f;
    float pen = center.x - width * 0.5f;
    // Glyphs are gathered here before any blending, so the outline can be grown from the whole
    // text. Rows run bottom up, unlike m_Pixels.
    std::vector<float> coverage(std::size_t(m_Width) * m_Height, 0.0f);
    std::vector<std::uint8_t> glyph;
    for (auto cp : cps) {
        int gx0, gy0, gx1, gy1;
        font->GlyphBox(cp, size, gx0, gy0, gx1, gy1);
        int gw = gx1 - gx0, gh = gy1 - gy0;
        if (gw > 0 && gh > 0) {
            glyph.assign(std::size_t(gw) * gh, 0);
            font->RenderGlyph(cp, size, glyph.data(), gw, gh, gw);
            // The pen keeps its fraction and is rounded per glyph, so rounding errors do not add
            // up along the text.
            int ox = int(std::lround(pen)) + gx0;
            int oyTop = int(std::lround(baseline)) - gy0; // y up of the glyph's top row
            for (int r = 0; r < gh; ++r)
                for (int c = 0; c < gw; ++c) {
                    int x = ox + c, y = oyTop - r;
                    if (x >= 0 && x < m_Width && y >= 0 && y < m_Height)
                        coverage[std::size_t(y) * m_Width + x] = std::max(
                            coverage[std::size_t(y) * m_Width + x], glyph[std::size_t(r) * gw + c] / 255.0f);
                }
        }
        pen += font->Advance(cp, size);
    }
    glm::vec4 fill = UIJson::Color(shape, "fill", {1, 1, 1, 1});
    // Text outlines use whole pixels; a fraction is cut off, so 0.9 draws none.
    int outline = int(UIJson::Float(shape, "outline", 0.0f));
    if (outline > 0) {
        glm::vec4 outlineColor = UIJson::Color(shape, "outlineColor", {0, 0, 0, 1});
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x) {
                float best = 0.0f;
                // Takes the strongest coverage within a disc of the outline's radius. The cost
                // grows with its square: an outline of 3 visits 49 offsets per pixel.
                for (int dy = -outline; dy <= outline; ++dy)
                    for (int dx = -outline; dx <= outline; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= m_Width || sy >= m_Height ||
                            dx * dx + dy * dy > outline * outline)
                            continue;
                        best = std::max(best, coverage[std::size_t(sy) * m_Width + sx]);
                    }
                Blend(x, y, outlineColor, best);
            }
    }
    // The fill goes on after the outline, which also covers the area under the letters.
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            Blend(x, y, fill, coverage[std::size_t(y) * m_Width + x]);
}

bool SpritePainter::Paint(const nlohmann::json& shape) {
    std::string kind = UIJson::String(shape, "shape");
    glm::vec2 center = UIJson::Vec2(shape, "center", {m_Width * 0.5f, m_Height * 0.5f});
    if (kind == "roundRect" || kind == "rect") {
        glm::vec4 r(0, 0, float(m_Width), float(m_Height));
        if (auto it = shape.find("rect"); it != shape.end() && it->is_array() && it->size() == 4)
            r = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        float radius = kind == "rect" ? 0.0f : UIJson::Float(shape, "radius", 0.0f);
        // The rect field holds x, y, width and height, so 10, 20, 100, 40 has its centre at 60,
        // 40.
        glm::vec2 half(r.z * 0.5f, r.w * 0.5f), c(r.x + half.x, r.y + half.y);
        PaintSdf(shape, {r.x, r.y, r.x + r.z, r.y + r.w},
                 [&](glm::vec2 p) { return SdRoundBox(p, c, half, radius); });
        return true;
    }
    if (kind == "circle") {
        float radius = UIJson::Float(shape, "radius", std::min(m_Width, m_Height) * 0.5f);
        PaintSdf(shape, {center.x - radius, center.y - radius, center.x + radius, center.y + radius},
                 [&](glm::vec2 p) { return glm::length(p - center) - radius; });
        return true;
    }
    if (kind == "ring") {
        float radius = UIJson::Float(shape, "radius", std::min(m_Width, m_Height) * 0.4f);
        float width = UIJson::Float(shape, "width", 4.0f);
        // The radius runs to the middle of the band: radius 20 with width 4 covers 18 to 22.
        float outer = radius + width * 0.5f;
        PaintSdf(shape, {center.x - outer, center.y - outer, center.x + outer, center.y + outer},
                 [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; });
        return true;
    }
    if (kind == "star") {
        float outer = UIJson::Float(shape, "outer", std::min(m_Width, m_Height) * 0.5f);
        float inner = UIJson::Float(shape, "inner", outer * 0.45f);
        int points = std::clamp(int(UIJson::Float(shape, "points", 5)), 3, 32);
        float rot = UIJson::Float(shape, "rotation", 0.0f) * kPi / 180.0f;
        std::vector<glm::vec2> v;
        for (int i = 0; i < points * 2; ++i) {
            // Vertices alternate between outer and inner, beginning with a tip pointing up. Five
            // points make ten vertices 36 degrees apart, and a positive rotation turns the star
            // counter-clockwise.
            float a = rot + kPi * 0.5f + float(i) * kPi / float(points);
            float rr = i % 2 == 0 ? outer : inner;
            v.emplace_back(center.x + std::cos(a) * rr, center.y + std::sin(a) * rr);
        }
        PaintSdf(shape, BoundsOf(v, 0.0f), [&](glm::vec2 p) { return SdPolygon(p, v); });
        return true;
    }
    if (kind == "polygon") {
        auto v = ReadPoints(shape);
        if (v.size() < 3)
            return false;
        PaintSdf(shape, BoundsOf(v, 0.0f), [&](glm::vec2 p) { return SdPolygon(p, v); });
        return true;
    }
    if (kind == "line") {
        glm::vec2 a = UIJson::Vec2(shape, "from", {0, 0}), b = UIJson::Vec2(shape, "to", {0, 0});
        // Half the width becomes a radius around the segment, so the ends are round and equal end
        // points draw a dot.
        float w = UIJson::Float(shape, "width", 4.0f) * 0.5f;
        glm::vec4 bounds(std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w,
                         std::max(a.y, b.y) + w);
        PaintSdf(shape, bounds, [&](glm::vec2 p) { return SdSegment(p, a, b) - w; });
        return true;
    }
    if (kind == "text") {
        PaintText(shape);
        return true;
    }
    return false;
}

std::vector<std::uint8_t> SpritePainter::ToRgba8() const {
    std::vector<std::uint8_t> out(m_Pixels.size() * 4);
    for (std::size_t i = 0; i < m_Pixels.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = std::uint8_t(std::clamp(m_Pixels[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
}

} // namespace tc
