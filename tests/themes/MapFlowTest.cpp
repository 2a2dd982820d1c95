#include "tests/level/LevelTestWorld.h"

#include "engine/host/ScriptedHost.h"
#include "game/themes/ThemeManager.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MapForm.h"
#include "game/ui/MapThemeItem.h"
#include "game/ui/OfflineRewardForm.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UITreeDump.h"
#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// A press and a release a frame apart, as the mouse gives them.
void Click(LevelTestWorld& world, glm::vec2 at) {
    auto& context = world.Context();
    context.input.BeginFrame();
    context.input.PointerDown(at);
    context.RunFrame(1.0 / 60.0);
    context.input.BeginFrame();
    context.input.PointerUp(at);
    context.RunFrame(1.0 / 60.0);
}

template <class Form> Form* Open(UIFormId id) {
    return dynamic_cast<Form*>(UIExtension::GetUIForm(GameEntry::UI, id));
}

TEST(MapFlow, TheFirstThemesLastLevelOpensTheMapAndBuyingTheNextByClicksPaysOnceAndPlaysIt) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    PlayerData& player = world.Player();
    const DRThemeData& first = (*DataManager::DrThemeDataList())[0];
    player.SetCurrentThemeProgress(first.TotalLevelCount() - 1);
    player.SetCurrentThemeLevel(first.TotalLevelCount() - 1);
    player.SetGold(BigInteger(4000));

    GameFinishForm* finish = world.EndLevelUntilCollectable();
    ASSERT_NE(finish, nullptr);
    Click(world, finish->GetButtonReferencePos());
    MapForm* map = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] { return (map = Open<MapForm>(UIFormId::MapForm)) && map->IsBackButtonUsable(); }, 60 * 20));
    ThemeManager& themes = *world.Game().GetThemeManager();
    ASSERT_EQ(themes.ThemeDataArray()[1].currentState, ThemeState::Priced);
    EXPECT_EQ(map->ThemeItem(1)->ShownState(), ThemeState::Priced);
    EXPECT_EQ(map->ThemeItem(1)->PriceText(), "2.5k");
    EXPECT_TRUE(map->IsSelectClickGuideShown()) << "the first purchase is guided";
    EXPECT_TRUE(map->IsCloudShown());
    EXPECT_TRUE(MainMenuForm::Find(GameEntry::UI)->IsMarkerShown(MainMenuForm::TransMapMarker));

    const float cloudedHeight = map->ContentHeight();
    const BigInteger before = player.Gold();
    Click(world, map->ThemeButtonReferencePos(1));
    EXPECT_EQ(player.MaxUnlockedTheme(), 1);
    EXPECT_EQ(player.CurrentTheme(), 1);
    EXPECT_EQ(player.Gold(), before - BigInteger(2500));
    EXPECT_EQ(map->ThemeItem(1)->ShownState(), ThemeState::Selected);
    EXPECT_EQ(map->ThemeItem(0)->ShownState(), ThemeState::Unlocked);
    EXPECT_EQ(map->ThemeItem(0)->IncomeText(), "1/s");
    EXPECT_EQ(map->ThemeItem(2)->ShownState(), ThemeState::Locked);
    // The cloud lifts to the next hidden theme: the map grows.
    ASSERT_TRUE(
        world.RunUntil([&] { return !map->IsInputBlocked() && map->ContentHeight() > cloudedHeight; }, 120));
    EXPECT_TRUE(world.Context().Prefs().HasKey("FirstUnlockThemeGuide"));

    // The second guide step points at the bought theme; pressing it plays theme 2's first level.
    Click(world, map->ThemeButtonReferencePos(1));
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 2; }, 120));
    EXPECT_EQ(world.Game().GlobalLevelIndex(), (*DataManager::DrThemeDataList())[1].level_start_index);
    EXPECT_EQ(world.Stats().themesBought, 1);
    EXPECT_GE(player.Gold(), before - BigInteger(2500)) << "the price was paid once";
}

// The first-purchase guide holds back every other touch: with the gold short it would trap the
// player on the map, so it waits for a visit that can pay.
TEST(MapFlow, WithTheGoldShortTheMapShowsNoGuideAndItsBackButtonPlaysOn) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    PlayerData& player = world.Player();
    const DRThemeData& first = (*DataManager::DrThemeDataList())[0];
    player.SetCurrentThemeProgress(first.TotalLevelCount() - 1);
    player.SetCurrentThemeLevel(first.TotalLevelCount() - 1);

    GameFinishForm* finish = world.EndLevelUntilCollectable();
    ASSERT_NE(finish, nullptr);
    Click(world, finish->GetButtonReferencePos());
    MapForm* map = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] { return (map = Open<MapForm>(UIFormId::MapForm)) && map->IsBackButtonUsable(); }, 60 * 20));
    ASSERT_LT(player.Gold(), BigInteger((*DataManager::DrThemeDataList())[1].unlock_price));
    EXPECT_FALSE(map->IsSelectClickGuideShown());
    Click(world, map->ThemeButtonReferencePos(1));
    EXPECT_EQ(player.MaxUnlockedTheme(), 0) << "nothing bought with the gold short";
    Click(world, map->BackButtonReferencePos());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 2; }, 120));
    EXPECT_FALSE(world.Context().Prefs().HasKey("FirstUnlockThemeGuide"));

    // Back with the price in hand, the guide leads the first purchase after all.
    player.SetGold(BigInteger(4000));
    world.Game().ShowMapForm();
    ASSERT_TRUE(world.RunUntil(
        [&] { return (map = Open<MapForm>(UIFormId::MapForm)) && map->IsBackButtonUsable(); }, 60 * 20));
    EXPECT_TRUE(map->IsSelectClickGuideShown());
}

// The offline dialog over the running level: the video pays three times the offered amount.
TEST(MapFlow, TheOfflineRewardsVideoCollectPaysThreeTimes) {
    LogCapture log;
    auto host = std::make_unique<ScriptedHost>();
    host->videoReady = true;
    host->autoWatchVideos = true;
    ScriptedHost* scripted = host.get();
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>(), std::move(host));
    // Once the loading cover has gone, as a player away would come back to.
    ASSERT_TRUE(world.RunUntil(
        [&] { return !UITreeDump::Shows(GameEntry::UI->GetScene(), "FakeLoading/Title"); }, 1200));
    ThemeManager& themes = *world.Game().GetThemeManager();
    world.Game().GetThemeManager()->OnApplicationPauseListener(true);
    world.Context().wallClock.SetOffset(std::chrono::seconds(3600));
    themes.OnApplicationPauseListener(false);
    ASSERT_TRUE(themes.HasCachedOfflineReward());
    const BigInteger offered = themes.OfflineReward();
    EXPECT_EQ(offered, BigInteger(240)); // (1 x 3600 + 14) / 15
    OfflineRewardForm* form = nullptr;
    ASSERT_TRUE(
        world.RunUntil([&] { return (form = Open<OfflineRewardForm>(UIFormId::OfflineRewardForm)); }, 60));
    EXPECT_EQ(form->AmountText(), "240");
    ASSERT_TRUE(world.RunUntil([&] { return form->VideoButtonReferencePos().y > 0.f; }, 60));
    world.RunUntil([] { return false; }, 60); // the video button has grown in
    const BigInteger before = world.Player().Gold();
    Click(world, form->VideoButtonReferencePos());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().offlineRewards == 1; }, 60))
        << "videos shown: " << scripted->Count("internalShowVideoAds")
        << ", last call: " << scripted->calls.back().method << " video at "
        << form->VideoButtonReferencePos().x << "," << form->VideoButtonReferencePos().y;
    // Logs delivered once the crowd walks again may add a little; a single or double payment can't pass.
    const BigInteger gained = world.Player().Gold() - before;
    EXPECT_GE(gained, offered * BigInteger(3));
    EXPECT_LT(gained, offered * BigInteger(4));
    ASSERT_TRUE(world.RunUntil(
        [] { return !UIExtension::HasUIForm(GameEntry::UI, UIFormId::OfflineRewardForm); }, 60));
    EXPECT_FALSE(themes.HasCachedOfflineReward());
}

constexpr std::string_view kComingSoon = "Background/Scroll/Viewport/Content/Map/ComingSoon";
constexpr std::string_view kCloudLabel = "Background/Scroll/Viewport/Content/Map/MysteryCloud/Label";

// A sign of the map (the one for more themes, the cloud's "???"), on screen and clear of the top
// bar and of the title ribbon.
void ExpectClearOfTheTop(MapForm& map, std::string_view signPath) {
    Transform& root = map.GetObject().GetTransform();
    auto rectOf = [&](std::string_view path) {
        Transform* t = root.Find(path);
        RectTransform* rect = t ? RectTransform::Of(t->Object()) : nullptr;
        return rect && t->Object().ActiveInHierarchy() ? rect->WorldRect() : UIRect{};
    };
    const UIRect sign = rectOf(signPath);
    ASSERT_GT(sign.height, 0.f) << signPath;
    for (std::string_view cover : {"Background/Top", "Background/Title"}) {
        const UIRect over = rectOf(cover);
        ASSERT_GT(over.height, 0.f) << cover;
        EXPECT_LE(sign.YMax(), over.y) << signPath << " reaches under " << cover;
    }
    const UIRect viewport = rectOf("Background/Scroll/Viewport");
    EXPECT_GE(sign.y, viewport.y) << signPath << " is on the screen";
}

// Opens the map once the loading cover has gone and the level takes taps, as a player opens it.
MapForm* OpenMap(LevelTestWorld& world) {
    EXPECT_TRUE(world.RunUntil(
        [&] {
            const Scene& scene = world.Context().scene;
            return world.Stats().levelsStarted >= 1 && !UITreeDump::Shows(scene, "FakeLoading/Title") &&
                   !UITreeDump::Shows(scene, "MainMenuForm/EventBlock");
        },
        1200));
    EXPECT_TRUE(world.Game().ShowMapForm());
    MapForm* map = nullptr;
    EXPECT_TRUE(world.RunUntil(
        [&] { return (map = Open<MapForm>(UIFormId::MapForm)) && map->IsBackButtonUsable(); }, 60 * 20));
    return map;
}

// The themes up to maxUnlocked bought, the last of them played.
std::shared_ptr<MemoryPreferenceStore> BoughtThemesStore(int maxUnlocked) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->SetInt("AlreadyRated", 1);
    store->SetInt("MaxUnlockedTheme", maxUnlocked);
    store->SetInt("CurrentTheme", maxUnlocked);
    return store;
}

// With every theme out of the cloud the map scrolls up to the sign for more themes: at the top of
// the scroll the sign stands clear of the top bar and of the title ribbon.
TEST(MapFlow, AtTheTopOfTheWholeMapTheSignStandsBelowTheTopBarAndTheTitle) {
    LogCapture log;
    LevelTestWorld world(BoughtThemesStore(4));
    MapForm* map = OpenMap(world);
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->IsCloudShown());
    Transform& root = map->GetObject().GetTransform();
    auto* scroll = root.Find("Background/Scroll")
                       ? root.Find("Background/Scroll")->Object().GetComponent<ScrollRect>()
                       : nullptr;
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(1.f);
    world.RunUntil([] { return false; }, 2);
    ExpectClearOfTheTop(*map, kComingSoon);
}

// The map opens on the priced theme (or the played one), near its top: whatever stands there, the
// cloud's "???" or the sign for more themes, is clear of the title at the first opening and the
// next, without a scroll.
TEST(MapFlow, OpenedNearItsTopTheMapShowsItsTopSignClearWithoutAScroll) {
    struct Case {
        int maxUnlocked;
        bool priced; // the played theme's levels all finished, the next on sale
        std::string_view sign;
    };
    for (const Case& c : {Case{0, true, kCloudLabel}, Case{1, true, kCloudLabel}, Case{2, true, kCloudLabel},
                          Case{4, false, kComingSoon}}) {
        SCOPED_TRACE(::testing::Message() << "themes bought up to " << c.maxUnlocked);
        LogCapture log;
        LevelTestWorld world(BoughtThemesStore(c.maxUnlocked));
        if (c.priced) {
            ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
            world.Player().SetCurrentThemeProgress(world.Game().CurrentThemeRow()->TotalLevelCount());
            world.Game().GetThemeManager()->RefreshThemeDataState(c.maxUnlocked + 1);
        }
        MapForm* map = OpenMap(world);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->IsCloudShown(), c.sign == kCloudLabel);
        if (c.priced) {
            ASSERT_EQ(map->ThemeItem(c.maxUnlocked + 1)->ShownState(), ThemeState::Priced);
        }
        {
            SCOPED_TRACE("first opening");
            ExpectClearOfTheTop(*map, c.sign);
        }
        Click(world, map->BackButtonReferencePos());
        ASSERT_TRUE(
            world.RunUntil([] { return !UIExtension::HasUIForm(GameEntry::UI, UIFormId::MapForm); }, 120));
        map = OpenMap(world);
        ASSERT_NE(map, nullptr);
        SCOPED_TRACE("second opening");
        ExpectClearOfTheTop(*map, c.sign);
    }
}

} // namespace
} // namespace tc::game
