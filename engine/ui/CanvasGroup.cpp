/*
 * Loads a group's fade and gate settings, with the current values as defaults, and lets clips
 * drive its alpha.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/PrefabFields.h"
#include "engine/ui/UIJson.h"

namespace tc {

void CanvasGroup::Load(const PrefabFields& fields) {
    m_Alpha = UIJson::Float(fields, "alpha", m_Alpha);
    m_Interactable = UIJson::Bool(fields, "interactable", m_Interactable);
    m_BlocksRaycasts = UIJson::Bool(fields, "blocksRaycasts", m_BlocksRaycasts);
    m_IgnoreParentGroups = UIJson::Bool(fields, "ignoreParentGroups", m_IgnoreParentGroups);
}

bool CanvasGroup::SetAnimatedProperty(std::string_view property, std::span<const float> values) {
    // Values after the first are ignored; false means nothing was changed.
    if (property != "alpha" || values.empty())
        return false;
    m_Alpha = values[0];
    return true;
}

} // namespace tc
