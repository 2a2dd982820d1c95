/*
 * Drops a sprite from a given height to its place, using copies of a hidden template image. Attach
 * must come first, as it supplies the scene and the template. Play takes an idle copy or makes
 * one, and the end of the fall puts it back in m_Pool. m_Images also knows the copies still
 * falling, which is how Clear reaches them.
 */
#include "game/ui/ShopDropAnimation.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tc::game {

void ShopDropAnimation::Attach(Scene& scene, Image* dropTemplate) {
    m_Scene = &scene;
    m_Template = dropTemplate;
    if (m_Template)
        m_Template->GetObject().SetActive(false);
}

SceneObject* ShopDropAnimation::Take() {
    while (!m_Pool.empty()) {
        // Handles to objects destroyed meanwhile are dropped here, and the search goes on.
        Handle<SceneObject> handle = m_Pool.back();
        m_Pool.pop_back();
        if (handle.Alive())
            return handle.Get();
    }
    // A copy of the template: same parent, size and anchors.
    Transform* parent = m_Template->GetObject().GetTransform().Parent();
    SceneObject* object = m_Scene->CreateObject("DropImage", parent);
    auto* rect = object->AddComponent<RectTransform>();
    if (RectTransform* from = RectTransform::Of(m_Template->GetObject())) {
        rect->SetAnchors(from->AnchorMin(), from->AnchorMax());
        rect->SetPivot(from->Pivot());
        rect->SetSizeDelta(from->SizeDelta());
    }
    // The falling picture must not catch clicks meant for what lies under it.
    object->AddComponent<Image>()->SetRaycastTarget(false);
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_Images.emplace_back(object);
    return object;
}

void ShopDropAnimation::Play(const Sprite* sprite, const glm::vec3& pos, float topY) {
    if (!m_Template)
        return;
    SceneObject* object = Take();
    if (auto* image = object->GetComponent<Image>())
        image->SetSprite(sprite);
    object->SetActive(true);
    Transform& t = object->GetTransform();
    t.SetLocalPosition({pos.x, topY, pos.z});
    Handle<SceneObject> handle(object);
    auto done = [this, handle] {
        // The copy may have been destroyed during its fall, for instance by Clear; a dead handle
        // must not return to the pool.
        if (!handle.Alive())
            return;
        handle.Get()->SetActive(false);
        m_Pool.push_back(handle);
    };
    if (auto* tweens = m_Scene->Service<TweenManager>())
        tweens->MoveLocalY(t, pos.y, 0.5f).SetRealTime().OnComplete(done);
    else
        done();
}

void ShopDropAnimation::Clear() {
    for (auto& image : m_Images)
        if (image.Alive())
            m_Scene->Destroy(image.Get());
    m_Images.clear();
    m_Pool.clear();
}

} // namespace tc::game
