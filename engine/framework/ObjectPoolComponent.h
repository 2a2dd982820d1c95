#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/SceneObjectPool.h"

#include <memory>

namespace tc {

// The framework's object pool of prefab instances (effects, worker models).
class ObjectPoolComponent : public FrameworkComponent {
public:
    SceneObjectPool& Pool();

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<SceneObjectPool> m_Pool;
};

} // namespace tc
