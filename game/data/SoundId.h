#pragma once

#include <array>

namespace tc::game {

// The rows of the "Sound" table the game plays.
enum class SoundId : int {
    BossDeath = 10001,
    BossPiecesFall = 10002,
    // Wood delivered to a truck; a coin collect effect starts.
    Coin = 10003,
    Diamond = 10004,
    // Loops while a collect effect counts.
    NumberCount = 10005,
    GameFinish = 10006,
    Merge = 10007,
    Trash = 10008,
    AreaComplete = 10009,
    AreaPartBuilt = 10010,
    BuildItemComplete = 10011,
};

inline constexpr std::array AllSoundIds = {
    SoundId::BossDeath,
    SoundId::BossPiecesFall,
    SoundId::Coin,
    SoundId::Diamond,
    SoundId::NumberCount,
    SoundId::GameFinish,
    SoundId::Merge,
    SoundId::Trash,
    SoundId::AreaComplete,
    SoundId::AreaPartBuilt,
    SoundId::BuildItemComplete,
};

} // namespace tc::game
