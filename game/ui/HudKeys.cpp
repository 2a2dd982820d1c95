/*
 * Turns key presses into main menu commands; upgrade and merge keys work only while their buttons
 * are shown.
 */
#include "game/ui/HudKeys.h"

#include "engine/input/Input.h"
#include "game/ui/MainMenuForm.h"

namespace tc::game {

void HudKeys::Update(const Input& input, MainMenuForm& menu) {
    constexpr const char* kUpgradeKeys[] = {"1", "2", "3"};
    // Keys 1 to 3 map to button indices 0 to 2.
    for (int i = 0; i < 3; ++i)
        if (input.KeyPressed(kUpgradeKeys[i]) && menu.UpgradeButtonsShown())
            menu.OnUpgradeButtonClick(i);
    if (input.KeyPressed("M") && menu.MergeButtonShown())
        menu.OnMergeButtonClick();
    if (input.KeyPressed("Space"))
        menu.TogglePause();
    if (input.KeyPressed("F2"))
        menu.OpenSettings();
}

} // namespace tc::game
