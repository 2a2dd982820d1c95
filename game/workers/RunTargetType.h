#pragma once

namespace tc::game {

// What a running worker is heading for.
enum class RunTargetType : int { None = 0, Tree = 1, BossTree = 2, Celebrate = 3, BackToHome = 4 };

// The member's name, for reports and the debug display.
constexpr const char* RunTargetTypeName(RunTargetType type) {
    switch (type) {
    case RunTargetType::None:
        return "None";
    case RunTargetType::Tree:
        return "Tree";
    case RunTargetType::BossTree:
        return "BossTree";
    case RunTargetType::Celebrate:
        return "Celebrate";
    case RunTargetType::BackToHome:
        return "BackToHome";
    }
    return "?";
}

} // namespace tc::game
