/*
 * Checks a drop of one character on another against the board state, then lets the manager merge
 * or swap and records which it was.
 */
#include "game/economy/MergeCommand.h"

#include "game/save/PlayerData.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

MergeCommand::MergeCommand(CharacterMergeManager& manager, MergeSlot& dragged, MergeSlot& target)
    : m_Manager(manager), m_Dragged(dragged), m_Target(target) {}

CommandStatus MergeCommand::Query() const {
    const MergeBoard& board = m_Manager.Board();
    const int from = m_Dragged.SlotIndex();
    const int to = m_Target.SlotIndex();
    if (from == to || !board.HoldsCharacter(from) || !board.HoldsCharacter(to) || board.IsLocked(from) ||
        board.IsLocked(to))
        return CommandStatus::InvalidTarget;
    const int level = board.Cell(to).code;
    // With 30 characters, two of level 29 stop here; different levels pass, since they only swap.
    if (board.Cell(from).code == level && level + 1 >= m_Manager.CharacterCount())
        return CommandStatus::MaxLevel;
    return CommandStatus::Ok;
}

void MergeCommand::Execute() {
    m_Merged = m_Manager.TryToMerge(m_Dragged, m_Target);
    // A swap returns false and is not counted in the statistics.
    if (m_Merged)
        m_Manager.Player().Stats().CharacterMerged();
}

} // namespace tc::game
