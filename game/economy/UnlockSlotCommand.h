#pragma once

#include "game/economy/CommandStatus.h"

namespace tc::game {

class CharacterMergeManager;
class MergeSlot;

// Opening a locked cell for a reward video. Asked before the video with whether one is ready,
// run after it with videoReady true.
class UnlockSlotCommand {
public:
    UnlockSlotCommand(CharacterMergeManager& manager, MergeSlot& slot, bool videoReady);

    // InvalidTarget for a cell that is not locked, then NoVideo.
    CommandStatus Query() const;
    // Opens the cell empty and shows one more cell.
    void Execute();

private:
    CharacterMergeManager& m_Manager;
    MergeSlot& m_Slot;
    bool m_VideoReady;
};

} // namespace tc::game
