/*
 * Checks that the main menu's merge marker follows the quick-buy price. One started level supplies
 * the menu, the player and the merge manager, and the cases share them. The price is worked out
 * once, then a case sets the highest level, sets the diamonds and lets two frames pass before it
 * reads the marker.
 */
#include "LevelTestWorld.h"

#include "game/economy/CharacterMergeManager.h"
#include "game/ui/MainMenuForm.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// The HUD's merge marker asks the quick-buy command through the level controller's own flow.
TEST(MergeMarker, LightsWhenTheDiamondsBuyTheNextCharacterThroughTheRealFlow) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    world.RunUntil([] { return false; }, 2);
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    ASSERT_NE(menu, nullptr);
    PlayerData& player = world.Player();
    CharacterMergeManager& merge = *world.Game().GetCharacterMergeManager();
    merge.CalculateCurrentQuickBuyPrice();
    const BigInteger price = merge.CurrentQuickBuyPrice;
    // With a price of zero the "one short" case would ask for minus one diamond.
    ASSERT_GT(price, BigInteger(0));

    struct Case {
        const char* name;
        BigInteger diamonds;
        int maxUnlocked;
        bool shown;
    };
    const Case cases[] = {
        {"exactly the price", price, 0, true},
        {"one short", price - BigInteger(1), 0, false},
        {"plenty", price * BigInteger(100), 0, true},
        {"plenty, every character unlocked", price * BigInteger(100), 29, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.SetMaxUnlockedSkinLevel(c.maxUnlocked);
        // A change the HUD hears about: the marker follows the diamonds.
        player.SetDiamond(c.diamonds + BigInteger(1));
        // The step down from one more makes this a change even if the player already held this
        // amount.
        player.SetDiamond(c.diamonds);
        world.RunUntil([] { return false; }, 2);
        EXPECT_EQ(menu->IsMarkerShown(MainMenuForm::TransMergeMarker), c.shown);
    }
}

} // namespace
} // namespace tc::game
