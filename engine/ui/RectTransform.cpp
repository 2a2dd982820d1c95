/*
 * Computes an element's rectangle from its parent's size, anchors, pivot and size delta, and keeps
 * the Transform's local position in step with the anchored position. Apply() is the one place that
 * writes that position: it first takes over a move made directly on the Transform, then writes
 * anchor point plus anchored position. The reference conversions combine the Transforms up to the
 * root, and Parts() caches the components found on the same object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIJson.h"

#include "engine/core/Log.h"

#include <typeinfo>

namespace tc {

void RectTransform::Load(const PrefabFields& fields) {
    // The separate anchors override the shared one, and stretch at the end overrides anchors,
    // position and size; the pivot is kept.
    if (fields.Has("anchor")) {
        m_AnchorMin = m_AnchorMax = UIJson::Vec2(fields, "anchor", m_AnchorMin);
    }
    m_AnchorMin = UIJson::Vec2(fields, "anchorMin", m_AnchorMin);
    m_AnchorMax = UIJson::Vec2(fields, "anchorMax", m_AnchorMax);
    m_Pivot = UIJson::Vec2(fields, "pivot", m_Pivot);
    m_AnchoredPosition = UIJson::Vec2(fields, "anchoredPosition", m_AnchoredPosition);
    m_SizeDelta = UIJson::Vec2(fields, "sizeDelta", m_SizeDelta);
    if (UIJson::Bool(fields, "stretch", false)) {
        m_AnchorMin = {0.0f, 0.0f};
        m_AnchorMax = {1.0f, 1.0f};
        m_AnchoredPosition = m_SizeDelta = {0.0f, 0.0f};
    }
}

void RectTransform::Awake() {
    UpdateLayout();
}

// Looks only at the direct parent, so a plain object in between cuts the element off from the
// rectangles above, and its parent size is zero.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetObject().GetTransform().Parent();
    return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect())
        return p->Rect().Size();
    return {0.0f, 0.0f};
}

// Local space has its origin at the pivot. A parent 400 wide with anchors 0.25 to 0.75 and a size
// delta of -20 gives 400 * 0.5 - 20 = 180, and a centred pivot puts x at -90.
UIRect RectTransform::Rect() const {
    auto* parent = ParentRect();
    glm::vec2 size =
        m_IsRoot && !parent
            ? m_RootSize
            : (parent ? parent->Rect().Size() : glm::vec2(0.0f)) * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::UpdateLayout() {
    RectTransform* parent = ParentRect();
    UIRect parentRect = parent ? parent->Rect() : UIRect{};
    Apply(parent ? &parentRect : nullptr);
}

// Gives the rectangle Rect() would, but from a parent rectangle the caller already has, which
// spares the walk up the hierarchy.
UIRect RectTransform::LayoutWithin(const UIRect* parentRect) {
    Apply(parentRect);
    if (m_IsRoot && !parentRect)
        return {-m_Pivot.x * m_RootSize.x, -m_Pivot.y * m_RootSize.y, m_RootSize.x, m_RootSize.y};
    glm::vec2 size =
        (parentRect ? parentRect->Size() : glm::vec2(0.0f)) * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply(const UIRect* parentRect) {
    Transform& t = GetObject().GetTransform();
    glm::vec3 local = t.LocalPosition();
    bool root = m_IsRoot && !parentRect;
    // The anchor point between the anchors (weighted by the pivot) in the parent's local space.
    glm::vec2 ref(0.0f);
    if (parentRect)
        ref = parentRect->Min() + parentRect->Size() * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
    // A position other than the last one written means the Transform was moved directly. With the
    // old anchor point at 200, a move to 150 becomes an anchored position of -50; using the old
    // point keeps a parent's resize out of the difference.
    if (m_Written && (local.x != m_LastWritten.x || local.y != m_LastWritten.y))
        m_AnchoredPosition = glm::vec2(local.x, local.y) - m_LastAnchorRef;
    glm::vec2 want = root ? glm::vec2(local.x, local.y) : ref + m_AnchoredPosition;
    if (want.x != local.x || want.y != local.y)
        t.SetLocalPosition({want.x, want.y, local.z});
    m_LastWritten = want;
    m_LastAnchorRef = ref;
    m_Written = true;
}

void RectTransform::UpdateLayoutRecursive() {
    UpdateLayout();
    for (Transform* child : GetObject().GetTransform().Children())
        if (auto* rt = child->Object().GetComponent<RectTransform>())
            rt->UpdateLayoutRecursive();
}

glm::vec2 RectTransform::AnchoredPosition() {
    UpdateLayout();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    UpdateLayout();
    m_AnchorMin = v;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    UpdateLayout();
    m_AnchorMax = v;
    UpdateLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    UpdateLayout();
    m_AnchorMin = min;
    m_AnchorMax = max;
    UpdateLayout();
}

// The anchored position is kept, so the rectangle shifts: with both anchors at one point and a
// width of 100, changing pivot x from 0 to 1 moves it 100 to the left.
void RectTransform::SetPivot(glm::vec2 v) {
    UpdateLayout();
    m_Pivot = v;
    UpdateLayout();
}

// The first layout takes over a pending move of the Transform; without it the second would find
// that move and replace the new value with it.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    UpdateLayout();
    m_AnchoredPosition = v;
    UpdateLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    UpdateLayout();
    m_SizeDelta = v;
    UpdateLayout();
}

void RectTransform::Stretch() {
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    m_AnchoredPosition = {0.0f, 0.0f};
    m_SizeDelta = {0.0f, 0.0f};
    m_Written = false; // the new anchored position wins over the Transform
    UpdateLayout();
}

// Solves Rect() for the size delta: 180 wide in a 400 wide parent with an anchor span of 0.5 needs
// 180 - 200 = -20. A root without a parent keeps its size, since Rect() uses the root size there.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    glm::vec2 parent = ParentSize();
    SetSizeDelta(axis == 0 ? glm::vec2(size - parent.x * (m_AnchorMax.x - m_AnchorMin.x), m_SizeDelta.y)
                           : glm::vec2(m_SizeDelta.x, size - parent.y * (m_AnchorMax.y - m_AnchorMin.y)));
}

void RectTransform::SetRootSize(glm::vec2 size) {
    m_IsRoot = true;
    m_RootSize = size;
}

UIAffine RectTransform::LocalToReferenceMap() {
    UIAffine map;
    Transform* t = &GetObject().GetTransform();
    while (t) {
        auto* rt = t->Object().GetComponent<RectTransform>();
        if (rt && rt->IsRoot()) {
            // The root's own position and rotation are left out; only its scale counts. For a
            // 1080x1920 root with a centred pivot, the centre maps to (540, 960).
            UIRect r = rt->Rect();
            // The root's local space is centred on its pivot; reference pixels start at its corner.
            return UIAffine::Translate(-r.x, -r.y) *
                   UIAffine::FromTransform({0, 0, 0}, glm::quat(1, 0, 0, 0), t->LocalScale()) * map;
        }
        map = UIAffine::FromTransform(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * map;
        if (!rt && !t->Parent())
            break;
        t = t->Parent();
    }
    return map;
}

UIRect RectTransform::WorldRect() {
    return LocalToReferenceMap().Bounds(Rect());
}

glm::vec2 RectTransform::LocalToReference(glm::vec2 local) {
    return LocalToReferenceMap().Apply(local);
}

glm::vec2 RectTransform::ReferenceToLocal(glm::vec2 reference) {
    UIAffine inv;
    // A map flattened by a zero scale has no inverse; the result is then the pivot point.
    if (!LocalToReferenceMap().Inverse(inv))
        return {0.0f, 0.0f};
    return inv.Apply(reference);
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    // The match is exact: a class derived from RectTransform is not found.
    for (const auto& c : object.Components())
        if (typeid(*c) == typeid(RectTransform))
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

glm::vec2 RectTransform::CenterOf(const SceneObject* object) {
    RectTransform* rect = object ? Of(*object) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

RectTransform* RectTransform::FindBelow(const Component& owner, std::string_view path) {
    Transform* t = path.empty() ? &owner.GetTransform() : owner.GetTransform().Find(path);
    if (!t) {
        Log::Error("'{}' can't find '{}' below it.", owner.GetObject().Name(), path);
        return nullptr;
    }
    auto* rt = Of(t->Object());
    // An object without a RectTransform gets one, so a missing component does not lead to nullptr,
    // only a path that was not found.
    return rt ? rt : t->Object().AddComponent<RectTransform>();
}

const UIParts& RectTransform::Parts() {
    const auto& components = GetObject().Components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    // Adding or removing a component changes the count; the last pointer helps to notice one
    // removed and another appended between two calls.
    if (m_PartsValid && m_PartsCount == components.size() && m_PartsLast == last)
        return m_Parts;
    SceneObject& o = GetObject();
    m_Parts.canvas = o.GetComponent<Canvas>();
    m_Parts.group = o.GetComponent<CanvasGroup>();
    m_Parts.raycaster = o.GetComponent<GraphicRaycaster>() != nullptr;
    m_Parts.mask = o.GetComponent<RectMask>() != nullptr;
    m_Parts.layout = o.GetComponent<LayoutGroup>();
    m_Parts.graphics = o.GetComponents<Graphic>();
    m_PartsCount = components.size();
    m_PartsLast = last;
    m_PartsValid = true;
    return m_Parts;
}

} // namespace tc
