/*
 * Turns quads, rectangles and fans in a graphic's local space into vertices, indices and draw
 * commands appended to the list given at construction. SetState comes before a graphic's shapes,
 * since its values hold for all that follow until the next call. Each shape first claims its
 * indices through Command and then appends exactly that many; if the two counts differ, later
 * commands draw the wrong triangles.
 */
#include "engine/ui/UIMeshSink.h"

#include <algorithm>

namespace tc {

// Clamps each channel, then adds 0.5 so that the cast rounds to nearest: 0.5 becomes 128.
std::uint32_t UIMeshSink::Pack(glm::vec4 c) {
    auto b = [](float v) {
        return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return PackRgba8(b(c.r), b(c.g), b(c.b), b(c.a));
}

void UIMeshSink::SetState(const UIAffine& map, float alpha, const UIClipRect& clip, float greyScale,
                          float negative) {
    m_Map = map;
    m_Alpha = alpha;
    m_Clip = clip;
    m_GreyScale = greyScale;
    m_Negative = negative;
}

void UIMeshSink::UsePage(const UITexturePage* page) {
    if (page && std::find(m_List.pages.begin(), m_List.pages.end(), page) == m_List.pages.end())
        m_List.pages.push_back(page);
}

UIDrawCommand& UIMeshSink::Command(UITextureRef texture, std::uint32_t indexCount) {
    if (!m_List.commands.empty()) {
        UIDrawCommand& last = m_List.commands.back();
        // Only the last command can be extended. Joining an earlier one would change the order in
        // which overlapping graphics are drawn.
        if (last.texture == texture && last.clip == m_Clip && last.greyScale == m_GreyScale &&
            last.negative == m_Negative) {
            last.indexCount += indexCount;
            return last;
        }
    }
    UIDrawCommand cmd;
    cmd.texture = texture;
    // The shape's indices are not appended yet, so the current size is where they will start.
    cmd.firstIndex = std::uint32_t(m_List.indices.size());
    cmd.indexCount = indexCount;
    cmd.clip = m_Clip;
    cmd.greyScale = m_GreyScale;
    cmd.negative = m_Negative;
    m_List.commands.push_back(cmd);
    return m_List.commands.back();
}

std::uint32_t UIMeshSink::Vertex(glm::vec2 localPos, glm::vec2 uv, std::uint32_t rgba) {
    glm::vec2 p = m_Map.Apply(localPos);
    m_List.vertices.push_back({p.x, p.y, uv.x, uv.y, rgba});
    return std::uint32_t(m_List.vertices.size() - 1);
}

void UIMeshSink::AddQuad(UITextureRef texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4],
                         glm::vec4 color) {
    color.a *= m_Alpha;
    // Returning before Command keeps invisible shapes from adding a command or breaking a batch.
    if (color.a <= 0.0f)
        return;
    std::uint32_t rgba = Pack(color);
    // White shapes move to the atlas page only once SetWhiteTexel has named one; all their corners
    // then share its single uv.
    bool white = texture.kind == UITextureKind::White && m_WhitePage.kind == UITextureKind::AtlasPage;
    Command(white ? m_WhitePage : texture, 6);
    std::uint32_t v0 = Vertex(pos[0], white ? m_WhiteUv : uv[0], rgba);
    Vertex(pos[1], white ? m_WhiteUv : uv[1], rgba);
    Vertex(pos[2], white ? m_WhiteUv : uv[2], rgba);
    Vertex(pos[3], white ? m_WhiteUv : uv[3], rgba);
    // Two triangles share the diagonal: with v0 = 4 they are 4, 5, 6 and 4, 6, 7.
    m_List.indices.insert(m_List.indices.end(), {v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3});
}

void UIMeshSink::AddRect(UITextureRef texture, const UIRect& r, glm::vec4 uv, glm::vec4 color) {
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    const glm::vec2 pos[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    // Local y grows upwards while uv.y is the top of the image, so the bottom corners take uv.w.
    const glm::vec2 tex[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    AddQuad(texture, pos, tex, color);
}

void UIMeshSink::AddFan(UITextureRef texture, glm::vec2 center, glm::vec2 centerUv,
                        std::span<const glm::vec2> ring, std::span<const glm::vec2> ringUv, glm::vec4 color) {
    color.a *= m_Alpha;
    if (color.a <= 0.0f || ring.size() < 2)
        return;
    std::uint32_t rgba = Pack(color);
    bool white = texture.kind == UITextureKind::White && m_WhitePage.kind == UITextureKind::AtlasPage;
    // The fan is not closed by itself: 5 ring points give 4 triangles and 12 indices. A full
    // circle needs its first point repeated at the end.
    Command(white ? m_WhitePage : texture, std::uint32_t(ring.size() - 1) * 3);
    std::uint32_t c = Vertex(center, white ? m_WhiteUv : centerUv, rgba);
    for (std::size_t i = 0; i < ring.size(); ++i)
        Vertex(ring[i], white ? m_WhiteUv : ringUv[i], rgba);
    for (std::uint32_t i = 0; i + 1 < ring.size(); ++i)
        m_List.indices.insert(m_List.indices.end(), {c, c + 1 + i, c + 2 + i});
}

} // namespace tc
