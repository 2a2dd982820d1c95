/*
 * Fills a set of static pointers with components looked up in the framework registry, so the rest
 * of the game can reach them without a scene. On start the loading cover goes up first, then the
 * engine's components are fetched, then the game's, and a pointer still null after that is logged.
 * The pointers are borrowed, not owned, and go back to null when the entry object is destroyed.
 */
#include "game/entry/GameEntry.h"

#include "engine/app/BaseComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/app/FsmComponent.h"
#include "engine/audio/SoundComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/scene/Prefab.h"
#include "game/entry/FakeLoading.h"
#include "game/entry/GameUIComponent.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/level/GameManager.h"
#include "game/workers/SkinComponent.h"

namespace tc::game {

// Null before Start has run and again after Clear, so code that can run outside that span has to
// test a pointer before using it. A new entry also needs its lookup, its row in
// ReportMissingComponents and its reset in Clear.
BaseComponent* GameEntry::Base = nullptr;
EventComponent* GameEntry::Event = nullptr;
FsmComponent* GameEntry::FSM = nullptr;
ObjectPoolComponent* GameEntry::ObjectPool = nullptr;
SoundComponent* GameEntry::Sound = nullptr;
UIComponent* GameEntry::UI = nullptr;
GameManager* GameEntry::Game = nullptr;
SkinComponent* GameEntry::Skin = nullptr;
EffectComponent* GameEntry::Effect = nullptr;
HintComponent* GameEntry::Hint = nullptr;
GuideComponent* GameEntry::Guide = nullptr;
CollectEffectComponent* GameEntry::CollecEffect = nullptr;

void GameEntry::Start() {
    auto& context = *GetScene().Service<EngineContext>();
    // If the prefab can't be loaded, only the cover is lost: the lookups below run either way.
    if (auto prefab = context.resources.LoadPrefab("FakeLoading")) {
        SceneObject* copy = GetScene().Instantiate(*prefab);
        if (auto* fake = copy->GetComponent<FakeLoading>())
            fake->Show();
        else
            Log::Error("The asset 'FakeLoading' has no FakeLoading component.");
    }
    InitBuildinComponents();
    InitCustomComponents();
    // Has to come after both lookups; before them it would report all twelve pointers as missing.
    ReportMissingComponents();
}

void GameEntry::ReportMissingComponents() {
    // The rest of the game trusts these once start-up is done, so a gap is said here, once.
    const std::pair<const void*, const char*> components[] = {
        {Base, "Base"},     {Event, "Event"}, {FSM, "FSM"},     {ObjectPool, "ObjectPool"},
        {Sound, "Sound"},   {UI, "UI"},       {Game, "Game"},   {Skin, "Skin"},
        {Effect, "Effect"}, {Hint, "Hint"},   {Guide, "Guide"}, {CollecEffect, "CollecEffect"}};
    // A gap is logged and start-up carries on, so the pointer stays null for whoever reads it
    // later.
    for (const auto& [component, name] : components)
        if (!component)
            Log::Error("Wiring: GameEntry has no {} component.", name);
}

void GameEntry::OnDestroy() {
    Clear();
}

void GameEntry::InitBuildinComponents() {
    auto& registry = GetScene().Service<EngineContext>()->framework;
    Base = registry.Get<BaseComponent>();
    Event = registry.Get<EventComponent>();
    FSM = registry.Get<FsmComponent>();
    ObjectPool = registry.Get<ObjectPoolComponent>();
    Sound = registry.Get<SoundComponent>();
    // Goes through a function because the UI component's header may be absent from the build; the
    // result is then null and is reported like any other gap.
    UI = LookUpUIComponent(registry);
}

void GameEntry::InitCustomComponents() {
    auto& registry = GetScene().Service<EngineContext>()->framework;
    Game = registry.Get<GameManager>();
    Skin = registry.Get<SkinComponent>();
    Effect = registry.Get<EffectComponent>();
    Hint = registry.Get<HintComponent>();
    Guide = registry.Get<GuideComponent>();
    CollecEffect = registry.Get<CollectEffectComponent>();
}

// Only drops the references; the components themselves are left alone.
void GameEntry::Clear() {
    Base = nullptr;
    Event = nullptr;
    FSM = nullptr;
    ObjectPool = nullptr;
    Sound = nullptr;
    UI = nullptr;
    Game = nullptr;
    Skin = nullptr;
    Effect = nullptr;
    Hint = nullptr;
    Guide = nullptr;
    CollecEffect = nullptr;
}

} // namespace tc::game
