#pragma once

namespace tc::game {

// The three gold upgrades; the numbers also index the upgrade buttons of the main menu.
enum class LevelUpType : int { Speed = 0, Count = 1, Capacity = 2 };

} // namespace tc::game
