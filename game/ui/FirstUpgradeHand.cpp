/*
 * Points a hand at the first upgrade button the player can afford on the first level, until a
 * stored marker says it has been followed. Attach supplies the objects, Refresh picks the target
 * and Done writes the marker. The target index is -1 while no button is pointed at.
 */
#include "game/ui/FirstUpgradeHand.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace tc::game {

namespace {
// From the button's bottom centre to the hand's top: the fingertip on the icon, clear of the title.
constexpr glm::vec2 kOffset{40.f, 165.f};
} // namespace

void FirstUpgradeHand::Attach(SceneObject* hand, const std::array<SceneObject*, 3>& buttons) {
    m_Hand = Handle<SceneObject>(hand);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        m_Buttons[i] = Handle<SceneObject>(buttons[i]);
    m_Target = -1;
}

void FirstUpgradeHand::Refresh(const PreferenceStore& prefs, bool firstLevel,
                               const std::array<bool, 3>& affordable) {
    if (!m_Hand.Alive())
        return;
    // The lowest usable index wins: with affordable {false, true, true} and live buttons, the
    // target is 1.
    int target = -1;
    if (firstLevel && !prefs.HasKey(MarkerKey))
        for (int i = 0; i < 3 && target < 0; ++i)
            if (affordable[static_cast<std::size_t>(i)] && m_Buttons[static_cast<std::size_t>(i)].Alive())
                target = i;
    // The hand is placed only when the target changes.
    if (target >= 0 && target != m_Target) {
        auto* hand = RectTransform::Of(*m_Hand);
        auto* button = RectTransform::Of(*m_Buttons[static_cast<std::size_t>(target)]);
        if (hand && button)
            hand->SetAnchoredPosition(button->AnchoredPosition() + kOffset);
    }
    m_Target = target;
    m_Hand->SetActive(target >= 0);
}

void FirstUpgradeHand::Done(PreferenceStore& prefs) {
    // Without a target the marker stays unwritten, so the hand can still appear later.
    if (m_Target < 0)
        return;
    prefs.SetInt(MarkerKey, 1);
    m_Target = -1;
    if (m_Hand.Alive())
        m_Hand->SetActive(false);
}

bool FirstUpgradeHand::IsShown() const {
    return m_Hand.Alive() && m_Hand->ActiveSelf();
}

} // namespace tc::game
