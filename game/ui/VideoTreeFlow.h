#pragma once

#include "engine/core/BigInteger.h"

namespace tc::game {

class PlayerData;

// What the video tree's dialog asks of the level controller: the bonus of the felled tree, the
// player data it pays into and the crowd's pause while it shows. The level controller registers
// one as the scene's service (scene.SetService<VideoTreeFlow>).
class VideoTreeFlow {
public:
    virtual ~VideoTreeFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    virtual BigInteger CurrentVideoTreeReward() = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
};

} // namespace tc::game
