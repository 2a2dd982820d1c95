#pragma once

#include "engine/render/ModelLibrary.h"

namespace tc {

class ComponentRegistry;
class EngineContext;

// The headless half of rendering for one running game: the model library as a scene service and
// the prefab names of the render components ("MeshRenderer", "ModelRenderer", "Camera",
// "Light"). The window adds the GL renderer on top. Keep it alive as long as the context.
class RenderModule {
public:
    explicit RenderModule(EngineContext& context);
    ~RenderModule();
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    ModelLibrary& Models() { return m_Models; }

    static void RegisterComponents(ComponentRegistry& registry);

private:
    EngineContext& m_Context;
    ModelLibrary m_Models;
};

} // namespace tc
