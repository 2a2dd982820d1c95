#pragma once

#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <span>

namespace tc {

// Collects the triangles of the graphics of one frame into a UIDrawList: places them with the
// current graphic's map, multiplies the inherited alpha, and starts a new draw command only
// when the texture, the clip or the colour effects change.
class UIMeshSink {
public:
    explicit UIMeshSink(UIDrawList& list) : m_List(list) {}

    // State for the graphic whose triangles follow.
    void SetState(const UIAffine& map, float alpha, const UIClipRect& clip, float greyScale, float negative);

    // A quad given by its corners bottom-left, bottom-right, top-right, top-left (local space).
    void AddQuad(UITextureRef texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 color);
    // An axis-aligned local rectangle with a uv rectangle u0, v0 (top), u1, v1 (bottom).
    void AddRect(UITextureRef texture, const UIRect& rect, glm::vec4 uv, glm::vec4 color);
    // A fan around a centre: triangles (centre, ring[i], ring[i + 1]).
    void AddFan(UITextureRef texture, glm::vec2 center, glm::vec2 centerUv, std::span<const glm::vec2> ring,
                std::span<const glm::vec2> ringUv, glm::vec4 color);
    // Makes a page known to the renderer (once per frame).
    void UsePage(const UITexturePage* page);

    // Draws untextured triangles from a white texel of an atlas page, so they batch with sprites.
    void SetWhiteTexel(UITextureRef page, glm::vec2 uv) {
        m_WhitePage = page;
        m_WhiteUv = uv;
    }

    static std::uint32_t Pack(glm::vec4 color);

private:
    UIDrawCommand& Command(UITextureRef texture, std::uint32_t indexCount);
    std::uint32_t Vertex(glm::vec2 localPos, glm::vec2 uv, std::uint32_t rgba);

    UIDrawList& m_List;
    UIAffine m_Map;
    float m_Alpha = 1.0f;
    UIClipRect m_Clip;
    float m_GreyScale = 0.0f;
    float m_Negative = 0.0f;
    UITextureRef m_WhitePage;
    glm::vec2 m_WhiteUv{0.0f};
};

} // namespace tc
