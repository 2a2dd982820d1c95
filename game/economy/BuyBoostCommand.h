#pragma once

#include "game/economy/BoostId.h"
#include "game/economy/CommandStatus.h"

namespace tc::game {

class BoostManager;

// Buying a timed boost for a reward video. Asked before the video with whether one is ready,
// run after it with videoReady true.
class BuyBoostCommand {
public:
    BuyBoostCommand(BoostManager& manager, BoostId id, bool videoReady);

    // InvalidTarget for an id that is no boost, before the first level start, or for a boost
    // that is still running (a double coin with time left, a squad with members out); then
    // NoVideo.
    CommandStatus Query() const;
    // Starts the boost with its configured duration.
    void Execute();

private:
    BoostManager& m_Manager;
    BoostId m_Id;
    bool m_VideoReady;
};

} // namespace tc::game
