#include "game/economy/MergeCommand.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

MergeCommand::MergeCommand(CharacterMergeManager& manager, MergeSlot& dragged, MergeSlot& target)
    : m_Manager(manager), m_Dragged(dragged), m_Target(target) {}

CommandStatus MergeCommand::Query() const {
    if (&m_Dragged == &m_Target || m_Dragged.IsEmpty() || m_Target.IsEmpty() || m_Dragged.IsLocked() ||
        m_Target.IsLocked())
        return CommandStatus::InvalidTarget;
    if (m_Dragged.SkinIndex() == m_Target.SkinIndex() &&
        m_Target.SkinIndex() + 1 >= m_Manager.CharacterCount())
        return CommandStatus::MaxLevel;
    return CommandStatus::Ok;
}

void MergeCommand::Execute() {
    m_Merged = m_Manager.TryToMerge(m_Dragged, m_Target);
}

} // namespace tc::game
