#pragma once

#include "engine/scene/Handle.h"

#include <array>

namespace tc {
class PreferenceStore;
class SceneObject;
} // namespace tc

namespace tc::game {

// The first minute's pointer: in the first level a hand points at the first upgrade the player can
// afford, until an upgrade is bought; then the marker key is written and it never shows again. It
// is only a picture over the button (no mask): it takes no touch and holds nothing back.
class FirstUpgradeHand {
public:
    static constexpr const char* MarkerKey = "FirstUpgradeHand";

    // The hand's layout object (inactive in the layout) and the three upgrade buttons.
    void Attach(SceneObject* hand, const std::array<SceneObject*, 3>& buttons);
    // Shows the hand over the first affordable button, or hides it.
    void Refresh(const PreferenceStore& prefs, bool firstLevel, const std::array<bool, 3>& affordable);
    // An upgrade was bought: the hand has done its work.
    void Done(PreferenceStore& prefs);

    bool IsShown() const;
    // The button the hand points at, or -1.
    int Target() const { return m_Target; }

private:
    Handle<SceneObject> m_Hand;
    std::array<Handle<SceneObject>, 3> m_Buttons{};
    int m_Target = -1;
};

} // namespace tc::game
