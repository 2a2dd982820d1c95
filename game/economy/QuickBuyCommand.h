#pragma once

#include "game/economy/BuyCharacterCommand.h"
#include "game/economy/CommandStatus.h"

namespace tc::game {

class CharacterMergeManager;

// The quick-buy button: the quick-buy level for diamonds into the first free cell.
class QuickBuyCommand {
public:
    explicit QuickBuyCommand(CharacterMergeManager& manager);

    // NoRoom first (the cells shake), then NotEnoughDiamonds against the quick-buy price.
    CommandStatus Query() const;
    // Whether the board offers a quick buy the diamonds pay for, room aside (the main menu's
    // merge marker): InvalidTarget without a price, MaxLevel once every character is unlocked,
    // then NotEnoughDiamonds.
    CommandStatus QueryOffer() const;
    void Execute();
    int Level() const { return m_Level; }
    MergeSlot* Slot() const { return m_Buy.Slot(); }

private:
    CharacterMergeManager& m_Manager;
    int m_Level;
    BuyCharacterCommand m_Buy;
};

} // namespace tc::game
