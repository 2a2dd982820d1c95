#pragma once

#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace tc {
class Image;
class Scene;
class SceneObject;
class Sprite;
} // namespace tc

namespace tc::game {

// A character bought in the shop drops from the merge form's top edge onto its cell: pooled copies
// of a template image fall in 0.5 s and hide when they land.
class ShopDropAnimation {
public:
    void Attach(Scene& scene, Image* dropTemplate);
    // A drop of the sprite to pos (form space) from the height topY.
    void Play(const Sprite* sprite, const glm::vec3& pos, float topY);
    // Destroys every copy (the form closes).
    void Clear();

private:
    SceneObject* Take();

    Scene* m_Scene = nullptr;
    Image* m_Template = nullptr;
    std::vector<Handle<SceneObject>> m_Pool;
    std::vector<Handle<SceneObject>> m_Images;
};

} // namespace tc::game
