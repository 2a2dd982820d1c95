#pragma once

#include "game/devtools/ContentContext.h"
#include "game/devtools/ContentReport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {
class Prefab;
}

namespace tc::game {

// The kinds of asset the tables, the level assets and the code refer to.
enum class AssetKind {
    UIForm,
    Guide,
    Character,
    Effect,
    BossEffect,
    Tree,
    Boss,
    Wood,
    Truck,
    Enviroment,
    Area,
    MapPart,
    Sound,
    PathfindingGraph,
    LevelData,
    Config,
    // A sprite inside a sprite collection: path is "<Collection>:<sprite name>".
    Sprite,
    // Fixed resource paths the code loads by name ("Feller", "GoldenCoin", "UI/CraftBuildItem").
    CodeAsset,
};

std::string_view AssetKindName(AssetKind kind);

// One referenced asset: its resource path and who names it ("Tree row 101 field wood_asset_name").
struct ReferencedAsset {
    AssetKind kind;
    std::string path;
    std::string referencedBy;
};

// The one list of every asset path the content refers to, so the issues that author assets make
// exactly these. Deduplicated by path (the first reference is kept), in kind order then path order.
class ReferencedAssets {
public:
    static std::vector<ReferencedAsset> Collect(const ContentContext& context);
    // The asset's template, or nullptr once the report says it does not exist (against whoever
    // names it) or does not parse.
    static std::shared_ptr<const Prefab> LoadTemplate(const ContentContext& context,
                                                      const ReferencedAsset& asset, ContentReport& report);
};

} // namespace tc::game
