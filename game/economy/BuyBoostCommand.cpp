/*
 * Decides whether a boost can be bought for a video and hands the purchase to the boost manager.
 */
#include "game/economy/BuyBoostCommand.h"

#include "game/economy/BoostManager.h"

namespace tc::game {

BuyBoostCommand::BuyBoostCommand(BoostManager& manager, BoostId id, bool videoReady)
    : m_Manager(manager), m_Id(id), m_VideoReady(videoReady) {}

CommandStatus BuyBoostCommand::Query() const {
    const int value = static_cast<int>(m_Id);
    // Checked before IsBoosting, which would answer for double coin when given an unknown id.
    if (value < static_cast<int>(BoostId::TimedBoostDoubleCoin) ||
        value > static_cast<int>(BoostId::BoostSquad))
        return CommandStatus::InvalidTarget;
    if (!m_Manager.IsActuated() || m_Manager.IsBoosting(m_Id))
        return CommandStatus::InvalidTarget;
    return m_VideoReady ? CommandStatus::Ok : CommandStatus::NoVideo;
}

void BuyBoostCommand::Execute() {
    // The one-argument overload is the one that counts the purchase. Nothing is checked again
    // here, so Query has to be asked first.
    m_Manager.BeginBoost(m_Id);
}

} // namespace tc::game
