/*
 * Buys the manager's current quick-buy level for diamonds through one wrapped BuyCharacterCommand.
 * Query and Execute serve the purchase itself, while QueryOffer judges price, progress and
 * diamonds without looking for a free cell.
 */
#include "game/economy/QuickBuyCommand.h"

#include "game/data/Constant.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/save/PlayerData.h"

namespace tc::game {

// m_Level is declared before m_Buy and so is initialised first. The level is fixed here, while the
// queries read the price afresh on each call.
QuickBuyCommand::QuickBuyCommand(CharacterMergeManager& manager)
    : m_Manager(manager), m_Level(manager.CurrentQuickBuySkinIndex),
      m_Buy(manager, m_Level, CharacterMergeManager::Payment::Diamond) {}

CommandStatus QuickBuyCommand::Query() const {
    if (m_Manager.GetEmptySlot() == nullptr)
        return CommandStatus::NoRoom;
    if (m_Manager.Player().Diamond() < m_Manager.CurrentQuickBuyPrice)
        return CommandStatus::NotEnoughDiamonds;
    return m_Buy.Query();
}

CommandStatus QuickBuyCommand::QueryOffer() const {
    // A negative price means there is no offer; a price of 0 passes.
    if (m_Manager.CurrentQuickBuyPrice < BigInteger(0))
        return CommandStatus::InvalidTarget;
    // Levels count from 0, so with 30 characters the last one would be level 29.
    if (m_Manager.Player().MaxUnlockedSkinLevel() == Constant::Chatacter::TotalCharacterCount - 1)
        return CommandStatus::MaxLevel;
    if (m_Manager.Player().Diamond() < m_Manager.CurrentQuickBuyPrice)
        return CommandStatus::NotEnoughDiamonds;
    return CommandStatus::Ok;
}

void QuickBuyCommand::Execute() {
    m_Buy.Execute();
}

} // namespace tc::game
