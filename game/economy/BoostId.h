#pragma once

namespace tc::game {

// The three timed boosts; a boost video's analytics id is the double-coin one plus this value.
enum class BoostId : int { TimedBoostDoubleCoin = 0, TimedBoostDoubleSpeed = 1, BoostSquad = 2 };

} // namespace tc::game
