#pragma once

#include "engine/ui/UIBindList.h"
#include "engine/ui/UIFormLogic.h"
#include "game/data/UISoundId.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace tc {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace tc

namespace tc::game {

// The base of every form of the game: its own canvas (sorting overridden, drawn at
// 10000 × group depth + 100 × depth in the group + its authored order, nested canvases keeping
// their offsets), a canvas group, a rectangle stretched over its group, and the binding of its
// controls by index from the layout's bind list.
class UGuiForm : public UIFormLogic {
public:
    static constexpr int DepthFactor = 100;

    // Closes at once (routines stopped). ignoreFade changes nothing: forms have no fade.
    void Close() { Close(false); }
    void Close(bool ignoreFade);
    // Plays a UI sound row through the sound component (buttons use 10001).
    void PlayUISound(UISoundId uiSoundId);
    // The current sorting order of the form's canvas.
    int Depth() const;
    int OriginalDepth() const { return m_OriginalDepth; }
    Canvas* CachedCanvas() const { return m_CachedCanvas; }
    CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }

    void OnInit(const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

protected:
    // The bound element at an index, as the component a form expects there (nullptr, logged,
    // when the layout does not match).
    template <typename T> T* Bind(int index) const {
        return m_BindList ? m_BindList->Get<T>(index) : nullptr;
    }
    SceneObject* BindObject(int index) const { return m_BindList ? m_BindList->Get(index) : nullptr; }
    // Shows or hides the bound element at an index (nothing when the layout lacks it).
    void SetShown(int bindIndex, bool shown) const {
        if (SceneObject* o = BindObject(bindIndex))
            o->SetActive(shown);
    }
    // A point in reference pixels, or where a rectangle, an object or the bound element at an index
    // stands, in the form's local space: where effects parented to the form start and land (the
    // origin when the form or the element has no rectangle).
    glm::vec3 LocalPosOf(glm::vec2 reference) const;
    glm::vec3 LocalPosOf(RectTransform* rect) const;
    glm::vec3 LocalPosOf(SceneObject* object) const;
    glm::vec3 LocalPosOf(int bindIndex) const;
    // Scales the panel down to nothing (in-back) and then closes the form if stillOpen() still
    // holds (a form opened again meanwhile stays). Without a panel or tweens it closes at once.
    void ScaleOutAndClose(SceneObject* panel, float seconds, std::function<bool()> stillOpen);

private:
    Canvas* m_CachedCanvas = nullptr;
    CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<Canvas*> m_CachedCanvasContainer;
    UIBindList* m_BindList = nullptr;
    int m_OriginalDepth = 0;
};

} // namespace tc::game
