#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/CommandStatus.h"

namespace tc::game {

class CharacterMergeManager;
class MergeSlot;

// Dropping a dragged character on the trash can: the cell is emptied and half its price comes
// back.
class DeleteCharacterCommand {
public:
    DeleteCharacterCommand(CharacterMergeManager& manager, MergeSlot& slot);

    // InvalidTarget for an empty cell.
    CommandStatus Query() const;
    void Execute();
    // The diamonds Execute paid back.
    const BigInteger& Refund() const { return m_Refund; }

private:
    CharacterMergeManager& m_Manager;
    MergeSlot& m_Slot;
    BigInteger m_Refund;
};

} // namespace tc::game
