// Spawning, pause counting and squad sizing of the crowd manager, without a level around it.
#include "tests/workers/CrowdTestSupport.h"

#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Constant.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerReferenceCollector.h"
#include "game/workers/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing_support::CrowdWorld;

// Each test gets a new world. The crowd is given the address of the config, so values a test
// changes later still take effect.
class CrowdSpawnTest : public ::testing::Test {
protected:
    void SetUp() override { world.crowd->Initialize(nullptr, world.player.get(), &world.config); }
    CrowdWorld world;
    // Declared after the world, because it is bound to an object the world must have created
    // already.
    FellerCrowdManager& crowd = *world.crowd;
};

TEST_F(CrowdSpawnTest, CountLevelUpsBeforeStartSpawnComeOutAtOnce) {
    crowd.Actuate();
    // Exactly the price of the first two upgrades, so both purchases below go through without more
    // gold.
    world.player->SetGold(crowd.CurrentCountCost + crowd.GetCountCost(1));
    crowd.LevelUpCount();
    // Buying only queues the worker; it appears when the next frame runs.
    ASSERT_EQ(crowd.CachedCount(), 1);
    world.Frames(1);
    // StartSpawn has not been called, so the worker came out of the queue without it.
    EXPECT_FALSE(crowd.IsSpawnStarted());
    ASSERT_EQ(crowd.Fellers().size(), 1u);
    // The next one waits a full delay after the first.
    crowd.LevelUpCount();
    world.Frames(1);
    EXPECT_EQ(crowd.Fellers().size(), 2u);
    EXPECT_EQ(crowd.ActiveFellerCount(), 2);
    // Without a tree the first one has already turned home; the second starts that next frame.
    EXPECT_EQ(crowd.WorkingFellerCount(), 1);
    // The bought workers wear the current skin at the upgraded capacity.
    EXPECT_EQ(crowd.Fellers()[0]->Data().WoodCapacity, DataManager::DrFellers()[0]->capacity);
}

TEST_F(CrowdSpawnTest, TwoPausesNeedTwoResumes) {
    crowd.Actuate();
    world.player->SetGold(crowd.CurrentCountCost);
    crowd.LevelUpCount();
    world.Frames(1);
    ASSERT_EQ(crowd.Fellers().size(), 1u);
    NavAgent* agent = crowd.Fellers()[0]->NavAgent;
    ASSERT_NE(agent, nullptr);
    // Kept so that the last resume can be checked to restore the agent's earlier state, whichever
    // it was.
    bool moving = agent->canMove;

    crowd.SetPause(false); // a resume while running only lowers the counter
    // The counter stops at zero. At -1, the two pauses below would only bring it to 1, and a
    // single resume would set the crowd going too early.
    EXPECT_EQ(crowd.PauseCounter(), 0);
    EXPECT_FALSE(crowd.IsPaused());
    crowd.SetPause(true);
    crowd.SetPause(true);
    EXPECT_TRUE(crowd.IsPaused());
    EXPECT_FALSE(agent->canMove);
    crowd.SetPause(false);
    EXPECT_TRUE(crowd.IsPaused());
    EXPECT_EQ(crowd.PauseCounter(), 1);
    crowd.SetPause(false);
    EXPECT_FALSE(crowd.IsPaused());
    EXPECT_EQ(agent->canMove, moving);
    crowd.SetPause(false);
    EXPECT_EQ(crowd.PauseCounter(), 0);
}

// The player's pause (Space) against the screens' counted pauses, step by step: a screen's
// resume, matched or not, never ends it, and taking it back leaves a screen's pause in place.
TEST_F(CrowdSpawnTest, ThePlayersPauseHoldsWhateverTheScreensPausesDo) {
    crowd.Actuate();
    // One row of the script: which of the two pauses is changed, to what, and whether the crowd
    // must stand still afterwards.
    struct Step {
        const char* what;
        bool key; // the player's pause, else a screen's
        bool pause;
        bool pausedAfter;
    };
    // The two pauses are separate and either one is enough. When Space resumes under the dialog,
    // the dialog's count is still 1, so the crowd stays paused until the dialog closes and the
    // count is 0.
    const Step steps[] = {
        {"Space pauses", true, true, true},         {"a dialog opens over it", false, true, true},
        {"the dialog closes", false, false, true},  {"a resume no pause matched", false, false, true},
        {"a dialog opens", false, true, true},      {"Space resumes under the dialog", true, false, true},
        {"the dialog closes", false, false, false}, {"Space pauses again", true, true, true},
        {"Space resumes", true, false, false},
    };
    for (const Step& step : steps) {
        if (step.key)
            crowd.SetKeyPause(step.pause);
        else
            crowd.SetPause(step.pause);
        EXPECT_EQ(crowd.IsPaused(), step.pausedAfter) << step.what;
    }
    // The player's pause never entered the counter, and the unmatched resume did not take it below
    // zero.
    EXPECT_EQ(crowd.PauseCounter(), 0);
}

TEST_F(CrowdSpawnTest, PausedCrowdNeitherStepsNorSpawns) {
    crowd.Actuate();
    // Spawning is started and a worker is queued, so the pause alone can be what holds the worker
    // back.
    crowd.StartSpawn();
    world.player->SetGold(crowd.CurrentCountCost);
    crowd.LevelUpCount();
    crowd.SetPause(true);
    world.Frames(120);
    EXPECT_TRUE(crowd.Fellers().empty());
    crowd.SetPause(false);
    world.Frames(1);
    // The queued worker was kept through the pause and comes out in the first frame after it.
    EXPECT_EQ(crowd.Fellers().size(), 1u);
}

TEST_F(CrowdSpawnTest, SquadSizeIsTheLargerOfTheMinimumAndTheRoundedShare) {
    // The share is the multiplier times the skin's workers plus the count level, rounded, and the
    // minimum applies if it is larger. With 1.5 and level 2 that is 1.5 x (3 + 2) = 7.5, so 8.
    struct Case {
        float multiplier;
        int minCount;
        int countLevel;
        int expected;
    };
    // The first level has 3 workers. 1.5 x 3 = 4.5 -> 4 and 1.5 x 5 = 7.5 -> 8 (halves to even).
    const Case cases[] = {
        {1.5f, 2, 0, 4}, {1.5f, 2, 2, 8}, {1.5f, 6, 0, 6}, {2.5f, 0, 0, 8}, {0.5f, 1, 0, 2}};
    const DRFeller& skin = *DataManager::DrFellers()[0];
    // The expected numbers hold only for a crew of three, so a changed table stops the test here.
    ASSERT_EQ(skin.workers, 3);
    // In the third case the share is 4 and the minimum of 6 wins; in the last, 0.5 x 3 = 1.5
    // rounds to 2, above the minimum of 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        world.config.squadCountMultiplier = c.multiplier;
        world.config.squadMinCount = c.minCount;
        world.player->SetCountLevel(c.countLevel);
        EXPECT_EQ(crowd.CalculateSquadCount(skin), c.expected);
    }
}

TEST_F(CrowdSpawnTest, SquadRowIsDerivedFromTheSkinAndRewritten) {
    // The multipliers are set before SpawnSquad, which works out the squad's row from them and the
    // current skin.
    world.config.squadSpeedMultiplier = 1.5f;
    world.config.squadCapacityMultiplier = 2.5f;
    world.config.squadDamageMultiplier = 2.f;
    world.config.squadCountMultiplier = 1.f;
    world.config.squadMinCount = 1;
    crowd.Actuate();
    crowd.SpawnSquad();
    const DRFeller& skin = *DataManager::DrFellers()[0];
    const DRFeller* squad = DataManager::GetDrFellerByID(Constant::Chatacter::SquadSkinId);
    // Both pointers must be the same row: the squad's values are written where a lookup by id
    // finds them.
    ASSERT_EQ(squad, crowd.SquadData());
    EXPECT_FLOAT_EQ(squad->speed, skin.speed * 1.5f);
    EXPECT_EQ(squad->capacity, 2); // 2.5 x 1 = 2.5 -> 2
    EXPECT_FLOAT_EQ(squad->damage, skin.damage * 2.f);
    EXPECT_EQ(squad->workers, 3);
    // Spawning also records the squad's size, 1.0 x 3, as the number of members still to deliver.
    EXPECT_EQ(world.player->RemainSquadCount(), 3);
}

TEST_F(CrowdSpawnTest, InterruptedSquadIsCompletedWithItsRemainingMembers) {
    // A count already stored with the player is used as the squad's size in place of a calculated
    // one.
    world.player->SetRemainSquadCount(37);
    crowd.Actuate();
    crowd.SpawnSquad();
    EXPECT_EQ(crowd.CachedSquadCount(), 37);
    EXPECT_EQ(crowd.SquadSpawnCountPerFrame(), 2); // ceiling(37 / 30)
    world.Frames(1);
    EXPECT_TRUE(crowd.FellerSquad().empty()); // the squad waits for the start like the crew
    crowd.StartSpawn();
    // At two a frame, 18 frames bring 36 members and leave one over.
    world.Frames(18);
    EXPECT_EQ(crowd.FellerSquad().size(), 36u);
    // The next frame needs only the last member; the others show that the spawning stops at 37 and
    // does not round up to 38.
    world.Frames(5);
    ASSERT_EQ(crowd.FellerSquad().size(), 37u);
    EXPECT_EQ(crowd.CachedSquadCount(), 0);
    // Squad members have a list of their own and do not count as crew.
    EXPECT_TRUE(crowd.Fellers().empty());
    for (const auto& member : crowd.FellerSquad()) {
        EXPECT_TRUE(member->IsSquadMember);
        EXPECT_EQ(member->m_ExtraCapacity, 0);
    }
    EXPECT_EQ(world.player->RemainSquadCount(), 37); // lowered only by deliveries
}

TEST_F(CrowdSpawnTest, ResetStateRemovesEveryWorkerAndStopsTheCrowd) {
    crowd.Actuate();
    world.player->SetGold(crowd.CurrentCountCost);
    crowd.LevelUpCount();
    world.Frames(1);
    SceneObject* object = crowd.Fellers().at(0)->Object();
    // Taken before the reset, since the handle can still be asked whether the object lives after
    // the plain pointer has become invalid.
    Handle<SceneObject> handle(object);
    crowd.ResetState();
    // The object's end is checked after one more frame.
    world.Frames(1);
    EXPECT_FALSE(handle.Alive());
    EXPECT_TRUE(crowd.Fellers().empty());
    EXPECT_FALSE(crowd.IsActuated());
    EXPECT_EQ(crowd.ActiveFellerCount(), 0);
}

TEST_F(CrowdSpawnTest, ChangeSkinDressesTheCrewInTheNewModelAndGrowsIt) {
    crowd.Actuate();
    world.player->SetGold(crowd.CurrentCountCost);
    crowd.LevelUpCount();
    world.Frames(1);
    ASSERT_EQ(crowd.Fellers().size(), 1u);
    Feller& feller = *crowd.Fellers()[0];
    FellerReferenceCollector* refs = feller.ReferenceCollector;
    ASSERT_NE(refs, nullptr);
    // A copy of the bone list, to show later that the skin change kept the very same transforms.
    std::vector<Transform*> ownBones = refs->skinnedMeshRenderer->bones;

    const DRFeller& next = *DataManager::DrFellers()[5]; // one worker more than the first level
    // The one extra worker is what the queue check at the end relies on.
    ASSERT_EQ(next.workers, DataManager::DrFellers()[0]->workers + 1);
    crowd.ChangeSkin(next.id);

    // The worker keeps its own skeleton and wears the new model's pieces and axe.
    SceneObject* reference = world.skins->ShowSkin(next.id, false);
    ASSERT_NE(reference, nullptr);
    auto* source = reference->GetComponent<FellerReferenceCollector>();
    EXPECT_EQ(refs->skinnedMeshRenderer->bones, ownBones);
    ASSERT_EQ(refs->skinnedMeshRenderer->bones.size(), source->skinnedMeshRenderer->bones.size());
    // Bones are paired by index, hence the size check before. Equal mesh pointers mean that the
    // worker shares the new model's meshes.
    for (std::size_t i = 0; i < ownBones.size(); ++i)
        EXPECT_EQ(ownBones[i]->Object().GetComponent<MeshRenderer>()->GetMesh(),
                  source->skinnedMeshRenderer->bones[i]->Object().GetComponent<MeshRenderer>()->GetMesh());
    // Exactly one child: the old axe has been taken away, not just joined by the new one.
    ASSERT_EQ(refs->axeContinaer->ChildCount(), 1);
    Transform* axe = refs->axeContinaer->GetChild(0);
    Transform* sourceAxe = source->axeContinaer->GetChild(0);
    EXPECT_EQ(axe->Object().GetComponent<MeshRenderer>()->GetMesh(),
              sourceAxe->Object().GetComponent<MeshRenderer>()->GetMesh());
    EXPECT_EQ(axe->LocalPosition(), sourceAxe->LocalPosition());

    EXPECT_FLOAT_EQ(feller.Damage(), next.damage);
    // The speed upgrade is added on top of the new skin's own speed.
    EXPECT_FLOAT_EQ(feller.MaxSpeed(), next.speed + crowd.CurrentSpeed());
    EXPECT_EQ(crowd.CachedCount(), 1); // the bigger crew's extra worker
    // The extra worker was only queued by the skin change and joins in this frame.
    world.Frames(1);
    EXPECT_EQ(crowd.Fellers().size(), 2u);
}

} // namespace
} // namespace tc::game
