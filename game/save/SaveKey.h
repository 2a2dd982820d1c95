/*
 * Gives the store's key texts as compile-time constants, so that the code that writes a value and
 * the code that reads it back cannot disagree on the spelling. A constant without "{0}" is passed
 * to the store as it stands; one with "{0}" is a pattern and has to go through Format first, with
 * an index or a name. SaveKeyKind.cpp builds on these texts: it uses constants from here for its
 * whole-name table but repeats the patterns as literal prefixes and suffixes. A new key therefore
 * needs a row there too, and a changed pattern has to be changed in both places.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// Every preference key the game reads or writes. The texts are what the store holds: never
// change one, or saved progress is lost.
namespace tc::game::Constant::SaveKey {

// Player data.
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view WoodAmount = "WoodAmount";
inline constexpr std::string_view PendingWoodAmount = "PendingWoodAmount";
inline constexpr std::string_view ThemeLevel = "ThemeLevel";
inline constexpr std::string_view CurrentTheme = "CurrentTheme";
inline constexpr std::string_view CurrentSkin = "CurrentSkin";
inline constexpr std::string_view MaxUnlockedSkinLevel = "MaxUnlockedSkinLevel";
inline constexpr std::string_view SpeedLevel = "SpeedLevel";
inline constexpr std::string_view CountLevel = "CountLevel";
inline constexpr std::string_view CapacityLevel = "CapacityLevel";
// The three "New" levels are saved as ints, while SpeedLevel, CountLevel and CapacityLevel are
// saved as text. The two sets are separate keys of different kinds, so one can't be read in place
// of the other.
inline constexpr std::string_view SpeedLevelNew = "SpeedLevelNew";
inline constexpr std::string_view CountLevelNew = "CountLevelNew";
inline constexpr std::string_view CapacityLevelNew = "CapacityLevelNew";
inline constexpr std::string_view OldPropertyLevelToNew = "OldPropertyLevelToNew";
inline constexpr std::string_view MergeSlotCharacterIDs = "MergeSlotCharacterIDs";
inline constexpr std::string_view MergeSlotCharacterPrice = "MergeSlotCharacterPrice";
inline constexpr std::string_view CharacterBuyTimes = "CharacterBuyTimes";
inline constexpr std::string_view ThemeProgress = "ThemeProgress";
inline constexpr std::string_view ThemeAreaIndex = "ThemeAreaIndex";
inline constexpr std::string_view ThemeBossStageState = "ThemeBossStageState";
inline constexpr std::string_view ThemeNormalTreeProgress = "ThemeNormalTreeProgress";
inline constexpr std::string_view HasCachedBossReward = "HasCachedBossReward";
inline constexpr std::string_view HasCachedGameFinishReward = "HasCachedGameFinishReward";
inline constexpr std::string_view MergeSlotLayoutConfigIndex = "MergeSlotLayoutConfigIndex";
inline constexpr std::string_view DoubleSpeedRemainSeconds = "DoubleSpeedRemainSeconds";
// The stored text has no "Coin" in it, unlike the constant's name. Search for both when tracing
// this key, and leave the text alone: a saved boost time is found only under
// "DoubleRemainSeconds".
inline constexpr std::string_view DoubleCoinRemainSeconds = "DoubleRemainSeconds";
// The text ends in "Cound" and has to stay that way, because existing saves hold the count under
// exactly this spelling.
inline constexpr std::string_view RemainSquadCount = "RemainSquadCound";
inline constexpr std::string_view MaxUnlockedTheme = "MaxUnlockedTheme";
inline constexpr std::string_view CurrentCraftAreaIndex = "CurrentCraftAreaIndex";
inline constexpr std::string_view CurrentCraftAreaProgress = "CurrentCraftAreaProgress";
inline constexpr std::string_view DisplayCraftAreaProgress = "DisplayCraftAreaProgress";
// Saved as text, while the craft area index and progress keys above it are ints.
inline constexpr std::string_view CachedAreaCompleteDiamond = "CachedAreaCompleteDiamond";
inline constexpr std::string_view AreaViewHintCount = "AreaViewHintCount";

// Keys other parts of the game own. "{0}" is the decimal global level index or the sound group.
inline constexpr std::string_view LoadingPercent = "LoadingPercent";
inline constexpr std::string_view FirstLevelFinished = "FirstLevelFinished";
inline constexpr std::string_view ShowCraftButton = "ShowCraftButton";
inline constexpr std::string_view AlreadyRated = "AlreadyRated";
// The digit here and in RateLevel5 is part of the fixed name; these are whole keys and don't go
// through Format.
inline constexpr std::string_view RateLevel3 = "RateLevel3";
inline constexpr std::string_view RateLevel5 = "RateLevel5";
// Format(LevelStart, 12) gives "LevelStart_12", so each level has a key of its own.
inline constexpr std::string_view LevelStart = "LevelStart_{0}";
inline constexpr std::string_view LevelComplete = "LevelComplete_{0}";
// Lower-case "c", unlike its neighbours. Key kinds are looked up with case-sensitive comparisons,
// so "Craft_3" would not be recognised.
inline constexpr std::string_view Craft = "craft_{0}";
inline constexpr std::string_view LogoffTime = "LogoffTime";
inline constexpr std::string_view SpawnFirstFreeCharacter = "SpawnFirstFreeCharacter";
inline constexpr std::string_view QuickBuyGuide = "QuickBuyGuide";
inline constexpr std::string_view MergeGuide = "MergeGuide";
inline constexpr std::string_view CharacterMergeFormShowTimes = "CharacterMergeFormShowTimes";
inline constexpr std::string_view CraftBuildFormGuide = "CraftBuildFormGuide";
inline constexpr std::string_view CraftBuildButtonGuide = "CraftBuildButtonGuide";
inline constexpr std::string_view FirstUnlockThemeGuide = "FirstUnlockThemeGuide";
// Nothing separates the group from the word after it: the group "Music" gives "Sound.MusicMuted".
// The mute flag is an int and the volume a float, and as both patterns start with "Sound." only
// the ending tells them apart.
inline constexpr std::string_view SoundGroupMuted = "Sound.{0}Muted";
inline constexpr std::string_view SoundGroupVolume = "Sound.{0}Volume";

// The player's settings (the settings screen); written the moment they change.
inline constexpr std::string_view SettingsNumberNotation = "Settings.NumberNotation";
inline constexpr std::string_view SettingsReducedMotion = "Settings.ReducedMotion";
inline constexpr std::string_view SettingsFullscreen = "Settings.Fullscreen";
inline constexpr std::string_view SettingsFrameCap = "Settings.FrameCap";
inline constexpr std::string_view SettingsVsync = "Settings.Vsync";

// The player's statistics (StatsRecorder); per theme with the theme index for "{0}".
inline constexpr std::string_view StatsSecondsPlayed = "Stats.SecondsPlayed";
inline constexpr std::string_view StatsLevelsFinished = "Stats.LevelsFinished";
// Text, because StatsRecorder adds logs and earnings up as BigInteger. The plain counters, such as
// LevelsFinished, are ints and stop at the largest int.
inline constexpr std::string_view StatsLogsDelivered = "Stats.LogsDelivered";
inline constexpr std::string_view StatsGoldEarned = "Stats.GoldEarned";
inline constexpr std::string_view StatsDiamondsEarned = "Stats.DiamondsEarned";
inline constexpr std::string_view StatsWoodEarned = "Stats.WoodEarned";
// With theme 2 this becomes "Stats.Theme2.GoldEarned". It stands beside the overall
// StatsGoldEarned: StatsRecorder::Earned adds each gain to both.
inline constexpr std::string_view StatsThemeGoldEarned = "Stats.Theme{0}.GoldEarned";
inline constexpr std::string_view StatsThemeDiamondsEarned = "Stats.Theme{0}.DiamondsEarned";
inline constexpr std::string_view StatsThemeWoodEarned = "Stats.Theme{0}.WoodEarned";
inline constexpr std::string_view StatsCharactersMerged = "Stats.CharactersMerged";
inline constexpr std::string_view StatsBoostsUsed = "Stats.BoostsUsed";
inline constexpr std::string_view StatsVideosWatched = "Stats.VideosWatched";
inline constexpr std::string_view StatsBossesFelled = "Stats.BossesFelled";
inline constexpr std::string_view StatsAreasBuilt = "Stats.AreasBuilt";
// A missing key has a meaning here: no time has been recorded yet. Don't write 0 as a starting
// value, or it would be taken for a best time that no level can beat.
inline constexpr std::string_view StatsBestLevelSeconds = "Stats.BestLevelSeconds";

// A numbered key: the pattern's "{0}" filled with the decimal index (LevelStart, Craft...).
inline std::string Format(std::string_view pattern, int index) {
    // fmt::runtime is needed because the pattern is a function parameter, which fmt can't check at
    // compile time. A malformed pattern therefore throws fmt::format_error when the call runs. A
    // text without "{0}" comes back unchanged, since fmt ignores an argument that is not used:
    // Format(Gold, 3) is just "Gold".
    return fmt::format(fmt::runtime(pattern), index);
}
// A named key: the pattern's "{0}" filled with the sound group's name.
inline std::string Format(std::string_view pattern, std::string_view name) {
    // The name goes in exactly as given; braces inside it are not read as another placeholder.
    return fmt::format(fmt::runtime(pattern), name);
}

} // namespace tc::game::Constant::SaveKey
