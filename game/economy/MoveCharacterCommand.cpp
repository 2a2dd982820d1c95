#include "game/economy/MoveCharacterCommand.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

MoveCharacterCommand::MoveCharacterCommand(CharacterMergeManager& manager, MergeSlot& from, MergeSlot& to)
    : m_Manager(manager), m_From(from), m_To(to) {}

CommandStatus MoveCharacterCommand::Query() const {
    if (&m_From == &m_To || m_From.IsEmpty() || !m_To.IsEmpty() || m_To.IsLocked())
        return CommandStatus::InvalidTarget;
    return CommandStatus::Ok;
}

void MoveCharacterCommand::Execute() {
    m_Manager.MoveCharacter(m_From, m_To);
}

} // namespace tc::game
