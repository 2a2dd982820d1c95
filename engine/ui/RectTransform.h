#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string_view>
#include <vector>

namespace tc {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;

// The UI components beside a rectangle, looked up once and again only when the object's
// components change (the layout pass reads them every frame).
struct UIParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    bool raycaster = false;
    bool mask = false;
    LayoutGroup* layout = nullptr;
    std::vector<Graphic*> graphics;
};

// The placed rectangle of a UI element, beside its Transform. The rectangle follows the
// parent's rectangle through anchors (fractions of the parent), a pivot (fraction of this
// rectangle), the pivot's offset from the anchor point (anchoredPosition) and the size beyond the
// anchors' span (sizeDelta). The Transform's local x/y is kept equal to the pivot's position in
// the parent's local space; a tween that moves the Transform moves the anchored position with it.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    glm::vec2 Pivot() const { return m_Pivot; }
    glm::vec2 AnchoredPosition();
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Anchors (0,0)-(1,1), position and size offset zero: covers the parent.
    void Stretch();
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local space (relative to the pivot).
    UIRect Rect() const;
    // The rectangle's size.
    glm::vec2 Size() const { return Rect().Size(); }
    // The rectangle in reference pixels (bounding box when rotated).
    UIRect WorldRect();
    // A local point of this element in reference pixels, and back.
    glm::vec2 LocalToReference(glm::vec2 local);
    glm::vec2 ReferenceToLocal(glm::vec2 reference);
    // The pivot in reference pixels (where collect effects fly to, where a guide points).
    glm::vec2 ReferencePosition() { return LocalToReference({0.0f, 0.0f}); }
    // The map from local space to reference pixels (through the root canvas).
    UIAffine LocalToReferenceMap();

    // Recomputes the rectangle from the parent's and writes the Transform's local x/y; adopts
    // an outside change of the Transform first. Layout passes call it top-down each frame.
    void UpdateLayout();
    // UpdateLayout with the parent's rectangle already known (nullptr: no parent rectangle);
    // returns this element's local rectangle. The layout pass walks top-down with it.
    UIRect LayoutWithin(const UIRect* parentRect);
    // UpdateLayout on this element and every descendant (after building or resizing).
    void UpdateLayoutRecursive();

    // Overrides the parent's rectangle (the root canvas spans the reference area).
    void SetRootSize(glm::vec2 size);
    // A root rectangle (set by its root canvas) that has since been parented under another
    // rectangle is laid out normally again.
    bool IsRoot() const { return m_IsRoot && !ParentRect(); }

    // The UI components on this object.
    const UIParts& Parts();
    // The rectangle of the object at a path below a component's object (a rectangle is added when
    // the object has none); empty path = the component's own object; nullptr (logged) when missing.
    static RectTransform* FindBelow(const Component& owner, std::string_view path);
    // The rectangle of an object, found quickly (nullptr when it has none).
    static RectTransform* Of(const SceneObject& object);
    // The centre of an object's rectangle in reference pixels (where a tap presses it), or the
    // origin when there is no object or it has no rectangle.
    static glm::vec2 CenterOf(const SceneObject* object);

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    RectTransform* ParentRect() const;
    glm::vec2 ParentSize() const;
    void Apply(const UIRect* parentRect);

    glm::vec2 m_AnchorMin{0.5f, 0.5f};
    glm::vec2 m_AnchorMax{0.5f, 0.5f};
    glm::vec2 m_Pivot{0.5f, 0.5f};
    glm::vec2 m_AnchoredPosition{0.0f, 0.0f};
    glm::vec2 m_SizeDelta{100.0f, 100.0f};
    glm::vec2 m_RootSize{0.0f, 0.0f};
    glm::vec2 m_LastWritten{0.0f, 0.0f};
    glm::vec2 m_LastAnchorRef{0.0f, 0.0f};
    bool m_Written = false;
    bool m_IsRoot = false;
    UIParts m_Parts;
    std::size_t m_PartsCount = 0;
    const Component* m_PartsLast = nullptr;
    bool m_PartsValid = false;
};

} // namespace tc
