/*
 * Buys a theme with gold and switches to it. Query decides whether the purchase is allowed;
 * Execute does not check again and uses the theme's row directly, so run it only after Query has
 * returned Ok for the same state.
 */
#include "game/themes/PurchaseThemeCommand.h"

#include "game/data/DRThemeData.h"
#include "game/save/PlayerData.h"
#include "game/themes/ThemeLevel.h"
#include "game/themes/ThemeManager.h"

namespace tc::game {

CommandStatus PurchaseThemeCommand::Query() const {
    const ThemeData* theme = m_Manager.Theme(m_ThemeIndex);
    const DRThemeData* row = m_Manager.Row(m_ThemeIndex);
    if (!theme || !row || theme->currentState != ThemeState::Priced)
        return CommandStatus::InvalidTarget;
    if (!m_Manager.Player().CanAffordGold(row->unlock_price))
        return CommandStatus::NotEnoughGold;
    return CommandStatus::Ok;
}

void PurchaseThemeCommand::Execute() {
    PlayerData& player = m_Manager.Player();
    const DRThemeData* row = m_Manager.Row(m_ThemeIndex);
    // Read before ChangeTheme, so that the theme being left can still be refreshed below.
    const int previous = player.CurrentTheme();
    {
        // The block ends the batch before the theme states are refreshed.
        auto batch = player.Batch();
        m_Manager.SetHasPricedTheme(false);
        m_Manager.Level().RefreshMapHint();
        player.SetMaxUnlockedTheme(m_ThemeIndex);
        player.AddGold(-row->unlock_price);
        m_Manager.Level().ChangeTheme(m_ThemeIndex);
    }
    m_Manager.RefreshThemeDataState(previous);
    m_Manager.RefreshThemeDataState(m_ThemeIndex);
    // The last theme has no successor: with 5 themes, buying index 4 skips this.
    if (m_ThemeIndex + 1 < m_Manager.ThemeCount())
        m_Manager.RefreshThemeDataState(m_ThemeIndex + 1);
}

} // namespace tc::game
