/*
 * Gives a form its canvas, canvas group and raycaster, keeps its sorting depth, closes it, and
 * converts positions into its local space. OnInit has to run before the depth code, since it
 * stores the canvas and its original order. The LocalPosOf overloads pass their argument down to
 * the reference-point one, and a null on the way gives the zero vector.
 */
#include "game/ui/UGuiForm.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIForm.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"
#include "game/ui/UIExtension.h"

namespace tc::game {

namespace {
template <typename T> T* TakeOrAdd(SceneObject& object) {
    if (T* c = object.GetComponent<T>())
        return c;
    return object.AddComponent<T>();
}
} // namespace

void UGuiForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    SceneObject& object = GetObject();
    m_CachedCanvas = TakeOrAdd<Canvas>(object);
    m_CachedCanvas->SetOverrideSorting(true);
    m_OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = TakeOrAdd<CanvasGroup>(object);
    TakeOrAdd<RectTransform>(object)->Stretch();
    TakeOrAdd<GraphicRaycaster>(object);
    m_BindList = object.GetComponent<UIBindList>();
}

int UGuiForm::Depth() const {
    return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0;
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    constexpr int groupFactor = 10000; // UGuiGroupHelper::DepthFactor
    // Moves the canvases by a difference, so nested ones keep their offset to the form. With
    // original order 5, group 1 and depth 0, the first call adds 10000 and gives 10005; the same
    // call again adds 10000 - 10005 + 5 = 0.
    int delta = groupFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    m_CachedCanvasContainer.clear();
    GetObject().GetComponentsInChildren<Canvas>(m_CachedCanvasContainer, true);
    for (Canvas* canvas : m_CachedCanvasContainer)
        canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    m_CachedCanvasContainer.clear();
}

void UGuiForm::Close(bool /*ignoreFade*/) {
    StopAllRoutines();
    if (GetUIForm())
        UIExtension::CloseUIForm(GameEntry::UI, this);
}

glm::vec3 UGuiForm::LocalPosOf(glm::vec2 reference) const {
    RectTransform* self = RectTransform::Of(GetObject());
    return self ? glm::vec3(self->ReferenceToLocal(reference), 0.f) : glm::vec3(0.f);
}

glm::vec3 UGuiForm::LocalPosOf(RectTransform* rect) const {
    return rect ? LocalPosOf(rect->ReferencePosition()) : glm::vec3(0.f);
}

glm::vec3 UGuiForm::LocalPosOf(SceneObject* object) const {
    return LocalPosOf(object ? RectTransform::Of(*object) : nullptr);
}

glm::vec3 UGuiForm::LocalPosOf(int bindIndex) const {
    return LocalPosOf(BindObject(bindIndex));
}

void UGuiForm::ScaleOutAndClose(SceneObject* panel, float seconds, std::function<bool()> stillOpen) {
    auto* tweens = GetScene().Service<TweenManager>();
    // Without a panel or tweens the form closes at once and stillOpen is not asked.
    if (!panel || !tweens) {
        Close();
        return;
    }
    Transform& t = panel->GetTransform();
    tweens->Kill(&t);
    // stillOpen is called when the shrink ends, so a form it reports as closed by then is not
    // closed again. It must not be empty, as calling an empty std::function throws.
    tweens->Scale(t, 0.f, seconds).SetEase(Ease::InBack).OnComplete([this, stillOpen = std::move(stillOpen)] {
        if (stillOpen())
            Close();
    });
}

void UGuiForm::PlayUISound(UISoundId uiSoundId) {
    SoundExtension::PlayUISound(GameEntry::Sound, uiSoundId);
}

} // namespace tc::game
