#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIJson.h"

namespace tc {

void RectTransform::Load(const nlohmann::json& fields) {
    if (fields.contains("anchor")) {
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

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetObject().GetTransform().Parent();
    return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect())
        return p->Rect().Size();
    return {0.0f, 0.0f};
}

glm::vec2 RectTransform::AnchorReference() const {
    // The anchor point between the anchors (weighted by the pivot) in the parent's local space.
    auto* p = ParentRect();
    if (!p)
        return {0.0f, 0.0f};
    UIRect pr = p->Rect();
    glm::vec2 a = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return pr.Min() + pr.Size() * a;
}

UIRect RectTransform::Rect() const {
    auto* parent = ParentRect();
    glm::vec2 size =
        m_IsRoot && !parent
            ? m_RootSize
            : (parent ? parent->Rect().Size() : glm::vec2(0.0f)) * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::UpdateLayout() {
    Transform& t = GetObject().GetTransform();
    glm::vec3 local = t.LocalPosition();
    glm::vec2 ref = AnchorReference();
    if (m_Written && (local.x != m_LastWritten.x || local.y != m_LastWritten.y))
        m_AnchoredPosition = glm::vec2(local.x, local.y) - m_LastAnchorRef;
    glm::vec2 want = IsRoot() ? glm::vec2(local.x, local.y) : ref + m_AnchoredPosition;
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

void RectTransform::SetPivot(glm::vec2 v) {
    UpdateLayout();
    m_Pivot = v;
    UpdateLayout();
}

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
    if (!LocalToReferenceMap().Inverse(inv))
        return {0.0f, 0.0f};
    return inv.Apply(reference);
}

} // namespace tc
