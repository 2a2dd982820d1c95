#include "game/entry/GameBootstrap.h"

#include "engine/app/BaseComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/app/FsmComponent.h"
#include "engine/audio/SoundComponent.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "game/entry/FakeLoading.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GpuInstancingMaterialsManager.h"
#include "game/entry/Loading.h"
#include "game/entry/ProcedureGame.h"
#include "game/entry/ProcedureGameInit.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/level/GameManager.h"
#include "game/platform/Platform.h"
#include "game/workers/SkinComponent.h"

namespace tc::game {

void GameBootstrap::RegisterComponents(ComponentRegistry& registry) {
    registry.Register<Loading>("Loading");
    registry.Register<FakeLoading>("FakeLoading");
    registry.Register<GpuInstancingMaterialsManager>("GpuInstancingMaterialsManager");
}

void GameBootstrap::Install(EngineContext& context) {
    RegisterComponents(context.scene.Registry());
    SoundExtension::SetPreferenceStore(&context.Prefs());
    context.scenes.Register("Launcher", [&context](Scene&) { BuildLauncherScene(context); });
    context.scenes.Register("Main", [&context](Scene&) { BuildMainScene(context); });
}

void GameBootstrap::Launch(EngineContext& context) {
    context.scenes.LoadScene("Launcher");
}

void GameBootstrap::BuildLauncherScene(EngineContext& context) {
    auto& scene = context.scene;
    // The bridge must exist before the loading bar hides the splash; it outlives the launcher.
    if (!Platform::Instance()) {
        SceneObject* platform = scene.CreateObject("Platform");
        platform->SetPersistent(true);
        platform->AddComponent<Platform>();
    }
    if (auto prefab = context.resources.LoadPrefab("Loading"))
        scene.Instantiate(*prefab);
    else
        scene.CreateObject("Loading")->AddComponent<Loading>();
}

void GameBootstrap::BuildMainScene(EngineContext& context) {
    auto& scene = context.scene;
    SceneObject* entry = scene.CreateObject("GameEntry");
    // Framework components first, in the order the entry object fetches them.
    entry->AddComponent<BaseComponent>();
    entry->AddComponent<EventComponent>();
    auto* fsm = entry->AddComponent<FsmComponent>();
    entry->AddComponent<ObjectPoolComponent>();
    auto* sound = entry->AddComponent<SoundComponent>();
    sound->SetBackend(&context.SoundDevice());
    sound->AddGroup("Music", 1);
    sound->AddGroup("Sound", 16);
    sound->AddGroup("UISound", 4);
    entry->AddComponent<GameEntry>();

    SceneObject* customs = scene.CreateObject("Customs", &entry->GetTransform());
    customs->AddComponent<GameManager>();
    customs->AddComponent<SkinComponent>();
    customs->AddComponent<EffectComponent>();
    customs->AddComponent<HintComponent>();
    customs->AddComponent<GuideComponent>();
    customs->AddComponent<CollectEffectComponent>();

    fsm->SetEntrance([&context](ProcedureManager& procedures) {
        procedures.Add<ProcedureLaunch>(context);
        procedures.Add<ProcedureGameInit>(context);
        procedures.Add<ProcedureGame>(context);
        procedures.Start<ProcedureLaunch>();
    });
}

} // namespace tc::game
