#include "game/devtools/AssetExistenceCheck.h"

// The asset kinds that exist today: level layouts and the configuration. Prefabs, sprites,
// forms and navigation graphs get their own check file when they are authored.
namespace {

class ShippedAssetsExist : public tc::game::ContentCheck {
public:
    std::string_view Name() const override { return "ShippedAssetsExist"; }
    void Run(const tc::game::ContentContext& context, tc::game::ContentReport& report) const override {
        tc::game::AssetExistenceCheck("LevelData", tc::game::AssetKind::LevelData, {".json"})
            .Run(context, report);
        tc::game::AssetExistenceCheck("Config", tc::game::AssetKind::Config, {".json"}).Run(context, report);
    }
};

} // namespace

TC_CONTENT_CHECK(ShippedAssetsExist, ShippedAssetsExist)
