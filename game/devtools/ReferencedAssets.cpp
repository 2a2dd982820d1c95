/*
 * Lists the asset paths named by code, data tables and levels, each with the place that names it,
 * and loads single entries as templates. Collect runs three passes over one Collector: names fixed
 * in code, then the tables, then the levels and the default config. The Collector drops repeats
 * and keeps the first referrer, so the order of the passes decides which one is named.
 * LoadTemplate takes one entry and reports it when it is missing or can't be loaded.
 */
#include "game/devtools/ReferencedAssets.h"

#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "game/data/AssetUtility.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"

#include <algorithm>
#include <set>

namespace tc::game {

// The names are literals, so the view stays valid for the whole run. With no default case a
// compiler can warn when a new AssetKind is left out; a value outside the enum gives "unknown".
std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::UIForm:
        return "ui-form";
    case AssetKind::Guide:
        return "guide";
    case AssetKind::Character:
        return "character";
    case AssetKind::Effect:
        return "effect";
    case AssetKind::BossEffect:
        return "boss-effect";
    case AssetKind::Tree:
        return "tree";
    case AssetKind::Boss:
        return "boss";
    case AssetKind::Wood:
        return "wood";
    case AssetKind::Truck:
        return "truck";
    case AssetKind::Enviroment:
        return "enviroment";
    case AssetKind::Area:
        return "area";
    case AssetKind::MapPart:
        return "map-part";
    case AssetKind::Sound:
        return "sound";
    case AssetKind::PathfindingGraph:
        return "pathfinding-graph";
    case AssetKind::LevelData:
        return "level-data";
    case AssetKind::Config:
        return "config";
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::CodeAsset:
        return "code-asset";
    }
    return "unknown";
}

namespace {

class Collector {
public:
    // An empty name ("Wood/" of the video tree, which leaves no log) refers to nothing.
    void Add(AssetKind kind, std::string path, std::string by) {
        // A path ending in a slash or colon has no name after its folder or collection. The insert
        // comes last, so only usable paths are remembered, and it copies the path because the push
        // below moves it. The same path under two kinds counts as two assets.
        if (path.empty() || path.back() == '/' || path.back() == ':' || !m_Seen.insert({kind, path}).second)
            return;
        m_Assets.push_back({kind, std::move(path), std::move(by)});
    }
    // Table "UIForm", id 3 and field "asset_name" give "UIForm row 3 field asset_name". The id
    // must be a number for std::to_string.
    template <typename Id>
    static std::string Row(std::string_view table, const Id& id, std::string_view field) {
        return std::string(table) + " row " + std::to_string(id) + " field " + std::string(field);
    }
    std::vector<ReferencedAsset> Take() {
        // Kinds sort in the order the enum declares them, then by path, so the listing order
        // doesn't depend on which pass or table came first.
        std::stable_sort(m_Assets.begin(), m_Assets.end(), [](auto& a, auto& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.path < b.path;
        });
        // This empties m_Assets but not m_Seen, so a Collector is good for one Take.
        return std::move(m_Assets);
    }

private:
    std::set<std::pair<AssetKind, std::string>> m_Seen;
    std::vector<ReferencedAsset> m_Assets;
};

// Gives "ThemeSprites:game_map_coming" for that collection and name; an empty name leaves a
// trailing colon, which Add then drops.
std::string Sprite(std::string_view collection, std::string_view name) {
    return std::string(collection) + ":" + std::string(name);
}

// An asset that only code names must be added here by hand to get into the result. As this pass
// runs first, a table row naming the same effect is dropped as a repeat and the entry keeps "code"
// as its referrer.
void CollectCodeAssets(Collector& c) {
    const std::string code = "code";
    for (const char* path :
         {"Feller", "FakeLoading", "GpuInstancingMaterials", "GoldenCoin", "TruckNavmeshCut",
          "CharacterSprites", "ThemeSprites", "CraftBuildSprites", "CollectEffect/Coin",
          "CollectEffect/Diamond", "UI/CharacterShopItem", "UI/CraftAreaItem", "UI/CraftAreaComingSoon",
          "UI/CraftBuildItem", "UI/Wood", "Area/Road"})
        c.Add(AssetKind::CodeAsset, path, code);
    for (const char* effect : {"fx_shuye", "fx_kanshuwuqi", "fx_shengjili", "fx_shengjisu", "fx_huanren",
                               "fx_churen", "fx_weiqi", "fx_jinbione", "fx_jinbitwo", "fx_bossshuqilang"})
        c.Add(AssetKind::Effect, AssetUtility::GetEffectAsset(effect), code);
    c.Add(AssetKind::Wood, AssetUtility::GetWoodAsset("TY_muCai01_01_01"), "code (craft truck)");
    c.Add(AssetKind::Sprite, Sprite("ThemeSprites", "game_map_coming"), "code (map)");
    c.Add(AssetKind::Config, DefaultConfig::AssetPath, code);
}

// A table whose getter returns null adds nothing, and the others are still read. Each reference
// carries its row and field, so a missing asset can be traced to the cell that names it.
void CollectTables(Collector& c) {
    if (auto* forms = DataManager::DRUIFormDic())
        for (auto& [id, row] : *forms)
            c.Add(AssetKind::UIForm, AssetUtility::GetUIFormAsset(row.asset_name),
                  Collector::Row("UIForm", id, "asset_name"));
    if (auto* guides = DataManager::DRGuideFormDic())
        for (auto& [id, row] : *guides)
            c.Add(AssetKind::Guide, AssetUtility::GetGuideFormAsset(row.asset_name),
                  Collector::Row("GuideForm", id, "asset_name"));
    if (auto* entities = DataManager::DREntityDic()) {
        // An Entity row whose id is also in the Effect table is an effect; the rest are taken as
        // character skins, whose path comes from a different helper. Without an Effect table every
        // row counts as a character.
        auto* effects = DataManager::DREffectDic();
        for (auto& [id, row] : *entities) {
            bool isEffect = effects && effects->Contains(id);
            c.Add(isEffect ? AssetKind::Effect : AssetKind::Character,
                  isEffect ? AssetUtility::GetEffectAsset(row.asset_name)
                           : AssetUtility::GetFellerSkinAsset(row.asset_name),
                  Collector::Row("Entity", id, "asset_name"));
        }
    }
    if (auto* trees = DataManager::DRTreeDic())
        for (auto& [id, row] : *trees)
            c.Add(AssetKind::Wood, AssetUtility::GetWoodAsset(row.wood_asset_name),
                  Collector::Row("Tree", id, "wood_asset_name"));
    if (auto* bosses = DataManager::DRBossTreeDic())
        for (auto& [id, row] : *bosses)
            c.Add(AssetKind::BossEffect, AssetUtility::GetBossEffectAsset(row.effect_asset_name),
                  Collector::Row("BossTree", id, "effect_asset_name"));
    if (auto* fellers = DataManager::DRFellerDic())
        for (auto& [id, row] : *fellers)
            // Only character levels have an icon; the squad row's sprite is never drawn.
            if (id != Constant::Chatacter::SquadSkinId)
                c.Add(AssetKind::Sprite, Sprite("CharacterSprites", row.sprite_name),
                      Collector::Row("Feller", id, "sprite_name"));
    if (auto* themes = DataManager::DrThemeDataList())
        for (auto& row : *themes) {
            c.Add(AssetKind::Truck, AssetUtility::GetTruckAsset(row.truck_asset_name),
                  Collector::Row("ThemeData", row.id, "truck_asset_name"));
            c.Add(AssetKind::MapPart, AssetUtility::GetMapPartAsset(row.map_part_img_name),
                  Collector::Row("ThemeData", row.id, "map_part_img_name"));
            c.Add(AssetKind::Sprite, Sprite("ThemeSprites", row.sprite_name),
                  Collector::Row("ThemeData", row.id, "sprite_name"));
            c.Add(AssetKind::Sprite, Sprite("ThemeSprites", row.circle_sprite_name),
                  Collector::Row("ThemeData", row.id, "circle_sprite_name"));
        }
    if (auto* music = DataManager::DRMusicDic())
        for (auto& [id, row] : *music)
            c.Add(AssetKind::Sound, AssetUtility::GetSoundAsset(row.asset_name),
                  Collector::Row("Music", id, "asset_name"));
    if (auto* sounds = DataManager::DRSoundDic())
        for (auto& [id, row] : *sounds)
            c.Add(AssetKind::Sound, AssetUtility::GetSoundAsset(row.asset_name),
                  Collector::Row("Sound", id, "asset_name"));
    if (auto* sounds = DataManager::DRUISoundDic())
        for (auto& [id, row] : *sounds)
            c.Add(AssetKind::Sound, AssetUtility::GetSoundAsset(row.asset_name),
                  Collector::Row("UISound", id, "asset_name"));
    if (auto* areas = DataManager::DRAreaDataList())
        for (auto& row : *areas)
            c.Add(AssetKind::Area, AssetUtility::GetCraftAreaAsset(row.asset_name),
                  Collector::Row("AreaData", row.id, "asset_name"));
    if (auto* tasks = DataManager::DrCraftTaskDataDic())
        for (auto& [id, row] : *tasks)
            c.Add(AssetKind::Sprite, Sprite("CraftBuildSprites", row.sprite_name),
                  Collector::Row("CraftTaskData", id, "sprite_name"));
}

void CollectLevels(Collector& c, const ContentContext& context) {
    const auto* rows = DataManager::DRLevelDataList();
    if (!rows)
        return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        c.Add(AssetKind::LevelData, AssetUtility::GetLevelDataAsset(row),
              Collector::Row("LevelData", row.id, "level_config_name"));
        c.Add(AssetKind::PathfindingGraph, AssetUtility::GetPathFindingGraphAsset(row.path_asset),
              Collector::Row("LevelData", row.id, "path_asset"));
        // Parsed levels are matched to table rows by index, so both must be in the same order. A
        // row with no parsed level still has its level data and graph listed above; only the names
        // inside the level are left out.
        if (i >= context.levels.size() || !context.levels[i])
            continue;
        const auto& level = *context.levels[i];
        const std::string asset = AssetUtility::GetLevelDataAsset(row);
        // Levels can share a tree; the first level to name it stays as the referrer.
        for (auto& name : level.normalTreePrefabNames)
            c.Add(AssetKind::Tree, AssetUtility::GetTreeAsset(name), asset + " normalTreePrefabNames");
        // The boss name is read only for boss levels, so whatever another level holds there is
        // ignored.
        if (level.bossLevel)
            c.Add(AssetKind::Boss, AssetUtility::GetBossAsset(level.bossTreePrefabName),
                  asset + " bossTreePrefabName");
        for (auto& env : level.enviromentSpawnDatas)
            c.Add(AssetKind::Enviroment, AssetUtility::GetEnviromentAsset(env.name),
                  asset + " enviromentSpawnDatas");
    }
    // This tree is named by the config and not by a level row, so it is added once, after the
    // loop.
    if (context.defaultConfig)
        c.Add(AssetKind::Tree, AssetUtility::GetTreeAsset(context.defaultConfig->VideoTreeAssetName),
              "Config/DefaultConfig VideoTreeAssetName");
}

} // namespace

std::vector<ReferencedAsset> ReferencedAssets::Collect(const ContentContext& context) {
    Collector collector;
    CollectCodeAssets(collector);
    CollectTables(collector);
    CollectLevels(collector, context);
    return collector.Take();
}

std::shared_ptr<const Prefab> ReferencedAssets::LoadTemplate(const ContentContext& context,
                                                             const ReferencedAsset& asset,
                                                             ContentReport& report) {
    // Checking existence first keeps two failures apart: a missing file is reported against the
    // place that names it, a file that doesn't load against the asset's own path. Both return null
    // with the reason already in the report, so callers need only skip the asset.
    if (!context.resources.Exists(asset.path, ".json")) {
        report.Add(asset.referencedBy, "", "",
                   "asset '" + asset.path + "' (" + std::string(AssetKindName(asset.kind)) +
                       ") does not exist");
        return nullptr;
    }
    auto prefab = context.resources.LoadPrefab(asset.path, true);
    if (!prefab)
        report.Add(asset.path, "", "", "template does not parse");
    return prefab;
}

} // namespace tc::game
