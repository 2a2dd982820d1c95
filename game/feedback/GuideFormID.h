#pragma once

#include <cstdint>

namespace tc::game {

// Every tutorial guide; the value is the id of its row in the "GuideForm" table.
enum class GuideFormID : std::uint8_t {
    Undefined = 0,
    BuyWorkerGuideForm = 1,
    MergeWorkerGuideForm = 2,
    CutBtnGuideForm = 3,
    UnlockThemeGuideForm = 4,
    SelectThemeGuideForm = 5,
    CraftBuildGuideForm = 6,
};

} // namespace tc::game
