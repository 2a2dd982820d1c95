/*
 * Drives real truck and worker prefabs through a headless engine, frame by frame, to pin down when
 * a truck stops, loads and leaves. The fixture builds the engine context, then the services on it,
 * and a level with a fixed speed; Spawn places a truck at its entry and sends it to its stop, and
 * DriveIn runs frames until it stands. Tests then change the count of connected workers, order it
 * away or add logs, and read the result after a known number of 1/60 s frames.
 */
#include "game/trucks/Truck.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/nav/NavCut.h"
#include "engine/scene/Prefab.h"
#include "game/entry/GameServices.h"
#include "game/trucks/TruckComponents.h"
#include "game/trucks/TruckLevel.h"
#include "game/trucks/WoodCarrier.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace tc::game {
namespace {

// The level as a truck sees it: a fixed speed, no boost.
struct FastLevel : TruckLevel {
    // 10 units per second makes six frames one unit, so distances turn directly into frame counts.
    float TruckSpeed() const override { return 10.f; }
    bool IsDoubleCoinBoosting() const override { return false; }
};

struct TruckFixture : ::testing::Test {
    // Declared first, so it captures from before the engine is built until after it is gone.
    LogCapture log;
    EngineContext context{tc::TestEngineOptions(3)};
    GameServices services{context, {.paintUI = false}};
    FastLevel level;

    // Has to come before the first Spawn, which expects a Truck component on the object made from
    // the prefab.
    void SetUp() override { RegisterTruckComponents(context.scene.Registry()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            context.RunFrame(1.0 / 60.0);
    }
    Truck* Spawn(glm::vec3 enter = {26, 0, 0}, glm::vec3 target = {7, 0, 0}) {
        auto prefab = context.resources.LoadPrefab("Truck/Truck_Spring");
        EXPECT_TRUE(prefab);
        SceneObject* o = context.scene.Instantiate(*prefab, enter, Transform::FromEuler({0, -90, 0}));
        Truck* truck = o->GetComponent<Truck>();
        // Initialize takes the stop first and the entry second, the reverse of Spawn's own order.
        truck->Initialize(target, enter, &level);
        return truck;
    }
    // Runs any drive to its end, the one out as well, and returns the frames it took. The limit of
    // 600 frames, 10 seconds, keeps a truck that never stops from hanging the test; the longest
    // drive here, 33 units, needs about 198.
    int DriveIn(Truck* truck) {
        int frames = 0;
        while (truck->IsMoving() && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

// Registering a listener replaces the one before it; the remaining one is called at the first stop
// and not again while the truck stands.
TEST_F(TruckFixture, FirstDriveEndsAtTheStopAndCallsOnlyTheLastListenerOnce) {
    Truck* truck = Spawn();
    int first = 0, second = 0;
    truck->RegisterOnInitMoveEndLister([&] { ++first; });
    truck->RegisterOnInitMoveEndLister([&] { ++second; });
    // Workers already heading for it do not hold up the first drive.
    truck->SetCurrentConnectedFellerCount(3);
    int frames = DriveIn(truck);
    // 19 units take 1.9 s, which is 114 frames.
    EXPECT_NEAR(frames, 19 * 6, 3) << "19 units at 10 units per second";
    // The squared distance is compared, so 0.01 allows 0.1 units.
    EXPECT_LT(glm::distance2(truck->GetTransform().Position(), glm::vec3(7, 0, 0)), 0.01f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(truck->CanLoadWood());
    Frames(60);
    EXPECT_EQ(second, 1);
}

// A leave order is held while a worker is connected: the truck stands, still takes wood and does
// not count as gone. The first frame with no worker connected releases it.
TEST_F(TruckFixture, LeavingWaitsForTheLastConnectedWorker) {
    Truck* truck = Spawn();
    DriveIn(truck);
    truck->SetCurrentConnectedFellerCount(1);
    truck->TruckLeave();
    // The way out is given at once but must wait with the leave order, as the next checks show.
    truck->MoveToTarget({-26, 0, 0}, false);
    Frames(30);
    EXPECT_FALSE(truck->IsMoving());
    EXPECT_FALSE(truck->Leaved());
    EXPECT_TRUE(truck->CanLoadWood());
    truck->SetCurrentConnectedFellerCount(0);
    Frames(1);
    EXPECT_TRUE(truck->Leaved());
    EXPECT_FALSE(truck->CanLoadWood());
    DriveIn(truck);
    EXPECT_LT(glm::distance2(truck->GetTransform().Position(), glm::vec3(-26, 0, 0)), 0.01f);
}

// An area cleared while its truck still drives in: the truck reaches its stop, ends its entry
// drive there, and leaves only after the workers heading for it have unloaded.
TEST_F(TruckFixture, LeaveOrderedWhileDrivingInWaitsForTheStopAndTheConnectedWorkers) {
    Truck* truck = Spawn();
    int arrivals = 0;
    truck->RegisterOnInitMoveEndLister([&] { ++arrivals; });
    truck->SetCurrentConnectedFellerCount(2);
    // Ten frames are under 2 of the 19 units, so the order reaches a truck that is still driving
    // in.
    Frames(10);
    truck->TruckLeave();
    truck->MoveToTarget({-26, 0, 0}, false);
    // Ends at the stop, not at the exit: the waiting order must not redirect the drive under way.
    DriveIn(truck);
    EXPECT_LT(glm::distance2(truck->GetTransform().Position(), glm::vec3(7, 0, 0)), 0.01f);
    EXPECT_EQ(arrivals, 1);
    Frames(30);
    EXPECT_FALSE(truck->Leaved());
    EXPECT_TRUE(truck->CanLoadWood()) << "the connected workers can unload";
    truck->SetCurrentConnectedFellerCount(0);
    Frames(1);
    EXPECT_TRUE(truck->Leaved());
    DriveIn(truck);
    EXPECT_LT(glm::distance2(truck->GetTransform().Position(), glm::vec3(-26, 0, 0)), 0.01f);
    // The drive out ends too, but it is no entry drive and does not call the listener.
    EXPECT_EQ(arrivals, 1);
}

// The z passed in is compared with the truck's own, here 5, to choose the side: 9 is the front, 1
// the back. Each side steps through four columns 0.9 apart, at x 5.4, 6.3, 7.2 and 8.1, then
// starts over.
TEST_F(TruckFixture, LoadingPlacesCycleOnEachSideOnTheirOwn) {
    Truck* truck = Spawn({26, 0, 5}, {7, 0, 5});
    DriveIn(truck);
    std::vector<float> front, back;
    for (int i = 0; i < 5; ++i)
        front.push_back(truck->GetLoadPosition(9.f).x);
    back.push_back(truck->GetLoadPosition(1.f).x);
    EXPECT_FLOAT_EQ(front[0], 7.f - 1.6f);
    EXPECT_FLOAT_EQ(front[1], 7.f - 1.6f + 0.9f);
    EXPECT_FLOAT_EQ(front[4], front[0]) << "four columns, then the first again";
    EXPECT_FLOAT_EQ(back[0], front[0]) << "the back side keeps its own counter";
    EXPECT_FLOAT_EQ(truck->GetLoadPosition(5.f).z, 5.f + 2.0f) << "equal z counts as the front";
    EXPECT_FLOAT_EQ(truck->GetLoadPosition(4.f).z, 5.f - 2.0f);
}

// Logs past the bed's capacity are accepted but not counted, and destroyed once they land. With 24
// places, index 23 is the last to stay and indices 24 and 25 vanish.
TEST_F(TruckFixture, LogsBeyondTheBedLandOnTheTopLayerAndVanish) {
    Truck* truck = Spawn();
    DriveIn(truck);
    int capacity = truck->MaxTotalWoodCount();
    ASSERT_EQ(capacity, 24);
    // Handles rather than pointers, as some of these logs are destroyed while the test still asks
    // about them.
    std::vector<Handle<SceneObject>> logs;
    for (int i = 0; i < capacity + 2; ++i) {
        SceneObject* log = context.scene.CreateObject("Log");
        logs.emplace_back(log);
        truck->AddWood(log);
    }
    // The count is right at once, before a single frame has let the logs land.
    EXPECT_EQ(truck->WoodCountOnBed(), capacity);
    Frames(40);
    EXPECT_TRUE(logs[capacity - 1].Alive());
    EXPECT_FALSE(logs[capacity].Alive()) << "removed when it lands";
    EXPECT_FALSE(logs[capacity + 1].Alive());
}

// The cut is an object of its own, found by name, centered on the entry at x 26. The stop at 7
// lies 19 units away and its mirror at 45, so the length is 2 x 19 = 38 plus 4.
TEST_F(TruckFixture, RoadCutCoversTheWholeDriveAndGoesWithTheTruck) {
    Truck* truck = Spawn({26, 0, 0}, {7, 0, 0});
    SceneObject* cutObject = context.scene.Find("TruckNavmeshCut");
    ASSERT_NE(cutObject, nullptr);
    auto* cut = cutObject->GetComponent<NavCut>();
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cutObject->GetTransform().Position().x, 26.f);
    EXPECT_FLOAT_EQ(cut->Size().x, 4.f + 38.f) << "from the stop to its mirror through the entry";
    Handle<SceneObject> handle(cutObject);
    context.scene.Destroy(&truck->GetObject());
    // One frame lets the destruction take effect before the handle is asked.
    Frames(1);
    EXPECT_FALSE(handle.Alive());
}

TEST_F(TruckFixture, CarrierHoldsAsManyLogsAsItHasSlots) {
    auto prefab = context.resources.LoadPrefab("Feller");
    ASSERT_TRUE(prefab);
    SceneObject* worker = context.scene.Instantiate(*prefab);
    auto* carrier = worker->GetComponent<WoodCarrier>();
    ASSERT_NE(carrier, nullptr);
    int slots = carrier->SlotCount();
    ASSERT_GT(slots, 0);
    // One log more than there are slots: the last must be turned away with a single log message.
    for (int i = 0; i < slots + 1; ++i)
        carrier->AddWood(context.scene.CreateObject("Log"));
    EXPECT_EQ(static_cast<int>(carrier->Woods().size()), slots);
    // Compared with the message exactly as the game writes it, spelling included.
    EXPECT_EQ(log.Count("Wood carier don't have eough location to load wood."), 1);
    Truck* truck = Spawn();
    // The truck has only just been spawned and has not driven in, yet its bed takes the logs and
    // counts them at once.
    carrier->ThrowWoodToTarget(truck);
    EXPECT_TRUE(carrier->Woods().empty());
    // The smaller of the two, so the check still holds if a worker ever has more slots than the
    // bed has places.
    EXPECT_EQ(truck->WoodCountOnBed(), std::min(slots, truck->MaxTotalWoodCount()));
}

} // namespace
} // namespace tc::game
