#pragma once

#include "engine/anim/AnimatedPropertyReceiver.h"
#include "engine/scene/Component.h"

namespace tc {

// Fades and gates a subtree: alpha multiplies down nested groups; interactable false turns off
// the buttons, sliders and scroll views below; blocksRaycasts false lets the pointer pass through
// every graphic below.
class CanvasGroup : public Component, public AnimatedPropertyReceiver {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    // A group that ignores its parents' groups starts a fresh alpha and fresh gates.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }

    void Load(const PrefabFields& fields) override;
    // Clips animate "alpha".
    bool SetAnimatedProperty(std::string_view property, std::span<const float> values) override;

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace tc
