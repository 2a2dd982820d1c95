/*
 * Lays out a string as positioned glyphs and lines, then draws them as textured quads. Setters
 * that affect glyph positions mark the layout dirty, and Layout rebuilds m_Placed and m_Lines only
 * when it is dirty or the wrap width differs. Measuring and drawing share that one cache at
 * different widths, so each of them calls Layout before reading it. Positions are relative to the
 * line start; Populate adds alignment, outline and colour.
 */
#include "engine/ui/Text.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIMeshSink.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace tc {

void Text::Load(const PrefabFields& fields) {
    Graphic::Load(fields);
    m_Text = UIJson::String(fields, "text", m_Text);
    m_FontSize = UIJson::Float(fields, "fontSize", m_FontSize);
    m_Style = FontLibrary::ParseStyle(
        UIJson::String(fields, "font", m_Style == FontStyle::Bold ? "bold" : "regular"));
    // Unlike the other fields, a missing alignment does not keep the current value: missing or
    // unknown words give centre and middle.
    std::string h = UIJson::String(fields, "align", "center");
    m_HAlign = h == "left" ? HAlign::Left : h == "right" ? HAlign::Right : HAlign::Center;
    std::string v = UIJson::String(fields, "valign", "middle");
    m_VAlign = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Middle;
    m_Wrap = UIJson::Bool(fields, "wrap", m_Wrap);
    m_OutlineWidth = std::max(0.0f, UIJson::Float(fields, "outline", m_OutlineWidth));
    m_OutlineColor = UIJson::Color(fields, "outlineColor", m_OutlineColor);
    m_LineSpacing = UIJson::Float(fields, "lineSpacing", m_LineSpacing);
    SetRaycastTarget(UIJson::Bool(fields, "raycastTarget", false));
    m_Dirty = true;
}

void Text::Awake() {
    Graphic::Awake();
    Fonts();
}

// Looks the library up through the scene's UISystem until one is found, then keeps the pointer;
// callers must handle null.
FontLibrary* Text::Fonts() {
    if (!m_Fonts)
        if (UISystem* ui = UISystem::Of(GetScene()))
            m_Fonts = &ui->Fonts();
    return m_Fonts;
}

void Text::SetText(std::string text) {
    // Setting the same text again keeps the cached layout.
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    m_Dirty = true;
}

void Text::SetFontSize(float size) {
    m_FontSize = size;
    m_Dirty = true;
}

void Text::SetStyle(FontStyle style) {
    m_Style = style;
    m_Dirty = true;
}

// The layout stays valid here, because Populate applies alignment to the stored line widths.
void Text::SetAlignment(HAlign h, VAlign v) {
    m_HAlign = h;
    m_VAlign = v;
}

void Text::SetWrap(bool wrap) {
    m_Wrap = wrap;
    m_Dirty = true;
}

// Outline width does not move glyphs, so no new layout is needed; the measuring methods and
// Populate add it themselves.
void Text::SetOutline(float width, glm::vec4 color) {
    m_OutlineWidth = std::max(0.0f, width);
    m_OutlineColor = color;
}

// A wrapWidth of zero or less turns wrapping off. There is at least one line even for empty text
// or a missing font.
void Text::Layout(float wrapWidth) {
    if (!m_Dirty && wrapWidth == m_LayoutWidth)
        return;
    m_Dirty = false;
    m_LayoutWidth = wrapWidth;
    m_Placed.clear();
    m_Lines.assign(1, Line{});
    FontLibrary* fonts = Fonts();
    const Font* font = fonts ? fonts->Face(m_Style) : nullptr;
    if (!font)
        return;
    float size = std::round(m_FontSize);
    float pen = 0.0f;
    std::uint32_t prev = 0;
    std::size_t lastSpace = std::string::npos; // index in m_Placed of the last space on this line
    auto newLine = [&] {
        m_Lines.push_back(Line{0.0f, m_Placed.size(), 0});
        pen = 0.0f;
        prev = 0;
        lastSpace = std::string::npos;
    };
    for (std::size_t i = 0; i < m_Text.size();) {
        std::uint32_t cp = Font::NextCodepoint(m_Text, i);
        if (cp == '\n') {
            newLine();
            continue;
        }
        if (cp == '\r')
            continue;
        float kern = prev ? font->Kerning(prev, cp, size) : 0.0f;
        float advance = font->Advance(cp, size);
        // Wraps only when a glyph passes the limit and the line has a space to break at, so a
        // single long word runs over. Spaces never cause a wrap.
        if (wrapWidth > 0.0f && cp != ' ' && pen + kern + advance > wrapWidth &&
            lastSpace != std::string::npos) {
            // Move the word after the last space to a new line.
            std::size_t wordStart = lastSpace + 1;
            // With advances of 20, no kerning and a limit of 100, "aaa bbb" breaks at the second b
            // (100 + 20 > 100). The first b moves from x 80 to 0 on the new line, and the second
            // follows at 20.
            float shift = wordStart < m_Placed.size() ? m_Placed[wordStart].x : pen;
            std::vector<Placed> word(m_Placed.begin() + std::ptrdiff_t(wordStart), m_Placed.end());
            m_Placed.resize(lastSpace); // the space itself is dropped
            newLine();
            for (auto& p : word) {
                p.x -= shift;
                p.line = int(m_Lines.size()) - 1;
                m_Placed.push_back(p);
            }
            // The pen resumes after the moved glyphs. Kerning is taken again because the glyph
            // before cp may have been the dropped space.
            pen = 0.0f;
            for (auto& p : word)
                pen = p.x + font->Advance(p.codepoint, size);
            prev = word.empty() ? 0 : word.back().codepoint;
            kern = prev ? font->Kerning(prev, cp, size) : 0.0f;
        }
        if (cp == ' ')
            lastSpace = m_Placed.size();
        pen += kern;
        m_Placed.push_back({cp, pen, int(m_Lines.size()) - 1});
        pen += advance;
        prev = cp;
    }
    // Line extents (trailing spaces do not count).
    for (auto& line : m_Lines)
        line.count = 0;
    // Wrapping moves glyphs between lines, so first and count are rebuilt from each glyph's line
    // number. Trailing spaces are in count but not in width, and a blank line keeps both at 0.
    for (std::size_t k = 0; k < m_Placed.size(); ++k) {
        Line& line = m_Lines[std::size_t(m_Placed[k].line)];
        if (line.count == 0)
            line.first = k;
        line.count = k - line.first + 1;
        if (m_Placed[k].codepoint != ' ')
            line.width = std::max(line.width, m_Placed[k].x + font->Advance(m_Placed[k].codepoint, size));
    }
}

// Leaves an unwrapped layout in the cache, so a wrapped text is laid out again at its next use.
float Text::PreferredWidth() {
    Layout(-1.0f);
    float w = 0.0f;
    for (auto& line : m_Lines)
        w = std::max(w, line.width);
    return w > 0.0f ? w + 2.0f * m_OutlineWidth : 0.0f;
}

int Text::LineCount() {
    Layout(m_Wrap ? Rect()->Rect().width : -1.0f);
    return int(m_Lines.size());
}

float Text::PreferredHeight() {
    int lines = LineCount();
    const Font* font = Fonts() ? Fonts()->Face(m_Style) : nullptr;
    if (!font || m_Placed.empty())
        return 0.0f;
    float size = std::round(m_FontSize);
    float lh = font->LineHeight(size) * m_LineSpacing;
    // Only the gaps between lines use the line spacing. Three lines with line height 40, ascent
    // 30, descent -8 and outline 2 give 80 + 30 + 8 + 4 = 122.
    return float(lines - 1) * lh + font->Ascent(size) - font->Descent(size) + 2.0f * m_OutlineWidth;
}

void Text::Populate(UIMeshSink& sink, const UIRect& rect) {
    Layout(m_Wrap ? rect.width : -1.0f);
    FontLibrary* fonts = Fonts();
    const Font* font = fonts ? fonts->Face(m_Style) : nullptr;
    if (!font || m_Placed.empty())
        return;
    // Rounded as in Layout, so the glyph images match the advances used to place them.
    int size = int(std::round(m_FontSize));
    int outline = int(std::round(m_OutlineWidth));
    float lh = font->LineHeight(float(size)) * m_LineSpacing;
    float ascent = font->Ascent(float(size)), descent = font->Descent(float(size));
    float block = float(m_Lines.size() - 1) * lh + ascent - descent;
    // y grows upwards and top is the upper edge of the block. In a rectangle from 0 to 100, a
    // middle-aligned block of 38 has its top at 50 + 19 = 69.
    float top = m_VAlign == VAlign::Top      ? rect.YMax() - float(outline)
                : m_VAlign == VAlign::Bottom ? rect.y + block + float(outline)
                                             : rect.Center().y + block * 0.5f;
    glm::vec4 color = Color();
    glm::vec4 outlineColor = m_OutlineColor;
    // Fading the text fades its outline too.
    outlineColor.a *= color.a;
    // Pass 0 draws the outlines of all lines and pass 1 the fills, so no outline covers a
    // neighbouring letter. Without an outline only pass 1 runs.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t li = 0; li < m_Lines.size(); ++li) {
            const Line& line = m_Lines[li];
            float x0 = m_HAlign == HAlign::Left    ? rect.x + float(outline)
                       : m_HAlign == HAlign::Right ? rect.XMax() - line.width - float(outline)
                                                   : rect.Center().x - line.width * 0.5f;
            x0 = std::round(x0);
            // Each baseline is rounded from the exact offset, so rounding errors do not add up
            // over many lines.
            float baseline = std::round(top - ascent - float(li) * lh);
            for (std::size_t k = line.first; k < line.first + line.count; ++k) {
                const Placed& p = m_Placed[k];
                const UIGlyph& g = fonts->Glyph(m_Style, size, outline, p.codepoint);
                if (g.empty)
                    continue;
                UIRect q{x0 + std::round(p.x) + g.quad.x, baseline + g.quad.y, g.quad.width, g.quad.height};
                sink.AddRect(g.texture, q, pass == 0 ? g.outlineUv : g.fillUv,
                             pass == 0 ? outlineColor : color);
            }
        }
    }
}

} // namespace tc
