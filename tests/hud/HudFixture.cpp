/*
 * Backs the HUD tests with a level flow that really spends gold, inside a headless world that
 * holds the player data and the forms. A purchase goes through LevelUp, which pays from the
 * player, stores the next price and fires a level event on the shared bus; the forms react to it
 * at a later Step. The player is built before the flow, which keeps a reference to it, and the
 * flow is registered as the scene's service before a form is opened.
 */
#include "HudFixture.h"

#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"

using namespace tc;
using namespace tc::game;

BigInteger TestLevelFlow::PriceAt(int type, int level) const {
    // An unknown type or a level outside the list gives -1. With {50, 80}, level 1 costs 80 and
    // level 2 gives -1, which the button shows as MAX.
    auto it = priceLists.find(type);
    if (it == priceLists.end() || level < 0 || level >= static_cast<int>(it->second.size()))
        return BigInteger(-1);
    return BigInteger(static_cast<std::int64_t>(it->second[static_cast<std::size_t>(level)]));
}

void TestLevelFlow::LevelUp(LevelUpType type) {
    // Counted before the checks, so refused calls are included.
    ++calls["LevelUp"];
    int t = static_cast<int>(type);
    int level = type == LevelUpType::Speed   ? m_Player.SpeedLevel()
                : type == LevelUpType::Count ? m_Player.CountLevel()
                                             : m_Player.CapacityLevel();
    const BigInteger price = costs[t];
    // The negative price is tested first: gold is never below -1, so without this test a MAX
    // upgrade would go through and add 1 gold.
    if (price < BigInteger(0) || m_Player.Gold() < price)
        return;
    m_Player.AddGold(-price);
    // The next price is stored before the event is fired, so a handler asking CurrentCost gets the
    // price that belongs to the new level.
    costs[t] = PriceAt(t, level + 1);
    switch (type) {
    case LevelUpType::Speed:
        m_Player.SetSpeedLevel(level + 1);
        m_Events.Fire(this, SpeedLevelChangedEventArgs::Create(level + 1));
        break;
    case LevelUpType::Count:
        m_Player.SetCountLevel(level + 1);
        m_Events.Fire(this, CountLevelChangedEventArgs::Create(level + 1));
        break;
    case LevelUpType::Capacity:
        m_Player.SetCapacityLevel(level + 1);
        m_Events.Fire(this, CapacityLevelChangedEventArgs::Create(level + 1));
        break;
    }
}

void HudFixture::SetUp() {
    SetUpFormWorld();
    // A fatal failure in the base only leaves that function, so it has to be asked for here.
    if (HasFatalFailure())
        return;
    statics.Add<EffectComponent>(*entry);
    statics.Add<HintComponent>(*entry);
    statics.Add<CollectEffectComponent>(*entry);

    player = std::make_unique<PlayerData>(context.Prefs(), context.events, false);
    player->Init();
    flow = std::make_unique<TestLevelFlow>(*player, context.events);
    flow->level.id = 1001;
    flow->level.diamond_reward = 5;
    // The scene gets a plain pointer; the fixture keeps ownership and takes the service back in
    // TearDown.
    context.scene.SetService<HudLevelFlow>(flow.get());
    Step();
}

void HudFixture::TearDown() {
    // The objects go first, while the flow they may call is still registered.
    context.scene.DestroyAll();
    context.scene.SetService<HudLevelFlow>(nullptr);
    TearDownFormWorld();
}

void HudFixture::ClickOn(SceneObject* object) {
    Click(object);
}

MainMenuForm* HudFixture::OpenMainMenu() {
    UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm);
    return MainMenu();
}

GameFinishForm* HudFixture::OpenFinishForm() {
    UIExtension::OpenUIForm(forms, UIFormId::GameFinishForm);
    return FinishForm();
}

MainMenuForm* HudFixture::MainMenu() {
    // Null when the form is not open.
    return dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(forms, UIFormId::MainMenuForm));
}

GameFinishForm* HudFixture::FinishForm() {
    return dynamic_cast<GameFinishForm*>(UIExtension::GetUIForm(forms, UIFormId::GameFinishForm));
}

void HudFixture::FireLevelEvents() {
    context.events.Fire(flow.get(), SpeedLevelChangedEventArgs::Create(player->SpeedLevel()));
    context.events.Fire(flow.get(), CountLevelChangedEventArgs::Create(player->CountLevel()));
    context.events.Fire(flow.get(), CapacityLevelChangedEventArgs::Create(player->CapacityLevel()));
}
