#pragma once

#include <cstdint>

namespace tc::game {

// Every form of the game; the value is the id of its row in the "UIForm" table.
enum class UIFormId : std::uint8_t {
    Undefined = 0,
    MainMenuForm = 1,
    CharacterMergeForm = 2,
    CharacterShopForm = 3,
    CharacterUnlockForm = 4,
    GameFinishForm = 5,
    MapForm = 6,
    TransitionForm = 7,
    RateForm = 8,
    OfflineRewardForm = 9,
    VideoTreeForm = 10,
    QuitForm = 11,
    BannerForm = 12,
    CraftForm = 13,
    CraftBuildForm = 14,
    CraftAreaForm = 15,
    AreaCompleteForm = 16,
    SaveMovedForm = 17,  // desktop: the save could not be read and was set aside
    SettingsForm = 18,   // desktop: the settings screen
    StatisticsForm = 19, // desktop: the statistics, from the settings
};

// The highest form id; every value from 1 to it names a form.
inline constexpr UIFormId LastUIFormId = UIFormId::StatisticsForm;

// Whether an int is the value of a form id (Undefined is not).
constexpr bool IsUIFormId(int value) {
    return value > static_cast<int>(UIFormId::Undefined) && value <= static_cast<int>(LastUIFormId);
}

} // namespace tc::game
