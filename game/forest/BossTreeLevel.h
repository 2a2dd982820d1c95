#pragma once

#include "game/data/SoundId.h"

#include <glm/vec3.hpp>

namespace tc {
class SceneObject;
class Transform;
} // namespace tc

namespace tc::game {

class PlayerData;

// What the boss tree needs from the level around it: the main menu's bars and buttons, the
// crowd, the camera, the sounds and effects, and the level's end. The level controller provides
// it, so the forest needs no code of the folders above it.
class BossTreeLevel {
public:
    virtual ~BossTreeLevel() = default;

    virtual PlayerData* BossPlayerData() const = 0;
    // The boss bar in place of the theme progress bar (true), or back.
    virtual void ShowBossHPBar(bool shown) = 0;
    virtual void RefreshBossHPBar(float fromRatio, float toRatio) = 0;
    virtual void SetMenuButtonsState(bool active) = 0;
    // No more workers appear.
    virtual void PauseCrowdSpawn() = 0;
    // The world point under the gold counter, as deep in front of the main camera as the boss.
    virtual glm::vec3 GoldCounterWorldPos(float bossZ) const = 0;
    virtual void ShowBossExplosion(Transform& parent, const glm::vec3& localPosition) = 0;
    virtual void PlayBossSound(SoundId soundId) = 0;
    virtual void ShakeCamera() = 0;
    // Pays the level's boss reward and clears the owed flag together.
    virtual void PayBossReward() = 0;
    virtual void BossLevelOver() = 0;
    // Objects the boss leaves in the world go with the level.
    virtual void KeepUntilLevelReset(SceneObject* object) = 0;
};

} // namespace tc::game
