/*
 * Opens a locked merge cell through the manager. Query reads the lock from the stored board, not
 * from the cell's own flag, and Execute tests neither the lock nor the video again.
 */
#include "game/economy/UnlockSlotCommand.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"

namespace tc::game {

UnlockSlotCommand::UnlockSlotCommand(CharacterMergeManager& manager, MergeSlot& slot, bool videoReady)
    : m_Manager(manager), m_Slot(slot), m_VideoReady(videoReady) {}

CommandStatus UnlockSlotCommand::Query() const {
    if (!m_Manager.Board().IsLocked(m_Slot.SlotIndex()))
        return CommandStatus::InvalidTarget;
    return m_VideoReady ? CommandStatus::Ok : CommandStatus::NoVideo;
}

void UnlockSlotCommand::Execute() {
    m_Manager.UnlockSlotByVideo(m_Slot);
}

} // namespace tc::game
