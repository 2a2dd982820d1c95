#pragma once

#include <string>
#include <string_view>

namespace tc::game {

struct DRLevelData;

// Resource paths of every asset kind the tables name. Each builder puts its argument in place of
// the {0} of its pattern.
class AssetUtility {
public:
    static std::string GetUIFormAsset(std::string_view name) { return Join("UI/UIForms/", name); }
    static std::string GetFellerSkinAsset(std::string_view name) { return Join("Character/", name); }
    static std::string GetBossAsset(std::string_view name) { return Join("Boss/", name); }
    static std::string GetEffectAsset(std::string_view name) { return Join("Effect/", name); }
    static std::string GetGuideFormAsset(std::string_view name) { return Join("Guide/", name); }
    static std::string GetSoundAsset(std::string_view name) { return Join("Sound/", name); }
    static std::string GetWoodAsset(std::string_view name) { return Join("Wood/", name); }
    static std::string GetTruckAsset(std::string_view name) { return Join("Truck/", name); }
    static std::string GetTreeAsset(std::string_view name) { return Join("Trees/", name); }
    static std::string GetBossEffectAsset(std::string_view name) { return Join("BossEffect/", name); }
    static std::string GetPathFindingGraphAsset(std::string_view name) {
        return Join("PathfindingGraph/", name);
    }
    static std::string GetMapPartAsset(std::string_view name) { return Join("UI/MapParts/", name); }
    static std::string GetCraftAreaAsset(std::string_view name) { return Join("Area/", name); }
    static std::string GetEnviromentAsset(std::string_view name) { return Join("Enviroment/", name); }

    // "LevelData/" + theme_directory of the row's theme (id / 1000 - 1) + "/" + level_config_name.
    // Empty (with an error) when the loaded theme table has no such theme.
    static std::string GetLevelDataAsset(const DRLevelData& row);
    // The same with the theme directory given (tools that have no loaded tables).
    static std::string GetLevelDataAsset(std::string_view themeDirectory, std::string_view levelConfigName);
    // Theme index of a level id.
    static int ThemeIndexOfLevel(int levelId) { return levelId / 1000 - 1; }

private:
    static std::string Join(std::string_view prefix, std::string_view name) {
        std::string path(prefix);
        path += name;
        return path;
    }
};

} // namespace tc::game
