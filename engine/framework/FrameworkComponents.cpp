/*
 * Connects two framework components to the scene's services; EventBus and Resources must already
 * be present there, since the lookups are dereferenced directly.
 */
#include "engine/framework/EventComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Scene.h"

namespace tc {

EventBus& EventComponent::Bus() const {
    return *GetScene().Service<EventBus>();
}

SceneObjectPool& ObjectPoolComponent::Pool() {
    // Built on first use, so a scene that never pools pays nothing and OnDestroy has nothing to
    // clear.
    if (!m_Pool)
        m_Pool = std::make_unique<SceneObjectPool>(GetScene(), *GetScene().Service<Resources>());
    return *m_Pool;
}

void ObjectPoolComponent::OnDestroy() {
    if (m_Pool)
        m_Pool->Clear();
    FrameworkComponent::OnDestroy();
}

} // namespace tc
