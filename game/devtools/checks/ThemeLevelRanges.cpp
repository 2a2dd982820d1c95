/*
 * Checks that the theme table, the level table, the level assets and the boss list of the default
 * config tell the same story. Run makes three passes: over the themes, carrying the expected start
 * of the next range along; over the level rows, for uniqueness, rewards and agreement with their
 * assets; and over the configured boss indices. Levels are addressed by their position in the
 * list, counted from 0, while findings name a row by its id. Tests that need the config or a level
 * asset are skipped when it is not there.
 */
#include "game/data/AssetUtility.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"

#include <set>

// Theme ranges cover the level list without gaps, level ids follow their theme
// (id / 1000 - 1), level rows name unique assets, and the boss list marks the last level of every
// theme and agrees with the level assets.
namespace {

using namespace tc::game;

class ThemeLevelRanges : public ContentCheck {
public:
    std::string_view Name() const override { return "ThemeLevelRanges"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* themes = DataManager::DrThemeDataList();
        const auto* levels = DataManager::DRLevelDataList();
        if (!themes || !levels)
            return; // reported by TablesWellFormed
        const int levelCount = static_cast<int>(levels->size());
        if (themes->empty() || static_cast<int>(themes->size()) > Constant::Theme::TotalTheme)
            report.Add("ThemeData", "", "",
                       "has " + std::to_string(themes->size()) + " rows; 1 to " +
                           std::to_string(Constant::Theme::TotalTheme) + " are allowed");
        // The first level index that no theme has covered yet. With 25 levels and the themes 0 to
        // 9 and 10 to 24 it goes from 0 to 10 to 25, which equals the level count, so nothing is
        // reported.
        int expectedStart = 0;
        for (size_t t = 0; t < themes->size(); ++t) {
            const auto& theme = (*themes)[t];
            if (theme.level_start_index != expectedStart)
                report.Add("ThemeData", theme.id, "level_start_index",
                           "is " + std::to_string(theme.level_start_index) + ", expected " +
                               std::to_string(expectedStart));
            // The end index is inclusive, so a theme with a single level has the same start and
            // end, and the highest valid end is levelCount - 1.
            if (theme.level_end_index < theme.level_start_index || theme.level_end_index >= levelCount)
                report.Add("ThemeData", theme.id, "level_end_index",
                           "is " + std::to_string(theme.level_end_index) + ", outside the " +
                               std::to_string(levelCount) + " level rows");
            // The limits on g keep the indexing below inside the list even when the range was just
            // reported as wrong: a negative start ends the loop at once, and an end that is too
            // high stops it at the last row.
            for (int g = theme.level_start_index; g <= theme.level_end_index && g >= 0 && g < levelCount;
                 ++g) {
                const auto& row = (*levels)[static_cast<size_t>(g)];
                if (AssetUtility::ThemeIndexOfLevel(row.id) != static_cast<int>(t))
                    report.Add("LevelData", row.id, "id",
                               "level index " + std::to_string(g) + " lies in theme " + std::to_string(t) +
                                   " but its id gives theme " +
                                   std::to_string(AssetUtility::ThemeIndexOfLevel(row.id)));
            }
            // Only the last level of the theme is asked about here. Whether other levels are
            // rightly on the boss list is settled in the second pass, by comparing with their
            // assets.
            if (context.defaultConfig && !context.defaultConfig->IsBossLevel(theme.level_end_index))
                report.Add("ThemeData", theme.id, "level_end_index",
                           "last level " + std::to_string(theme.level_end_index) +
                               " is not in DefaultConfig BossLevels");
            // Taken from this theme's own end and not from the expected one, so a single wrong
            // range does not make the correct themes after it look wrong too.
            expectedStart = theme.level_end_index + 1;
        }
        if (expectedStart != levelCount)
            report.Add("ThemeData", "", "level_end_index",
                       "theme ranges end at " + std::to_string(expectedStart - 1) + " but there are " +
                           std::to_string(levelCount) + " level rows");

        std::set<int> ids;
        std::set<std::string> paths, configs;
        for (int g = 0; g < levelCount; ++g) {
            const auto& row = (*levels)[static_cast<size_t>(g)];
            if (!ids.insert(row.id).second)
                report.Add("LevelData", row.id, "id", "id repeats an earlier level");
            // An empty name is caught before the insert and never enters the set, so the finding
            // for it does not depend on other rows. When two rows share a name, the later one is
            // reported.
            if (row.path_asset.empty() || !paths.insert(row.path_asset).second)
                report.Add("LevelData", row.id, "path_asset", "is empty or shared with another level");
            // Uniqueness is judged on the asset path built from the row, not on the bare config
            // name.
            if (row.level_config_name.empty() || !configs.insert(AssetUtility::GetLevelDataAsset(row)).second)
                report.Add("LevelData", row.id, "level_config_name", "is empty or shared with another level");
            if (row.gold_reward <= 0)
                report.Add("LevelData", row.id, "gold_reward", "must be above 0");
            // context.levels runs parallel to the level rows. It may be shorter or hold a null
            // entry, and such a level skips both tests in this block, the boss reward included.
            if (static_cast<size_t>(g) < context.levels.size() && context.levels[static_cast<size_t>(g)] &&
                context.defaultConfig) {
                bool isBoss = context.defaultConfig->IsBossLevel(g);
                // The two flags differ inside this branch, so the message works out the asset's
                // value as the opposite of isBoss: a listed level gives "false" and "lists".
                if (context.levels[static_cast<size_t>(g)]->bossLevel != isBoss)
                    report.Add("LevelData", row.id, "level_config_name",
                               std::string("level asset says bossLevel ") + (isBoss ? "false" : "true") +
                                   " but DefaultConfig BossLevels " + (isBoss ? "lists" : "does not list") +
                                   " index " + std::to_string(g));
                if (isBoss && row.boss_reward <= 0)
                    report.Add("LevelData", row.id, "boss_reward", "a boss level must pay a boss reward");
            }
        }
        if (context.defaultConfig)
            for (int index : context.defaultConfig->BossLevels)
                if (index < 0 || index >= levelCount)
                    report.Add("Config/DefaultConfig", "", "BossLevels",
                               "index " + std::to_string(index) + " is not a level");
    }
};

} // namespace

TC_CONTENT_CHECK(ThemeLevelRanges, ThemeLevelRanges)
