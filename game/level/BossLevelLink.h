#pragma once

#include "game/forest/BossTreeLevel.h"

namespace tc::game {

class GameManager;

// The level controller as the boss tree sees it: the main menu's bars and buttons, the crowd's
// spawning, the camera and the level's end.
class BossLevelLink : public BossTreeLevel {
public:
    explicit BossLevelLink(GameManager& game) : m_Game(game) {}

    PlayerData* BossPlayerData() const override;
    void ShowBossHPBar(bool shown) override;
    void RefreshBossHPBar(float fromRatio, float toRatio) override;
    void SetMenuButtonsState(bool active) override;
    void PauseCrowdSpawn() override;
    glm::vec3 GoldCounterWorldPos(float bossZ) const override;
    void ShowBossExplosion(Transform& parent, const glm::vec3& localPosition) override;
    void PlayBossSound(SoundId soundId) override;
    void ShakeCamera() override;
    void PayBossReward() override;
    void BossLevelOver() override;
    void KeepUntilLevelReset(SceneObject* object) override;

private:
    GameManager& m_Game;
};

} // namespace tc::game
