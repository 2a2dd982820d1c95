#pragma once

#include "engine/ui/Graphic.h"

namespace tc {

// A render texture of the renderer drawn over the rectangle (the merge board's character
// viewer). Without a texture id it draws nothing.
class RawImage : public Graphic {
public:
    int TextureId() const { return m_TextureId; }
    void SetTextureId(int id) { m_TextureId = id; }
    // u0, v0 (top), u1, v1 (bottom) of the texture shown.
    glm::vec4 UvRect() const { return m_UvRect; }
    void SetUvRect(glm::vec4 uv) { m_UvRect = uv; }

    void Populate(UIMeshSink& sink, const UIRect& rect) override;
    void Load(const PrefabFields& fields) override;

private:
    int m_TextureId = 0;
    glm::vec4 m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace tc
