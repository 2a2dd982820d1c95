/*
 * Moves one character between two merge cells: Query tests the stored board by slot index, and
 * Execute hands both cells to the manager without repeating that test, so Query has to return Ok
 * first.
 */
#include "game/economy/MoveCharacterCommand.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

MoveCharacterCommand::MoveCharacterCommand(CharacterMergeManager& manager, MergeSlot& from, MergeSlot& to)
    : m_Manager(manager), m_From(from), m_To(to) {}

CommandStatus MoveCharacterCommand::Query() const {
    const MergeBoard& board = m_Manager.Board();
    if (&m_From == &m_To || !board.HoldsCharacter(m_From.SlotIndex()) || !board.IsFree(m_To.SlotIndex()))
        return CommandStatus::InvalidTarget;
    return CommandStatus::Ok;
}

void MoveCharacterCommand::Execute() {
    m_Manager.MoveCharacter(m_From, m_To);
}

} // namespace tc::game
