#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/framework/Resources.h"
#include "engine/nav/NavComponents.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/devtools/ContentCheck.h"
#include "game/entry/GameBootstrap.h"

#include <nlohmann/json.hpp>

// Every key of every prefab (a file outside "Models/" whose root has components or children) is
// one that its object or component reads: a misspelt or outdated key would be ignored in play.
namespace {

using namespace tc;
using namespace tc::game;

bool IsPrefab(const std::string& path, const Prefab& prefab) {
    if (path.starts_with("Models/"))
        return false;
    const nlohmann::json& root = prefab.Root();
    return root.is_object() && (root.contains("components") || root.contains("children"));
}

class PrefabKeys : public ContentCheck {
public:
    std::string_view Name() const override { return "PrefabKeys"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        Clock clock;
        Random random;
        RoutineRunner routines(clock);
        // The components load into a scene of their own that is never stepped; it only holds
        // what they build.
        Scene scene(clock, random, routines);
        ModelLibrary models(context.resources);
        scene.SetService<ModelLibrary>(&models);
        ComponentRegistry& registry = scene.Registry();
        UISystem::RegisterComponents(registry);
        AnimationLibrary::RegisterComponents(registry);
        RenderModule::RegisterComponents(registry);
        RegisterParticleComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterNavComponents(registry);
        GameBootstrap::RegisterComponents(registry);
        for (const std::string& path : context.resources.List("", ".json")) {
            auto prefab = context.resources.LoadPrefab(path, true);
            if (!prefab || !IsPrefab(path, *prefab))
                continue;
            std::vector<Scene::UnknownKey> unknown;
            scene.BuildAsleep(*prefab, unknown);
            for (const Scene::UnknownKey& u : unknown)
                report.Add(path, u.component.empty() ? u.object : u.object + " (" + u.component + ")", u.key,
                           u.closest.empty() ? "unknown key"
                                             : "unknown key; did you mean '" + u.closest + "'?");
        }
    }
};

} // namespace

TC_CONTENT_CHECK(PrefabKeys, PrefabKeys)
