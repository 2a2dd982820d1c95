/*
 * Tells which kind of value a key is saved as, by looking it up in two constant tables. Whole
 * names are compared first, then numbered and named keys are matched by how they begin and end; a
 * key that fits neither gives nothing. The tables are kept by hand beside SaveKey.h, and the
 * compiler does not notice a key that was added there but not here.
 */
#include "game/save/SaveKeyKind.h"

#include "game/save/SaveKey.h"

#include <array>
#include <utility>

namespace tc::game {
namespace {

namespace Key = Constant::SaveKey;
using Kind = PreferenceStore::Kind;

// Holds the keys whose full text is fixed. The array's size is deduced, so a new key needs only
// its row, and as no text occurs twice the order of the rows does not affect the answer.
constexpr std::array kExact{
    std::pair{Key::Gold, Kind::String},
    std::pair{Key::Diamond, Kind::String},
    std::pair{Key::WoodAmount, Kind::String},
    std::pair{Key::PendingWoodAmount, Kind::String},
    std::pair{Key::ThemeLevel, Kind::String},
    std::pair{Key::CurrentTheme, Kind::Int},
    std::pair{Key::CurrentSkin, Kind::Int},
    std::pair{Key::MaxUnlockedSkinLevel, Kind::Int},
    std::pair{Key::SpeedLevel, Kind::String},
    std::pair{Key::CountLevel, Kind::String},
    std::pair{Key::CapacityLevel, Kind::String},
    std::pair{Key::SpeedLevelNew, Kind::Int},
    std::pair{Key::CountLevelNew, Kind::Int},
    std::pair{Key::CapacityLevelNew, Kind::Int},
    std::pair{Key::OldPropertyLevelToNew, Kind::Int},
    std::pair{Key::MergeSlotCharacterIDs, Kind::String},
    std::pair{Key::MergeSlotCharacterPrice, Kind::String},
    std::pair{Key::CharacterBuyTimes, Kind::String},
    std::pair{Key::ThemeProgress, Kind::String},
    std::pair{Key::ThemeAreaIndex, Kind::String},
    std::pair{Key::ThemeBossStageState, Kind::String},
    std::pair{Key::ThemeNormalTreeProgress, Kind::String},
    std::pair{Key::HasCachedBossReward, Kind::Int},
    std::pair{Key::HasCachedGameFinishReward, Kind::Int},
    std::pair{Key::MergeSlotLayoutConfigIndex, Kind::Int},
    std::pair{Key::DoubleSpeedRemainSeconds, Kind::Float},
    std::pair{Key::DoubleCoinRemainSeconds, Kind::Float},
    std::pair{Key::RemainSquadCount, Kind::Int},
    std::pair{Key::MaxUnlockedTheme, Kind::Int},
    std::pair{Key::CurrentCraftAreaIndex, Kind::Int},
    std::pair{Key::CurrentCraftAreaProgress, Kind::Int},
    std::pair{Key::DisplayCraftAreaProgress, Kind::Int},
    std::pair{Key::CachedAreaCompleteDiamond, Kind::String},
    std::pair{Key::AreaViewHintCount, Kind::Int},
    std::pair{Key::LoadingPercent, Kind::Int},
    std::pair{Key::FirstLevelFinished, Kind::Int},
    std::pair{Key::ShowCraftButton, Kind::Int},
    std::pair{Key::AlreadyRated, Kind::Int},
    std::pair{Key::RateLevel3, Kind::Int},
    std::pair{Key::RateLevel5, Kind::Int},
    std::pair{Key::SpawnFirstFreeCharacter, Kind::Int},
    std::pair{Key::QuickBuyGuide, Kind::Int},
    std::pair{Key::MergeGuide, Kind::Int},
    std::pair{Key::CharacterMergeFormShowTimes, Kind::Int},
    std::pair{Key::CraftBuildFormGuide, Kind::Int},
    std::pair{Key::CraftBuildButtonGuide, Kind::Int},
    std::pair{Key::FirstUnlockThemeGuide, Kind::Int},
    std::pair{Key::SettingsNumberNotation, Kind::Int},
    std::pair{Key::SettingsReducedMotion, Kind::Int},
    std::pair{Key::SettingsFullscreen, Kind::Int},
    std::pair{Key::SettingsFrameCap, Kind::Int},
    std::pair{Key::SettingsVsync, Kind::Int},
    std::pair{Key::StatsSecondsPlayed, Kind::Int},
    std::pair{Key::StatsLevelsFinished, Kind::Int},
    std::pair{Key::StatsLogsDelivered, Kind::String},
    std::pair{Key::StatsGoldEarned, Kind::String},
    std::pair{Key::StatsDiamondsEarned, Kind::String},
    std::pair{Key::StatsWoodEarned, Kind::String},
    std::pair{Key::StatsCharactersMerged, Kind::Int},
    std::pair{Key::StatsBoostsUsed, Kind::Int},
    std::pair{Key::StatsVideosWatched, Kind::Int},
    std::pair{Key::StatsBossesFelled, Kind::Int},
    std::pair{Key::StatsAreasBuilt, Kind::Int},
    std::pair{Key::StatsBestLevelSeconds, Kind::Float},
};

// Keys with "{0}" in them, and the halves of a long: the text before and after the hole.
struct Pattern {
    // Compared case-sensitively with the start of the key.
    std::string_view prefix;
    // May be empty, in which case the prefix and the length alone decide, because every string
    // ends with the empty string.
    std::string_view suffix;
    Kind kind;
};
// The numbered rows are the SaveKey patterns cut at "{0}": "Stats.Theme{0}.GoldEarned" becomes
// "Stats.Theme" and ".GoldEarned". Rows may share a prefix as long as their suffixes differ, as
// the two "Sound." rows do; otherwise the first row that fits wins.
constexpr std::array kPatterns{
    Pattern{"LevelStart_", "", Kind::Int},
    Pattern{"LevelComplete_", "", Kind::Int},
    Pattern{"craft_", "", Kind::Int},
    Pattern{"Sound.", "Muted", Kind::Int},
    Pattern{"Sound.", "Volume", Kind::Float},
    Pattern{"Stats.Theme", ".GoldEarned", Kind::String},
    Pattern{"Stats.Theme", ".DiamondsEarned", Kind::String},
    Pattern{"Stats.Theme", ".WoodEarned", Kind::String},
    Pattern{"LogoffTime", "_lowBits", Kind::Int},
    Pattern{"LogoffTime", "_highBits", Kind::Int},
};

} // namespace

// Scans both tables from the top on each call and returns at the first match.
std::optional<PreferenceStore::Kind> SaveKeyKind::Of(std::string_view key) {
    for (const auto& [name, kind] : kExact)
        if (key == name)
            return kind;
    // The length test is strict, so the hole must hold at least one character and the prefix and
    // suffix can't overlap. "LevelStart_" has 11 characters and does not match; "LevelStart_7" has
    // 12 and is an int. What fills the hole is not looked at, so "LevelStart_x" is an int as well.
    for (const Pattern& p : kPatterns)
        if (key.size() > p.prefix.size() + p.suffix.size() && key.starts_with(p.prefix) &&
            key.ends_with(p.suffix))
            return p.kind;
    // Unknown is kept apart from the three kinds, so the caller decides what to do with such a
    // key.
    return std::nullopt;
}

// Returns string literals, so the pointer stays valid and must not be freed. Whatever is neither
// Int nor Float is called "string"; a further kind would need its own branch.
const char* SaveKeyKind::Name(PreferenceStore::Kind kind) {
    return kind == Kind::Int ? "int" : kind == Kind::Float ? "float" : "string";
}

} // namespace tc::game
