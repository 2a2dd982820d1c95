/*
 * Checks and carries out the purchase of one character, leaving prices, payment and saving to the
 * merge manager. Query must have returned Ok just before Execute, which uses the free cell without
 * a null check.
 */
#include "game/economy/BuyCharacterCommand.h"

#include "game/economy/MergeSlot.h"
#include "game/save/PlayerData.h"

namespace tc::game {

BuyCharacterCommand::BuyCharacterCommand(CharacterMergeManager& manager, int level, Payment payment,
                                         bool videoReady, bool skipAnimation)
    : m_Manager(manager), m_Level(level), m_Payment(payment), m_VideoReady(videoReady),
      m_SkipAnimation(skipAnimation) {}

CommandStatus BuyCharacterCommand::Query() const {
    if (m_Manager.CharacterRow(m_Level) == nullptr)
        return CommandStatus::InvalidTarget;
    // Payment is tested before room, so a player short of both diamonds and space is told about
    // the diamonds.
    if (const CommandStatus payment = QueryPayment(); payment != CommandStatus::Ok)
        return payment;
    if (m_Manager.GetEmptySlot() == nullptr)
        return CommandStatus::NoRoom;
    return CommandStatus::Ok;
}

CommandStatus BuyCharacterCommand::QueryPayment() const {
    if (m_Payment == Payment::Video && !m_VideoReady)
        return CommandStatus::NoVideo;
    // Only a diamond purchase looks at the balance; a free one passes with whatever the player
    // owns.
    if (m_Payment == Payment::Diamond &&
        !m_Manager.Player().CanAffordDiamond(m_Manager.GetCharacterPrice(m_Level)))
        return CommandStatus::NotEnoughDiamonds;
    return CommandStatus::Ok;
}

void BuyCharacterCommand::Execute() {
    // The cell is looked up again instead of being kept from Query, since the board can change
    // while a video plays.
    m_Slot = m_Manager.GetEmptySlot();
    m_Manager.BuyCharacter(*m_Slot, m_Level, m_Payment, m_SkipAnimation);
}

} // namespace tc::game
