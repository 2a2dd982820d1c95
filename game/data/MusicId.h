#pragma once

#include <array>

namespace tc::game {

// The rows of the "Music" table.
enum class MusicId : int {
    // During play.
    Level = 1,
    MergeBoard = 2,
};

inline constexpr std::array AllMusicIds = {MusicId::Level, MusicId::MergeBoard};

} // namespace tc::game
