/*
 * Copies a character row into a worker's attributes, at construction and at later refreshes.
 */
#include "game/workers/FellerData.h"

#include "game/data/DRFeller.h"

namespace tc::game {

void FellerData::RefreshAttribute(const DRFeller& row) {
    Damage = row.damage;
    Speed = row.speed;
    WoodCapacity = row.capacity;
    SkinId = row.id;
}

} // namespace tc::game
