#pragma once

#include <glm/glm.hpp>

namespace tc {
class ComponentRegistry;
class EngineContext;
} // namespace tc

namespace tc::game {

class GameManager;

// Puts the game into an engine context: its prefab component types, its two scenes (the
// launcher with the loading bar and the bridge object, and "Main" with the entry object) and the
// subsystems stepped in the frame's stages.
class GameBootstrap {
public:
    // Where the craft camera stands and how wide it sees: the craft scenes sit 11 m ahead of it.
    static constexpr glm::vec3 CraftCameraPosition{0.f, -200.f, 0.f};
    static constexpr float CraftCameraFieldOfView = 60.f;

    static void RegisterComponents(ComponentRegistry& registry);
    static void Install(EngineContext& context);
    // Loads the launcher scene; the game runs from there.
    static void Launch(EngineContext& context);

    static void BuildLauncherScene(EngineContext& context);
    static void BuildMainScene(EngineContext& context);
    // The level's fixed objects: trees, crowd, camera rig and lights, wired to the controller.
    static void BuildLevelObjects(EngineContext& context, GameManager& game);
};

} // namespace tc::game
