// The crowd on the small fixture level, through the real level controller, trees and truck:
// workers chop, pick, carry, deliver and go home, and the level ends with the last of them.
#include "tests/workers/CrowdLevelWorld.h"

#include "engine/core/LogCapture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "game/trucks/Truck.h"
#include "game/workers/Feller.h"
#include "game/workers/IFellerState.h"
#include "game/workers/RunState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tc::game {
namespace {

constexpr int kFixtureTrees = 6;
constexpr int kGoldReward = 600; // 100 per tree

// Short name of a worker's state, for the paths it went through.
std::string StateName(const Feller& feller) {
    return feller.CurrentState() ? feller.CurrentState()->Name() : "Other";
}

class CrowdLevelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.loaded); }

    // Starts the level with `standing` of the fixture's trees left.
    void StartLevel(int standing) { world.Start(kFixtureTrees - standing); }

    // Runs frames until the level is over (or the limit), recording each worker's state path.
    void PlayToTheEnd(int maxSeconds = 240) {
        for (int frame = 0; frame < maxSeconds * 60 && !game->IsLevelOver(); ++frame) {
            context.RunFrame(1.0 / 60.0);
            Record();
        }
    }
    void Record() {
        for (const auto* list : {&crowd->Fellers(), &crowd->FellerSquad()})
            for (const auto& feller : *list) {
                auto& path = paths[feller.get()];
                std::string state = StateName(*feller);
                if (path.empty() || path.back() != state)
                    path.push_back(state);
            }
    }
    static std::string Join(const std::vector<std::string>& path) {
        std::string out;
        for (auto& s : path)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

    testing_support::CrowdLevelWorld world{{"WorkersFixture", kGoldReward, 0},
                                           {TC_TEST_DATA_DIR "/workers", TC_WORKERS_BAKED_ROOT}};
    EngineContext& context = world.context;
    GameManager* game = world.game;
    TreeManager* trees = world.trees;
    FellerCrowdManager* crowd = world.crowd;
    PlayerData* player = world.player;
    std::map<const Feller*, std::vector<std::string>> paths;
};

TEST_F(CrowdLevelTest, WorkersFellEveryTreeDeliverEveryLogAndGoHome) {
    LogCapture log;
    StartLevel(3);
    ASSERT_EQ(trees->TotalTreeCount(), 3);
    PlayToTheEnd();
    ASSERT_TRUE(game->IsLevelOver());
    // The first skin has 3 workers and capacity 1: every tree is carried to the truck on its own.
    ASSERT_EQ(crowd->Fellers().size(), 3u);
    EXPECT_EQ(player->Gold(), BigInteger(3 * game->GoldRewardPerWood()));
    EXPECT_EQ(game->GoldRewardPerWood(), kGoldReward / kFixtureTrees);
    EXPECT_EQ(crowd->ActiveFellerCount(), 0);
    EXPECT_EQ(crowd->WorkingFellerCount(), 0);
    EXPECT_FALSE(game->HasWorkingFellers());
    int delivered = 0;
    for (const auto& feller : crowd->Fellers()) {
        std::string path = Join(paths[feller.get()]);
        SCOPED_TRACE(path);
        EXPECT_FALSE(feller->HasWoodCarried());
        EXPECT_FALSE(feller->Object()->ActiveSelf()); // stepped into the truck
        // Capacity 1: full after the first tree, so straight from the pick to the truck.
        EXPECT_EQ(path.find("Collect Idle"), std::string::npos);
        EXPECT_TRUE(path.ends_with("Run GoHome"));
        for (std::size_t at = path.find("Collect Transport Idle"); at != std::string::npos;
             at = path.find("Collect Transport Idle", at + 1))
            ++delivered;
    }
    EXPECT_EQ(delivered, 3);
    Truck* truck = game->GetTruck(0);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->CurrentConnectedFellerCount(), 0);
    EXPECT_EQ(truck->WoodCountOnBed(), 3);
    EXPECT_EQ(log.Count("Current state is invalid."), 0);
}

TEST_F(CrowdLevelTest, ExtraCapacityCarriesTwoTreesPerTrip) {
    player->SetCapacityLevel(1);
    StartLevel(6);
    PlayToTheEnd();
    ASSERT_TRUE(game->IsLevelOver());
    EXPECT_EQ(player->Gold(), BigInteger(6 * game->GoldRewardPerWood()));
    bool sawSecondTree = false;
    for (const auto& feller : crowd->Fellers()) {
        std::string path = Join(paths[feller.get()]);
        SCOPED_TRACE(path);
        EXPECT_EQ(feller->m_ExtraCapacity, 1);
        // A worker with one log goes for the next tree, and to the truck only when full or when
        // no tree is left.
        if (path.find("Collect Idle Run Collect Transport") != std::string::npos)
            sawSecondTree = true;
    }
    EXPECT_TRUE(sawSecondTree);
}

// A path that ends short of its tree, with the ground's edge between the two (a cut walled the
// trees off when the path was planned), leaves the worker's last step pressing on that edge. Once
// a way round opens the worker must plan again and walk it, or the level never ends.
TEST_F(CrowdLevelTest, AWorkerHeldBackOnItsLastStepPlansAgain) {
    StartLevel(3); // the trees at z 8, 8.5 and 10 stand
    auto* nav = context.scene.Service<NavWorld>();
    ASSERT_NE(nav, nullptr);
    const NavCutId wall = nav->AddCut({0.f, 0.f, 5.f}, {62.f, 0.6f});
    bool heldBack = false;
    for (int frame = 0; frame < 60 * 30 && !heldBack; ++frame) {
        context.RunFrame(1.0 / 60.0);
        for (const auto& feller : crowd->Fellers())
            heldBack = heldBack || (feller->IsInState<RunState>() &&
                                    feller->CurrentRunTargetType == RunTargetType::Tree &&
                                    feller->NavAgent->ReachedEndOfPath() && feller->TunningPos);
    }
    ASSERT_TRUE(heldBack) << "no worker's path ended at the wall";
    for (int frame = 0; frame < 60 * 3; ++frame)
        context.RunFrame(1.0 / 60.0);
    // A way round at the far end; the straight line from the wall to each tree still crosses it.
    ASSERT_TRUE(nav->SetCut(wall, {-6.f, 0.f, 5.f}, {50.f, 0.6f}));
    PlayToTheEnd();
    std::string workers;
    for (const auto& feller : crowd->Fellers())
        workers += StateName(*feller) + " at z " + std::to_string(feller->Transform->Position().z) + "\n";
    ASSERT_TRUE(game->IsLevelOver()) << workers;
    EXPECT_EQ(player->Gold(), BigInteger(3 * game->GoldRewardPerWood()));
}

TEST_F(CrowdLevelTest, InitialCrewIsLimitedByTheTrees) {
    StartLevel(2);
    PlayToTheEnd(20);
    EXPECT_EQ(crowd->AvailableSpot(), 2);
    EXPECT_EQ(crowd->Fellers().size(), 2u); // three would come for three trees
    EXPECT_EQ(crowd->InitRemain(), 1);
}

TEST_F(CrowdLevelTest, SquadMemberLeavesAfterOneDelivery) {
    StartLevel(6);
    // Wait for the truck and the crew, then call the squad.
    for (int frame = 0; frame < 60 * 8; ++frame)
        context.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(crowd->IsSpawnStarted());
    player->SetRemainSquadCount(1);
    crowd->SpawnSquad();
    for (int frame = 0; frame < 60 * 120 && !game->IsLevelOver(); ++frame) {
        context.RunFrame(1.0 / 60.0);
        Record();
        if (!crowd->FellerSquad().empty() && !crowd->FellerSquad()[0]->Object()->ActiveSelf())
            break;
    }
    ASSERT_EQ(crowd->FellerSquad().size(), 1u);
    const Feller& member = *crowd->FellerSquad()[0];
    std::string path = Join(paths[&member]);
    SCOPED_TRACE(path);
    EXPECT_TRUE(member.IsSquadMember);
    EXPECT_EQ(path.find("Transport"), path.rfind("Transport")); // one delivery
    EXPECT_TRUE(path.ends_with("Transport Idle Run GoHome"));
    EXPECT_FALSE(member.Object()->ActiveSelf());
    EXPECT_EQ(player->RemainSquadCount(), 0);
    EXPECT_GT(trees->TotalTreeCount(), 0);
    EXPECT_FALSE(game->IsLevelOver()); // the regular crew is still at work
}

} // namespace
} // namespace tc::game
