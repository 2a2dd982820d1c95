#include "engine/anim/AnimationLibrary.h"
#include "engine/framework/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILayoutValidator.h"
#include "engine/ui/UISystem.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/ReferencedAssets.h"
#include "game/entry/GameBootstrap.h"
#include "game/ui/UIFormTypes.h"

// Every UI asset that exists: layouts under "UI/" (component types, sprite references, bound
// elements, scroll view and slider parts, clips) and sprite collections under "UI/Sprites/";
// plus every sprite the tables name in a collection that has been authored.
namespace {

class UILayouts : public tc::game::ContentCheck {
public:
    std::string_view Name() const override { return "UILayouts"; }
    void Run(const tc::game::ContentContext& context, tc::game::ContentReport& report) const override {
        tc::ComponentRegistry registry;
        tc::UISystem::RegisterComponents(registry);
        tc::AnimationLibrary::RegisterComponents(registry);
        tc::game::GameBootstrap::RegisterComponents(registry);
        tc::game::RegisterUIFormTypes(registry);
        tc::UILayoutValidator validator(context.resources, registry);
        std::vector<tc::UILayoutValidator::Problem> problems;
        for (const std::string& path : context.resources.List("UI", ".json")) {
            if (path.starts_with("UI/Sprites/"))
                validator.CheckCollection(path, problems);
            else if (!path.starts_with("UI/Animations/"))
                validator.CheckLayout(path, problems);
        }
        for (const auto& p : problems)
            report.Add(p.asset, p.where, "", p.message);

        for (const auto& asset : tc::game::ReferencedAssets::Collect(context)) {
            if (asset.kind != tc::game::AssetKind::Sprite)
                continue;
            auto colon = asset.path.find(':');
            if (colon == std::string::npos)
                continue;
            std::string collection = asset.path.substr(0, colon), name = asset.path.substr(colon + 1);
            // The tables name a collection by its name; it lives under "UI/Sprites/".
            if (!validator.HasCollection(collection))
                collection = "UI/Sprites/" + collection;
            if (validator.HasCollection(collection) && !validator.HasSprite(collection, name))
                report.Add(collection, name, "", "sprite is missing (named by " + asset.referencedBy + ")");
        }
    }
};

} // namespace

TC_CONTENT_CHECK(UILayouts, UILayouts)
