/*
 * Keeps a UI group's canvas order in step with the group's depth, whichever of the two exists
 * first.
 */
#include "game/ui/UGuiGroupHelper.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace tc::game {

void UGuiGroupHelper::Awake() {
    m_CachedCanvas = GetObject().GetComponent<Canvas>();
    if (!m_CachedCanvas)
        m_CachedCanvas = GetObject().AddComponent<Canvas>();
    if (!GetObject().GetComponent<GraphicRaycaster>())
        GetObject().AddComponent<GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
    if (auto* rt = GetObject().GetComponent<RectTransform>())
        rt->Stretch();
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    // Before Awake there is no canvas: the depth waits in m_Depth and Start applies it, so depth 2
    // ends at order 20000 either way.
    if (!m_CachedCanvas)
        return;
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

} // namespace tc::game
