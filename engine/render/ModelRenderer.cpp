/*
 * Keeps a model name from the prefab and, on Awake, attaches that model's nodes to its own object.
 * The name has to be set before Awake runs.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ModelInstantiator.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

void ModelRenderer::Load(const PrefabFields& fields) {
    fields.Read("model", m_ModelName);
}

void ModelRenderer::Awake() {
    if (m_Built || m_ModelName.empty())
        return;
    // Set before the attempt, so a repeated Awake neither retries a failed load nor attaches the
    // nodes twice.
    m_Built = true;
    auto* library = ModelLibrary::Of(GetScene());
    if (!library) {
        Log::Error("ModelRenderer on '{}': no model library to load '{}' from.", GetObject().Name(),
                   m_ModelName);
        return;
    }
    if (auto model = library->Load(m_ModelName))
        ModelInstantiator::Attach(GetObject(), *model);
}

} // namespace tc
