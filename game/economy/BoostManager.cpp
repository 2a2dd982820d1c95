#include "game/economy/BoostManager.h"

namespace tc::game {

void BoostManager::OnInit() {
    CoinRewardMultiplier = 1.f;
    SpeedMultiplier = 1.f;
}

void BoostManager::Actuate() {
    m_IsActuate = true;
}

void BoostManager::OnUpdate(float, float) {
    if (!m_IsActuate)
        return;
}

} // namespace tc::game
