#pragma once

#include "game/forest/AttackableObjectData.h"

namespace tc::game {

// Hit points with a full value fixed at construction; trees and the boss tree use it.
class TreeData : public AttackableObjectData {
public:
    explicit TreeData(float maxHp) : m_MaxHP(maxHp) { m_HP = maxHp; }
    float MaxHP() const override { return m_MaxHP; }

private:
    float m_MaxHP;
};

} // namespace tc::game
