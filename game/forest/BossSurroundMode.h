#pragma once

namespace tc::game {

// How the boss hands out the spots its workers chop from.
enum class BossSurroundMode : int { Circle = 0, Polygon = 1, Custom = 2 };

} // namespace tc::game
