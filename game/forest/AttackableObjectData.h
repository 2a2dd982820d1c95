#pragma once

namespace tc::game {

// The hit points of something the workers chop: a tree or the boss tree.
class AttackableObjectData {
public:
    virtual ~AttackableObjectData() = default;

    float HP() const { return m_HP; }
    void SetHP(float hp) { m_HP = hp; }
    virtual float MaxHP() const = 0;
    // HP / MaxHP, or 0 when MaxHP is not positive.
    float HPRatio() const {
        const float max = MaxHP();
        return max > 0.f ? m_HP / max : 0.f;
    }

protected:
    float m_HP = 0.f;
};

} // namespace tc::game
