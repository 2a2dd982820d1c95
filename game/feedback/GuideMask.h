#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace tc {
class RectTransform;
}

namespace tc::game {

// The full-screen dark overlay of a tutorial with one see-through hole over the highlighted
// control: the control's rectangle, or a circle around its centre. Touches inside the hole fall
// through to whatever is below; touches anywhere else stop here. The hole follows the target
// every time the overlay is drawn or hit, so a control that moves keeps its hole.
class GuideMask : public Graphic {
public:
    // The one overlay of the run (set by Init).
    static GuideMask* Self;

    void Init();
    // Shows the overlay with the hole over target (radius: circle radius in reference pixels).
    void Play(RectTransform* target, bool isCircle, float radius);
    void Close();
    bool IsPlaying() const;

    RectTransform* Target();
    bool IsCircle() const { return m_IsCircle; }
    // The hole's corners in the overlay's local space, as of the last refresh.
    glm::vec2 TargetMin() const { return _targetMin; }
    glm::vec2 TargetMax() const { return _targetMax; }

    bool IsRaycastLocationValid(glm::vec2 localPoint, const UIRect& rect) override;
    void Populate(UIMeshSink& sink, const UIRect& rect) override;

protected:
    void OnDestroy() override;

private:
    // Recomputes the hole from the target's current place on the screen.
    void RefreshHole();
    bool InsideHole(glm::vec2 localPoint) const;

    Handle<SceneObject> _target;
    RectTransform* m_TargetArea = nullptr;
    glm::vec2 _targetMin{0.0f};
    glm::vec2 _targetMax{0.0f};
    bool m_IsCircle = false;
    float m_Radius = 0.0f;
};

} // namespace tc::game
