#pragma once

#include "game/economy/CharacterMergeManager.h"
#include "game/economy/CommandStatus.h"

namespace tc::game {

class MergeSlot;

// Buying a character of one level into the first free cell of the board (the shop, the free
// first character). A video purchase is asked before its video with whether one is ready, and
// run after it with videoReady true.
class BuyCharacterCommand {
public:
    using Payment = CharacterMergeManager::Payment;

    BuyCharacterCommand(CharacterMergeManager& manager, int level, Payment payment, bool videoReady = false,
                        bool skipAnimation = false);

    // InvalidTarget for a level that does not exist; NoVideo, NotEnoughDiamonds, then NoRoom.
    CommandStatus Query() const;
    // The payment part of the query: NoVideo or NotEnoughDiamonds, else Ok (the shop's rows show it).
    CommandStatus QueryPayment() const;
    // Pays (diamonds), fills the cell, records the price and counts the purchase.
    void Execute();
    // The cell that Execute filled (null before).
    MergeSlot* Slot() const { return m_Slot; }

private:
    CharacterMergeManager& m_Manager;
    int m_Level;
    Payment m_Payment;
    bool m_VideoReady;
    bool m_SkipAnimation;
    MergeSlot* m_Slot = nullptr;
};

} // namespace tc::game
