#pragma once

#include "game/economy/CommandStatus.h"

namespace tc::game {

class ThemeManager;

// Buying the Priced theme from the map: checks, then acts. The price, the new highest theme and
// the switch to it are saved in one commit, so a kill leaves the old state or the new one.
class PurchaseThemeCommand {
public:
    PurchaseThemeCommand(ThemeManager& manager, int themeIndex)
        : m_Manager(manager), m_ThemeIndex(themeIndex) {}

    // InvalidTarget for a theme that is not on sale, then NotEnoughGold.
    CommandStatus Query() const;
    // Clears the map hint, raises the highest bought theme, pays the price, switches to the
    // theme and refreshes the old current theme, this one and the next.
    void Execute();

private:
    ThemeManager& m_Manager;
    int m_ThemeIndex;
};

} // namespace tc::game
