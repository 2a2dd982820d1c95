/*
 * Builds level data paths from a table row or from ready-made names; the row version looks up the
 * theme directory and passes it to the other.
 */
#include "game/data/AssetUtility.h"

#include "engine/core/Log.h"
#include "game/data/DRLevelData.h"
#include "game/data/DataManager.h"

namespace tc::game {

std::string AssetUtility::GetLevelDataAsset(const DRLevelData& row) {
    const auto* themes = DataManager::DrThemeDataList();
    int theme = ThemeIndexOfLevel(row.id);
    // The index is a position in the theme list: level 2015 gives 2015 / 1000 - 1 = 1, the second
    // theme, while an id below 1000 gives a negative index and ends here.
    if (!themes || theme < 0 || theme >= static_cast<int>(themes->size())) {
        Log::Error("Can't find theme {} of level {}.", theme, row.id);
        return {};
    }
    return GetLevelDataAsset((*themes)[static_cast<size_t>(theme)].theme_directory, row.level_config_name);
}

std::string AssetUtility::GetLevelDataAsset(std::string_view themeDirectory,
                                            std::string_view levelConfigName) {
    std::string path = "LevelData/";
    path += themeDirectory;
    path += '/';
    path += levelConfigName;
    return path;
}

} // namespace tc::game
