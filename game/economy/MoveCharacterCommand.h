#pragma once

#include "game/economy/CommandStatus.h"

namespace tc::game {

class CharacterMergeManager;
class MergeSlot;

// Dropping a dragged character on an open empty cell.
class MoveCharacterCommand {
public:
    MoveCharacterCommand(CharacterMergeManager& manager, MergeSlot& from, MergeSlot& to);

    // InvalidTarget unless from holds a character and to is another open, empty cell.
    CommandStatus Query() const;
    // The character, its stored level and price move; from is emptied.
    void Execute();

private:
    CharacterMergeManager& m_Manager;
    MergeSlot& m_From;
    MergeSlot& m_To;
};

} // namespace tc::game
