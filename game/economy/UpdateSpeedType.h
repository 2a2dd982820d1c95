#pragma once

namespace tc::game {

// Why the crowd recomputes its workers' speeds.
enum class UpdateSpeedType : int { LevelUp = 0, TimedBoostStart = 1, TimedBoostEnd = 2 };

} // namespace tc::game
