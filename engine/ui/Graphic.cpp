/*
 * Holds the state that drawn elements share: colour, raycast flag and effect factors, set from
 * prefab fields, by setters or by clips. Rect finds or adds the RectTransform on first use and
 * caches the pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"

#include <algorithm>

namespace tc {

void Graphic::Load(const PrefabFields& fields) {
    m_Color = UIJson::Color(fields, "color", m_Color);
    m_RaycastTarget = UIJson::Bool(fields, "raycastTarget", m_RaycastTarget);
    // Goes through the setters so that loaded factors are clamped to 0..1 too.
    SetGreyScale(UIJson::Float(fields, "greyScale", m_GreyScale));
    SetNegative(UIJson::Float(fields, "negative", m_Negative));
}

void Graphic::Awake() {
    // Called for its side effect: the object has a RectTransform from here on.
    Rect();
}

RectTransform* Graphic::Rect() {
    if (!m_Rect) {
        m_Rect = GetObject().GetComponent<RectTransform>();
        if (!m_Rect)
            m_Rect = GetObject().AddComponent<RectTransform>();
    }
    return m_Rect;
}

void Graphic::SetGreyScale(float factor) {
    m_GreyScale = std::clamp(factor, 0.0f, 1.0f);
}
void Graphic::SetNegative(float factor) {
    m_Negative = std::clamp(factor, 0.0f, 1.0f);
}

bool Graphic::SetAnimatedProperty(std::string_view property, std::span<const float> values) {
    if (property == "alpha" && !values.empty()) {
        m_Color.a = values[0];
        return true;
    }
    // A list shorter than four is refused whole and leaves the colour unchanged.
    if (property == "color" && values.size() >= 4) {
        m_Color = {values[0], values[1], values[2], values[3]};
        return true;
    }
    return false;
}

} // namespace tc
