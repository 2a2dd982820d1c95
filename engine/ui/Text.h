#pragma once

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace tc {

// A line or block of text in DejaVu Sans: size, colour, alignment in the rectangle, optional
// word wrap, and an outline drawn under the letters for the game's thick outlined look.
class Text : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return m_Style; }
    void SetStyle(FontStyle style);
    HAlign GetHAlign() const { return m_HAlign; }
    VAlign GetVAlign() const { return m_VAlign; }
    void SetAlignment(HAlign h, VAlign v);
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap);
    float OutlineWidth() const { return m_OutlineWidth; }
    void SetOutline(float width, glm::vec4 color);
    glm::vec4 OutlineColor() const { return m_OutlineColor; }
    float LineSpacing() const { return m_LineSpacing; }

    // Width of the longest line without wrapping, outline included (layouts size icons by it).
    float PreferredWidth();
    // Height of all lines at the current width.
    float PreferredHeight();
    int LineCount();

    void Populate(UIMeshSink& sink, const UIRect& rect) override;
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    struct Placed {
        std::uint32_t codepoint;
        float x; // pen x relative to the line start
        int line;
    };
    struct Line {
        float width = 0.0f;
        std::size_t first = 0, count = 0;
    };
    FontLibrary* Fonts();
    void Layout(float wrapWidth);

    std::string m_Text;
    float m_FontSize = 32.0f;
    FontStyle m_Style = FontStyle::Bold;
    HAlign m_HAlign = HAlign::Center;
    VAlign m_VAlign = VAlign::Middle;
    bool m_Wrap = false;
    float m_OutlineWidth = 0.0f;
    glm::vec4 m_OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_LineSpacing = 1.0f;

    FontLibrary* m_Fonts = nullptr;
    std::vector<Placed> m_Placed;
    std::vector<Line> m_Lines;
    float m_LayoutWidth = -1.0f;
    bool m_Dirty = true;
};

} // namespace tc
