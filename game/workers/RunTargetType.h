#pragma once

namespace tc::game {

// What a running worker is heading for.
enum class RunTargetType : int { None = 0, Tree = 1, BossTree = 2, Celebrate = 3, BackToHome = 4 };

} // namespace tc::game
