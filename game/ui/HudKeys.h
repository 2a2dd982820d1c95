#pragma once

namespace tc {
class Input;
}

namespace tc::game {

class MainMenuForm;

// The keys of the HUD while the main menu is on top (no dialog over it, no screen covering it,
// the level taking input): 1, 2, 3 buy the speed, workers and capacity upgrades through the
// same commands as the buttons, M opens the merge board, Space pauses and resumes, F2 opens
// the settings. Escape stays the back key, answered by the main menu itself.
class HudKeys {
public:
    static void Update(const Input& input, MainMenuForm& menu);
};

} // namespace tc::game
