#pragma once

#include "engine/scene/Component.h"
#include "game/forest/AttackableObjectData.h"

#include <memory>

namespace tc::game {

// The part of a chopped object that outlives its scene object: workers keep reading it after
// the object is gone (a felled tree is removed while its log is still being picked up).
struct AttackableRecord {
    virtual ~AttackableRecord() = default;
    std::shared_ptr<AttackableObjectData> data;
    bool isReadyToPick = false;

    bool IsDead() const { return data && data->HP() <= 0.f; }
};

// Something workers chop. ApplyDamage is the only way it loses hit points; it calls OnAttacked
// when the ratio drops and OnDead once, when the hit points first reach zero.
class AttackableObject : public Component {
public:
    // Stores the hit-point record.
    virtual void OnShow(std::shared_ptr<AttackableObjectData> data);
    virtual void OnAttacked(SceneObject* attacker);
    virtual void OnDead(SceneObject* attacker);

    // Without a record nothing happens: the object cannot take damage.
    void ApplyDamage(SceneObject* attacker, float damageHP);

    bool IsReadyToPick() const { return m_Record->isReadyToPick; }
    void SetIsReadyToPick(bool ready) { m_Record->isReadyToPick = ready; }
    bool IsDead() const { return m_Record->IsDead(); }
    const AttackableObjectData* Data() const { return m_AttackableObjecData.get(); }

protected:
    explicit AttackableObject(std::shared_ptr<AttackableRecord> record);

    std::shared_ptr<AttackableRecord> m_Record;
    std::shared_ptr<AttackableObjectData> m_AttackableObjecData;
};

} // namespace tc::game
