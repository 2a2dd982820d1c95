/*
 * Constructing the module publishes its own model library through the scene's service slot and
 * fills the scene's component registry, so prefabs that name render components can be built from
 * then on.
 */
#include "engine/render/RenderModule.h"

#include "engine/app/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"

namespace tc {

RenderModule::RenderModule(EngineContext& context) : m_Context(context), m_Models(context.resources) {
    context.scene.SetService<ModelLibrary>(&m_Models);
    RegisterComponents(context.scene.Registry());
}

// Clears the service only while it still points at this module's library, so a library that has
// since replaced it stays in place.
RenderModule::~RenderModule() {
    if (m_Context.scene.Service<ModelLibrary>() == &m_Models)
        m_Context.scene.SetService<ModelLibrary>(nullptr);
}

void RenderModule::RegisterComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ModelRenderer>("ModelRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
}

} // namespace tc
