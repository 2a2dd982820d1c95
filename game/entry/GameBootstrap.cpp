/*
 * Connects the game to the engine and assembles its two scenes in code. Install registers the
 * component types and a builder for each scene, and must run before Launch, which loads the
 * launcher by its registered name. The main scene's builder creates the entry object, the game's
 * own systems and the level objects, then gives the state machine a callback that starts
 * ProcedureLaunch. The scene and procedure callbacks hold the context by reference, so it has to
 * outlive them.
 */
#include "game/entry/GameBootstrap.h"

#include "engine/app/BaseComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/app/FsmComponent.h"
#include "engine/audio/SoundComponent.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UIComponent.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraView.h"
#include "game/camera/PerlinCameraShake.h"
#include "game/craft/CraftComponents.h"
#include "game/craft/CraftManager.h"
#include "game/entry/FakeLoading.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GpuInstancingMaterialsManager.h"
#include "game/entry/Loading.h"
#include "game/entry/ProcedureGame.h"
#include "game/entry/ProcedureGameInit.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/DeliveryGoldPopup.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SaveNotice.h"
#include "game/forest/ForestComponents.h"
#include "game/forest/TreeManager.h"
#include "game/level/GameManager.h"
#include "game/platform/Platform.h"
#include "game/save/SaveBackupTimer.h"
#include "game/trucks/TruckComponents.h"
#include "game/ui/UIFormTypes.h"
#include "game/ui/UIGroups.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/WorkerComponents.h"

namespace tc::game {

// The strings are the names these component types are registered under, so renaming one also
// affects whatever looks it up by that name.
void GameBootstrap::RegisterComponents(ComponentRegistry& registry) {
    registry.Register<Loading>("Loading");
    registry.Register<FakeLoading>("FakeLoading");
    registry.Register<GpuInstancingMaterialsManager>("GpuInstancingMaterialsManager");
    RegisterForestComponents(registry);
    RegisterTruckComponents(registry);
    RegisterCraftComponents(registry);
    RegisterWorkerComponents(registry);
    RegisterUIFormTypes(registry);
}

void GameBootstrap::Install(EngineContext& context) {
    // Types are registered before any scene can be built, because the launcher scene may be
    // instantiated from a prefab.
    RegisterComponents(context.scene.Registry());
    Platform::SetScene(&context.scene);
    // The Scene argument is ignored; the builders work on context.scene, the same scene Platform
    // was given above.
    context.scenes.Register("Launcher", [&context](Scene&) { BuildLauncherScene(context); });
    context.scenes.Register("Main", [&context](Scene&) { BuildMainScene(context); });
}

void GameBootstrap::Launch(EngineContext& context) {
    context.scenes.LoadScene("Launcher");
}

void GameBootstrap::BuildLauncherScene(EngineContext& context) {
    // If the launcher scene is built again, the existing bridge is kept and no second one is made.
    auto& scene = context.scene;
    // The bridge must exist before the loading bar hides the splash; it outlives the launcher.
    if (!Platform::Instance()) {
        SceneObject* platform = scene.CreateObject("Platform");
        // Persistent objects survive a scene change, which lets the bridge carry over into the
        // main scene.
        platform->SetPersistent(true);
        platform->AddComponent<Platform>();
    }
    // If the prefab cannot be loaded, a bare object with a Loading component takes its place, so
    // the launcher still has its loading step.
    if (auto prefab = context.resources.LoadPrefab("Loading"))
        scene.Instantiate(*prefab);
    else
        scene.CreateObject("Loading")->AddComponent<Loading>();
}

// Creates the level's managers, cameras and lights and hands them to the game in one call at the
// end. The game must already exist, because the trees and the camera follow are given a pointer to
// it.
void GameBootstrap::BuildLevelObjects(EngineContext& context, GameManager& game) {
    auto& scene = context.scene;
    SceneObject* level = scene.CreateObject("Level");
    auto* trees = level->AddComponent<TreeManager>();
    trees->SetLevel(&game);
    // Parented to the level object, so the crowd moves and is destroyed with it.
    auto* crowd =
        scene.CreateObject("FellerCrowdManager", &level->GetTransform())->AddComponent<FellerCrowdManager>();
    crowd->treeManager = trees;

    // The camera looks down at the strip from above and behind; the level places it per area.
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    // The tag marks this camera as the main one for lookups by tag; the craft camera gets none.
    cameraObject->SetTag("MainCamera");
    // Where the first level's camera sits, so the follow measures its drag scale from a real view.
    cameraObject->GetTransform().SetPosition({2.2f, 21.f, -9.2f});
    cameraObject->GetTransform().SetEulerAngles({CameraView::PitchDegrees, 0.f, 0.f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(CameraView::FieldOfView);
    camera->SetFarClipPlane(200.f);
    camera->SetBackgroundColor({0.55f, 0.78f, 0.95f, 1.f});
    // The level's camera leaves the craft scenes to the craft camera.
    camera->SetCullingMask(Camera::kAllLayers & ~(1u << CraftManager::CraftLayer));
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->SetLevel(&game);
    auto* shake = cameraObject->AddComponent<PerlinCameraShake>();

    SceneObject* sun = scene.CreateObject("Directional Light");
    sun->GetTransform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* mainLight = sun->AddComponent<Light>();
    // Same mask as the level camera, so the sun does not add to the craft light on the craft
    // layer.
    mainLight->SetCullingMask(Camera::kAllLayers & ~(1u << CraftManager::CraftLayer));

    // The craft screen's camera stands far below the level and looks along +z at the area scenes,
    // over the level's picture, drawing only their layer; it and its light are on only while the
    // craft screen shows.
    SceneObject* craftCameraObject = scene.CreateObject("Craft Camera");
    craftCameraObject->GetTransform().SetPosition(CraftCameraPosition);
    auto* craftCamera = craftCameraObject->AddComponent<Camera>();
    craftCamera->SetFieldOfView(CraftCameraFieldOfView);
    // The higher depth makes this camera draw after the level's camera, which keeps the default
    // depth.
    craftCamera->SetDepth(1.f);
    craftCamera->SetFarClipPlane(60.f);
    // The exact opposite of the level camera's mask: an object on another layer does not appear on
    // the craft screen.
    craftCamera->SetCullingMask(1u << CraftManager::CraftLayer);
    craftCamera->SetBackgroundColor({0.62f, 0.84f, 0.96f, 1.f});
    SceneObject* craftLightObject = scene.CreateObject("Craft Light");
    craftLightObject->GetTransform().SetEulerAngles({48.f, -35.f, 0.f});
    auto* craftLight = craftLightObject->AddComponent<Light>();
    craftLight->SetCullingMask(1u << CraftManager::CraftLayer);
    craftLight->SetAmbientColor({0.5f, 0.52f, 0.58f});

    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new entry has to go in at its matching place.
    game.SetSceneObjects({.treeManager = trees,
                          .crowdManager = crowd,
                          .cameraFollow = follow,
                          .cameraShake = shake,
                          .mainCamera = camera,
                          .mainLight = mainLight,
                          .craftCamera = craftCamera,
                          .craftLight = craftLight});
}

// Builds from the framework down to the game: engine components, then GameEntry, then the custom
// systems, then the level, and last the procedures that run on all of them.
void GameBootstrap::BuildMainScene(EngineContext& context) {
    auto& scene = context.scene;
    SceneObject* entry = scene.CreateObject("GameEntry");
    // Framework components first, in the order the entry object fetches them.
    entry->AddComponent<BaseComponent>();
    entry->AddComponent<EventComponent>();
    auto* fsm = entry->AddComponent<FsmComponent>();
    entry->AddComponent<ObjectPoolComponent>();
    auto* sound = entry->AddComponent<SoundComponent>();
    // The backend is set before the groups are added. The numbers set the size of each group: one
    // for music, so tracks do not overlap, and more for effects.
    sound->SetBackend(&context.SoundDevice());
    sound->AddGroup("Music", 1);
    sound->AddGroup("Sound", 16);
    sound->AddGroup("UISound", 4);
    // The UI component is added and given its groups in one step, before GameEntry and the custom
    // systems exist.
    UIGroups::SetUp(*entry->AddComponent<UIComponent>());
    // Added after the framework components, since it fetches them from this same object.
    entry->AddComponent<GameEntry>();

    // A child of the entry object, so the game's own systems share its lifetime.
    SceneObject* customs = scene.CreateObject("Customs", &entry->GetTransform());
    auto* game = customs->AddComponent<GameManager>();
    customs->AddComponent<SkinComponent>();
    customs->AddComponent<EffectComponent>();
    customs->AddComponent<HintComponent>();
    customs->AddComponent<SaveNotice>();
    customs->AddComponent<SaveBackupTimer>();
    customs->AddComponent<GuideComponent>();
    customs->AddComponent<CollectEffectComponent>();
    customs->AddComponent<DeliveryGoldPopup>();

    // Has to come before the listener lookup below, because this call gives the game its main
    // camera.
    BuildLevelObjects(context, *game);
    // Sounds placed in the world are heard from the main camera.
    if (Camera* camera = game->GetMainCamera())
        sound->SetListener(&camera->GetObject());

    // All three procedures are added before the first one starts, so the later ones are already
    // registered when ProcedureLaunch runs.
    fsm->SetEntrance([&context](ProcedureManager& procedures) {
        procedures.Add<ProcedureLaunch>(context);
        procedures.Add<ProcedureGameInit>(context);
        procedures.Add<ProcedureGame>(context);
        procedures.Start<ProcedureLaunch>();
    });
}

} // namespace tc::game
