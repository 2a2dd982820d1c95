#pragma once

#include "game/economy/CommandStatus.h"

namespace tc::game {

class CharacterMergeManager;
class MergeSlot;

// Dropping a dragged character on an occupied cell: equal levels merge into the next level,
// different levels trade places.
class MergeCommand {
public:
    MergeCommand(CharacterMergeManager& manager, MergeSlot& dragged, MergeSlot& target);

    // InvalidTarget unless both cells are open, distinct and occupied; MaxLevel for two
    // characters of the last level.
    CommandStatus Query() const;
    void Execute();
    // Whether Execute merged (false: it swapped).
    bool Merged() const { return m_Merged; }

private:
    CharacterMergeManager& m_Manager;
    MergeSlot& m_Dragged;
    MergeSlot& m_Target;
    bool m_Merged = false;
};

} // namespace tc::game
