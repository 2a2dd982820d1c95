/*
 * Adds one rectangle showing a render texture to the UI mesh; prefab data supplies the texture id,
 * while the UV range is set from code.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/PrefabFields.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIMeshSink.h"

namespace tc {

void RawImage::Load(const PrefabFields& fields) {
    Graphic::Load(fields);
    m_TextureId = int(UIJson::Float(fields, "textureId", float(m_TextureId)));
}

void RawImage::Populate(UIMeshSink& sink, const UIRect& rect) {
    if (m_TextureId == 0)
        return;
    sink.AddRect({UITextureKind::RenderTexture, m_TextureId}, rect, m_UvRect, Color());
}

} // namespace tc
