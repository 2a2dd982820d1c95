/*
 * Holds the hit points of a choppable object and turns damage into the OnAttacked and OnDead
 * callbacks, which do nothing here and are left to subclasses.
 */
#include "game/forest/AttackableObject.h"

namespace tc::game {

AttackableObject::AttackableObject(std::shared_ptr<AttackableRecord> record) : m_Record(std::move(record)) {
    // The accessors use the record without a null check, so it must exist from construction on.
    if (!m_Record)
        m_Record = std::make_shared<AttackableRecord>();
}

void AttackableObject::OnShow(std::shared_ptr<AttackableObjectData> data) {
    m_AttackableObjecData = data;
    m_Record->data = std::move(data);
}

void AttackableObject::OnAttacked(SceneObject*) {}

void AttackableObject::OnDead(SceneObject*) {}

void AttackableObject::ApplyDamage(SceneObject* attacker, float damageHP) {
    AttackableObjectData* data = m_AttackableObjecData.get();
    if (!data)
        return;
    const float oldHp = data->HP();
    const float r0 = data->HPRatio();
    data->SetHP(oldHp - damageHP);
    if (r0 > data->HPRatio())
        OnAttacked(attacker);
    // With 30 of 100 points left, 50 damage gives -20: OnAttacked runs, then OnDead. Another hit
    // calls only OnAttacked, because the old value is no longer above zero.
    if (data->HP() <= 0.f && oldHp > 0.f)
        OnDead(attacker);
}

} // namespace tc::game
