/*
 * Builds the engine subsystems for one game inside a given context and takes them down again in
 * reverse order. Components find the physics world through the scene's service table, and a hook
 * held here steps it in the fixed-update stage. On teardown the scene's objects go first, while
 * the subsystems they let go of still exist.
 */
#include "game/entry/GameServices.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineContext.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWorld.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIInstall.h"

namespace tc::game {

GameServices::GameServices(EngineContext& context, Options options) : m_Context(context) {
    auto& registry = context.scene.Registry();
    m_Render = std::make_unique<RenderModule>(context);
    m_Animation = AnimationLibrary::Install(context);
    RegisterParticleComponents(registry);

    m_Physics = std::make_unique<PhysicsWorld>(&context.clock);
    // Every level is played on flat ground at y = 0.
    m_Physics->SetGround(true, 0.f);
    // The scene gets a raw pointer while m_Physics keeps ownership, so the destructor sets the
    // service back to null before it frees the world.
    context.scene.SetService<PhysicsWorld>(m_Physics.get());
    RegisterPhysicsComponents(registry);
    // The callback captures this and uses both m_Physics and m_Context, so the hook must not
    // outlast either of them.
    m_PhysicsHook = context.AddStageHook(FrameStage::FixedUpdate,
                                         [this] { m_Physics->Step(m_Context.clock.DeltaTime()); });

    m_Nav = std::make_unique<NavWorld>();
    m_Nav->Install(context);
    RegisterNavComponents(registry);

    m_Tweens = TweenManager::Install(context);

    UISystem::Options ui;
    ui.paintPixels = options.paintUI;
    m_UI = InstallUI(context, ui);
}

GameServices::~GameServices() {
    // Components let go of their bodies, agents and tweens in OnDestroy.
    m_Context.routines.StopEverything();
    m_Context.scene.DestroyAll();
    // Released before the world, because a step after m_Physics.reset() would go through a null
    // pointer.
    m_PhysicsHook.Reset();
    m_UI.reset();
    m_Tweens.reset();
    m_Nav.reset();
    m_Context.scene.SetService<PhysicsWorld>(nullptr);
    m_Physics.reset();
    m_Animation.reset();
    m_Render.reset();
}

} // namespace tc::game
