#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRect.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace tc {

enum class FontStyle : std::uint8_t { Regular, Bold };

// A glyph placed in the glyph atlas: its quad relative to the pen on the baseline (y up) and the
// texture coordinates of its fill and of its outline (same quad).
struct UIGlyph {
    UIRect quad;
    UITextureRef texture;
    glm::vec4 fillUv{0.0f};    // u0, v0 (top), u1, v1 (bottom)
    glm::vec4 outlineUv{0.0f}; // as fillUv; equal to it when the glyph has no outline
    bool empty = true;         // no pixels (space)
};

// The game's faces (DejaVu Sans regular and bold) and their glyphs, baked on first use for each
// pixel size and outline width. Headless libraries bake no pixels but keep every metric.
class FontLibrary {
public:
    // Glyphs go into the given atlas (shared with the sprites, so text and pictures batch).
    explicit FontLibrary(UIAtlas& atlas);
    ~FontLibrary();

    // The face of a style, or nullptr when its file could not be loaded (logged once).
    const Font* Face(FontStyle style);
    const UIGlyph& Glyph(FontStyle style, int pixelSize, int outline, std::uint32_t codepoint);
    const UIAtlas& Atlas() const { return m_Atlas; }

    static FontStyle ParseStyle(std::string_view name);

private:
    void Bake(const Font& font, int pixelSize, int outline, std::uint32_t codepoint, UIGlyph& glyph);

    std::array<std::unique_ptr<Font>, 2> m_Faces;
    std::array<bool, 2> m_Tried{false, false};
    UIAtlas& m_Atlas;
    std::unordered_map<std::uint64_t, UIGlyph> m_Glyphs;
};

} // namespace tc
