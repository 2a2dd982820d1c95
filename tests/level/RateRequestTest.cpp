// The level start's rating request: at the third and the sixth level, at most once at each
// point, and never once the player has rated.
#include "LevelTestWorld.h"

#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// Whether a start of the game at the saved level shows the rating request within ten seconds.
bool StartShowsRateForm(const std::shared_ptr<MemoryPreferenceStore>& store) {
    LevelTestWorld world(store);
    bool shown = false;
    world.RunUntil(
        [&] {
            shown = shown || UIExtension::HasUIForm(GameEntry::UI, UIFormId::RateForm);
            return shown;
        },
        600);
    return shown;
}

std::shared_ptr<MemoryPreferenceStore> StoreAtLevel(int themeLevel) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    EventBus events;
    PlayerData player(*store, events, false);
    player.Init();
    player.SetCurrentThemeLevel(themeLevel);
    return store;
}

TEST(RateRequest, OpensOnceAtTheThirdAndTheSixthLevel) {
    struct Case {
        int level;
        const char* marker;
    };
    const Case cases[] = {{2, "RateLevel3"}, {5, "RateLevel5"}, {3, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        auto store = StoreAtLevel(c.level);
        EXPECT_EQ(StartShowsRateForm(store), c.marker != nullptr) << "level index " << c.level;
        if (!c.marker)
            continue;
        EXPECT_TRUE(store->HasKey(c.marker));
        EXPECT_FALSE(StartShowsRateForm(store)) << "a second start at level index " << c.level;
    }
}

TEST(RateRequest, NeverOpensOnceThePlayerHasRated) {
    for (int level : {2, 5}) {
        auto store = StoreAtLevel(level);
        store->SetInt("AlreadyRated", 0);
        EXPECT_FALSE(StartShowsRateForm(store)) << "level index " << level;
        EXPECT_FALSE(store->HasKey("RateLevel3"));
        EXPECT_FALSE(store->HasKey("RateLevel5"));
    }
}

} // namespace
} // namespace tc::game
