#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"

#include <algorithm>

namespace tc {

void Graphic::Load(const nlohmann::json& fields) {
    m_Color = UIJson::Color(fields, "color", m_Color);
    m_RaycastTarget = UIJson::Bool(fields, "raycastTarget", m_RaycastTarget);
    SetGreyScale(UIJson::Float(fields, "greyScale", m_GreyScale));
    SetNegative(UIJson::Float(fields, "negative", m_Negative));
}

void Graphic::Awake() {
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

} // namespace tc
