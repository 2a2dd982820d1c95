/*
 * Tests named animations on the numbered tracks of a skeleton, with a queue behind the current
 * entry. Time can be scaled for the whole state or for one entry, and zero freezes it while the
 * pose is still applied. The tests set or queue animations, run frames and read the tower's height
 * or the flag's angle, which belong to "build" and "idle" respectively.
 */
#include "AnimTestUtil.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A castle: "build" raises the tower once, "idle" sways its flag.
const char* kCastle = R"({"name": "Castle", "animations": {
    "build": {"length": 2, "channels": [{"path": "Body", "property": "position", "keys": [[0, 0, -5, 0], [2, 0, 0, 0]]}]},
    "idle": {"length": 1, "channels": [{"path": "Body/ArmR", "property": "rotation",
                                        "keys": [[0, 0, 0, 0], [0.5, 0, 0, 20], [1, 0, 0, 0]]}]}}})";

// Neither animation touches the other's object, so Tower and Flag can be checked independently
// even after one has followed the other.
class SkeletonAnimationTest : public testing::Test {
protected:
    SkeletonAnimationTest() {
        skeleton = rig.root->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeleton(SkeletonData::FromJson(nlohmann::json::parse(kCastle), "Castle", nullptr));
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.f)); i < n; ++i)
            rig.Frame(1.f / 60.f);
    }
    float Tower() const { return rig.body->GetTransform().LocalPosition().y; }
    float Flag() const { return rig.arm->GetTransform().LocalEulerAngles().z; }
    // The frozen pose the craft parts use: one animation on track 0 at its start or end.
    void Reset(std::string_view name, bool toStart) {
        AnimationState& state = skeleton->State();
        // Cleared first, so nothing queued earlier can take over from the frozen entry.
        state.ClearTracks();
        auto entry = state.SetAnimation(0, name, false);
        entry->trackTime = toStart ? 0.f : entry->TrackEnd();
        // Only this entry is frozen, whatever the time scale of the state.
        entry->timeScale = 0.f;
    }

    test::Rig rig;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, BuildThenQueuedIdleLoops) {
    AnimationState& state = skeleton->State();
    state.SetTimeScale(1.f);
    state.SetAnimation(0, "build", false);
    // With a delay of 0 the idle waits for the end of the build at 2 s.
    state.AddAnimation(0, "idle", true, 0.f);
    Run(1.f);
    // Half of the 2 s build, so half the way up from -5.
    EXPECT_NEAR(Tower(), -2.5f, 1e-3f);
    EXPECT_EQ(state.GetCurrent(0)->animationName, "build");
    Run(1.25f);
    auto current = state.GetCurrent(0);
    EXPECT_EQ(current->animationName, "idle");
    // 2.25 s have passed and the idle began at 2. The flag is halfway to its 20 degrees at 0.5.
    EXPECT_NEAR(current->trackTime, 0.25f, 1e-3f);
    EXPECT_NEAR(Tower(), 0.f, 1e-5f); // build holds its last frame under the idle
    EXPECT_NEAR(Flag(), 10.f, 1e-2f);
    Run(1.f);
    EXPECT_NEAR(Flag(), 10.f, 1e-2f); // looping
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroFreezesButStillPoses) {
    AnimationState& state = skeleton->State();
    state.SetTimeScale(0.f);
    state.SetAnimation(0, "build", false);
    state.AddAnimation(0, "idle", true, 0.f);
    // Longer than the build, yet the idle must not take over, because frozen time does not move
    // the queue either.
    Run(3.f);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime, 0.f);
    EXPECT_NEAR(Tower(), -5.f, 1e-5f);
    state.SetTimeScale(1.f);
    Run(0.5f);
    // A quarter of the build: -5 + 0.25 * 5 = -3.75.
    EXPECT_NEAR(Tower(), -3.75f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ResetPosesAtTrackEndOrStartAndStaysFrozen) {
    // The state runs at full speed here, so only the entry's own zero scale can hold the pose.
    skeleton->State().SetTimeScale(1.f);
    Reset("build", false);
    Run(0.5f);
    EXPECT_NEAR(Tower(), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(skeleton->State().GetCurrent(0)->trackTime, 2.f);
    Reset("build", true);
    Run(0.5f);
    EXPECT_NEAR(Tower(), -5.f, 1e-5f);
    // A reset throws away what was queued.
    skeleton->State().AddAnimation(0, "idle", true, 0.f);
    Reset("build", true);
    // Would outlast the 2 s build, so a surviving idle would have had its turn.
    Run(3.f);
    EXPECT_EQ(skeleton->State().GetCurrent(0)->animationName, "build");
}

TEST_F(SkeletonAnimationTest, QueueDelaysAndUnknownNames) {
    AnimationState& state = skeleton->State();
    // On an empty track a queued animation waits for its delay.
    state.AddAnimation(0, "idle", true, 0.5f);
    Run(0.25f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    Run(0.5f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    // 0.75 s in all, less the 0.5 s of waiting.
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.25f, 1e-3f);
    // A positive delay counts from the start of the entry before it.
    state.SetAnimation(0, "build", false);
    state.AddAnimation(0, "idle", true, 0.5f);
    // The idle cuts in at 0.5 s, although the build would last 2 s.
    Run(0.75f);
    EXPECT_EQ(state.GetCurrent(0)->animationName, "idle");

    LogCapture log;
    // A refused call returns nullptr and leaves the track as it was.
    EXPECT_EQ(state.SetAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(state.AddAnimation(9, "idle", true, 0.f), nullptr);
    EXPECT_TRUE(log.Contains("Skeleton 'Castle' has no animation 'fly'"));
    EXPECT_TRUE(log.Contains("track 9 is out of range"));
    EXPECT_EQ(state.GetCurrent(0)->animationName, "idle"); // unchanged
}

} // namespace
} // namespace tc
