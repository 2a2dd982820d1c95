/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Changes
 * made through the setters pass through Clean before they are stored, then UpdateVisuals redraws.
 * Pointer events take the reverse path: FollowPointer turns a position into a fraction and hands
 * it to SetNormalizedValue, so the listener hears of drags as well.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"

#include <algorithm>
#include <cmath>

namespace tc {

void Slider::Load(const PrefabFields& fields) {
    m_FillPath = UIJson::String(fields, "fill", m_FillPath);
    m_HandlePath = UIJson::String(fields, "handle", m_HandlePath);
    m_Min = UIJson::Float(fields, "minValue", m_Min);
    m_Max = UIJson::Float(fields, "maxValue", m_Max);
    m_WholeNumbers = UIJson::Bool(fields, "wholeNumbers", m_WholeNumbers);
    m_Interactable = UIJson::Bool(fields, "interactable", m_Interactable);
    std::string dir = UIJson::String(fields, "direction", "leftToRight");
    m_Direction = dir == "rightToLeft"   ? Direction::RightToLeft
                  : dir == "bottomToTop" ? Direction::BottomToTop
                  : dir == "topToBottom" ? Direction::TopToBottom
                                         : Direction::LeftToRight;
    // Read last, because Clean depends on the limits and the whole-number flag loaded above.
    m_Value = Clean(UIJson::Float(fields, "value", m_Value));
}

void Slider::Awake() {
    m_Fill = m_FillPath.empty() ? nullptr : RectTransform::FindBelow(*this, m_FillPath);
    m_Handle = m_HandlePath.empty() ? nullptr : RectTransform::FindBelow(*this, m_HandlePath);
    UpdateVisuals();
}

float Slider::Clean(float value) const {
    // The limits may be given in descending order, and std::clamp needs the lower one first.
    float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    value = std::clamp(value, lo, hi);
    return m_WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    // An empty range reads 0 instead of dividing by zero. A descending range works too: from 10 to
    // 0, the value 7.5 gives 0.25.
    return m_Max == m_Min ? 0.0f : (m_Value - m_Min) / (m_Max - m_Min);
}

void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    // Fits the old value into the new range and notifies if that changed it: 8 becomes 5 in 0..5.
    SetValue(m_Value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_Value = Clean(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float old = m_Value;
    SetValueWithoutNotify(value);
    // Compared after cleaning, so setting 3.2 on a whole-number slider at 3 stays silent.
    if (m_Value != old && onValueChanged)
        onValueChanged(m_Value);
}

void Slider::UpdateVisuals() {
    float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reverse = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (m_Fill) {
        // At t = 0.25 the fill spans 0..0.25 along the axis, or 0.75..1 when reversed, and the
        // full parent across it.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reverse)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        m_Fill->SetAnchors(lo, hi);
    }
    if (m_Handle) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reverse ? 1.0f - t : t;
        m_Handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!m_Interactable || !IsInteractableInGroups(GetObject()))
        return;
    // The fill's anchors are fractions of its parent, so the pointer is measured against that same
    // rectangle; the slider's own serves when there is no fill.
    RectTransform* area = m_Fill && m_Fill->GetTransform().Parent()
                              ? m_Fill->GetTransform().Parent()->Object().GetComponent<RectTransform>()
                              : GetObject().GetComponent<RectTransform>();
    if (!area)
        return;
    UIRect r = area->Rect();
    glm::vec2 local = area->ReferenceToLocal(e.position);
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    // Local points are relative to the pivot, so the edge is subtracted first: in a 200 wide area
    // starting at -100, x = -50 gives 0.25.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.0f)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0.0f);
    if (m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom)
        t = 1.0f - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

} // namespace tc
