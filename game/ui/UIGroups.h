#pragma once

namespace tc {
class UIComponent;
}

namespace tc::game {

// The UI groups of the form table and their depths: the play screens at the bottom, dialogs over
// them, the banner strip over dialogs, the level transition over everything.
struct UIGroups {
    static constexpr const char* Main = "Main";
    static constexpr const char* Dialog = "Dialog";
    static constexpr const char* Banner = "Banner";
    static constexpr const char* Transition = "Transition";

    // Gives the form manager the game's group helper and adds the four groups.
    static void SetUp(UIComponent& ui);
};

} // namespace tc::game
