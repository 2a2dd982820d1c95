/*
 * Asks the board whether the cell holds a character, leaves emptying and repayment to the manager,
 * and keeps the returned amount for Refund().
 */
#include "game/economy/DeleteCharacterCommand.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

DeleteCharacterCommand::DeleteCharacterCommand(CharacterMergeManager& manager, MergeSlot& slot)
    : m_Manager(manager), m_Slot(slot) {}

CommandStatus DeleteCharacterCommand::Query() const {
    // A slot index off the board is refused too.
    return m_Manager.Board().HoldsCharacter(m_Slot.SlotIndex()) ? CommandStatus::Ok
                                                                : CommandStatus::InvalidTarget;
}

void DeleteCharacterCommand::Execute() {
    m_Refund = m_Manager.DeleteCharacter(m_Slot);
}

} // namespace tc::game
