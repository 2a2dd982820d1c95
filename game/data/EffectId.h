/*
 * Lists the effect rows the code refers to by name, together with an array for walking over them
 * without knowing their numbers.
 */
#pragma once

#include <array>

namespace tc::game {

// The rows of the "Effect" table (each with its "Entity" row naming the prefab).
enum class EffectId : int {
    LevelUpCountEffectID = 40001,
    LevelUpSpeedEffectID = 40002,
    LevelUpCapacityEffectID = 40003,
    BossExplosionEffectID = 40004,
    CharacterMergeEffectID = 40005,
    SpeedBtnEffectID = 40006,
    CountBtnEffectID = 40007,
    CapacityBtnEffectID = 40008,
    TimedSpeedUpEffectID = 40009,
    SquadSpawnEffectID = 40010,
};

// The array is kept in step by hand: a new enumerator missing here still compiles and is skipped
// by loops over the array.
inline constexpr std::array AllEffectIds = {
    EffectId::LevelUpCountEffectID,  EffectId::LevelUpSpeedEffectID,   EffectId::LevelUpCapacityEffectID,
    EffectId::BossExplosionEffectID, EffectId::CharacterMergeEffectID, EffectId::SpeedBtnEffectID,
    EffectId::CountBtnEffectID,      EffectId::CapacityBtnEffectID,    EffectId::TimedSpeedUpEffectID,
    EffectId::SquadSpawnEffectID,
};

} // namespace tc::game
