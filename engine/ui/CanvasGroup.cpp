#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UIJson.h"

namespace tc {

void CanvasGroup::Load(const nlohmann::json& fields) {
    m_Alpha = UIJson::Float(fields, "alpha", m_Alpha);
    m_Interactable = UIJson::Bool(fields, "interactable", m_Interactable);
    m_BlocksRaycasts = UIJson::Bool(fields, "blocksRaycasts", m_BlocksRaycasts);
    m_IgnoreParentGroups = UIJson::Bool(fields, "ignoreParentGroups", m_IgnoreParentGroups);
}

} // namespace tc
