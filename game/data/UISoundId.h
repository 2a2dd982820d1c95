#pragma once

#include <array>

namespace tc::game {

// The rows of the "UISound" table the game plays.
enum class UISoundId : int {
    // Every button click.
    ButtonClickSoundId = 10001,
};

inline constexpr std::array AllUISoundIds = {UISoundId::ButtonClickSoundId};

} // namespace tc::game
