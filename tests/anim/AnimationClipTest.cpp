/*
 * Checks clips at three levels: the parsed data and its interpolation, the posing of a small rig,
 * and the cursor that moves time forward and fires events. Clips are written as JSON text and
 * parsed by ClipFrom, and the expected values follow from their keys by hand. Sampling needs no
 * running scene, so these tests never advance a frame.
 */
#include "AnimTestUtil.h"

#include "engine/anim/AnimatedPropertyReceiver.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipCursor.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tc {
namespace {

using test::ClipFrom;

// The events stand out of time order, 0.35 before 0.1, and the first test relies on the clip
// sorting them. The position channel has its last key at 0.2, well before the clip's end at 0.6,
// so later samples hold that key.
const char* kChop = R"({
  "name": "Chop", "length": 0.6, "loop": true,
  "channels": [
    {"path": "Body/ArmR", "property": "rotation", "keys": [[0, 0, 0, 0], [0.3, -90, 0, 0], [0.6, 0, 0, 0]]},
    {"path": "Body", "property": "position", "interpolation": "step", "keys": [[0, 0, 0, 0], [0.2, 0, 1, 0]]},
    {"path": "Body/ArmR", "property": "scale", "interpolation": "smooth",
     "keys": [[0, 1, 1, 1], [0.3, 2, 2, 2], [0.6, 1, 1, 1]]}
  ],
  "events": [{"time": 0.35, "name": "OnAttackStart"}, {"time": 0.1, "name": "StartDetect", "string": "axe"}]
})";

TEST(AnimationClipTest, ReadsChannelsAndEventsAndSamplesEachInterpolation) {
    auto clip = ClipFrom(kChop);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Chop");
    EXPECT_FLOAT_EQ(clip->Length(), 0.6f);
    EXPECT_TRUE(clip->Loop());
    ASSERT_EQ(clip->Channels().size(), 3u);
    ASSERT_EQ(clip->Events().size(), 2u);
    EXPECT_EQ(clip->Events()[0].name, "StartDetect"); // sorted by time
    EXPECT_EQ(clip->Events()[0].stringParameter, "axe");

    float v[3];
    // Halfway between the keys at 0 and 0.3, so half of -90.
    clip->Channels()[0].Evaluate(0.15f, v);
    EXPECT_FLOAT_EQ(v[0], -45.f);
    clip->Channels()[1].Evaluate(0.19f, v);
    EXPECT_FLOAT_EQ(v[1], 0.f); // step holds until the next key
    clip->Channels()[1].Evaluate(0.5f, v);
    EXPECT_FLOAT_EQ(v[1], 1.f);
    clip->Channels()[2].Evaluate(0.3f, v);
    EXPECT_FLOAT_EQ(v[0], 2.f);
    // Smooth is flat at the first key and the peak: slower than linear leaving one, faster nearing the other.
    clip->Channels()[2].Evaluate(0.05f, v);
    // Linear would give exactly 1 + 0.05 / 0.3, which is 1 + 1/6, so the smooth value must lie
    // below it. At 0.25 the linear value is 1 + 5/6 and the smooth one must lie above.
    EXPECT_LT(v[0], 1.f + 1.f / 6.f);
    clip->Channels()[2].Evaluate(0.25f, v);
    EXPECT_GT(v[0], 1.f + 5.f / 6.f);
    EXPECT_LT(v[0], 2.f);
}

TEST(AnimationClipTest, SampleOnPosesTheNamedChildrenWithoutPlaying) {
    test::Rig rig;
    auto clip = ClipFrom(kChop);
    // At 0.3 the rotation is on its -90 key, the step at 0.2 has passed and the scale is at its
    // peak of 2.
    clip->SampleOn(rig.root->GetTransform(), 0.3f);
    glm::vec3 forward = rig.arm->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, 1.f, 1e-5f); // -90 degrees about x points forward up
    EXPECT_EQ(rig.body->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(rig.arm->GetTransform().LocalScale(), glm::vec3(2.f));
    // Going back in time must restore the first step key, so a sample depends on its time and not
    // on the one before.
    clip->SampleOn(rig.root->GetTransform(), 0.f);
    EXPECT_EQ(rig.body->GetTransform().LocalPosition(), glm::vec3(0.f));
}

// Takes the values of a custom "alpha" channel and declines other properties by returning false.
// The start value of -1 lies outside the channel's 0 to 1, so a value that never arrived would
// show.
struct Fader : Component, AnimatedPropertyReceiver {
    float alpha = -1.f;
    bool SetAnimatedProperty(std::string_view property, std::span<const float> values) override {
        if (property != "alpha")
            return false;
        alpha = values[0];
        return true;
    }
};

TEST(AnimationClipTest, ActiveAndCustomPropertiesReachTheirObjects) {
    test::Rig rig;
    auto* fader = rig.body->AddComponent<Fader>();
    auto clip = ClipFrom(R"({"length": 1, "channels": [
        {"path": "Body", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Body/ArmR", "property": "active", "keys": [[0, 0], [0.5, 1]]}]})");
    ASSERT_TRUE(clip);
    // A linear blend of the active keys would already be 0.5 here, yet the arm must still be off.
    // The sample at 0.75 then has to reach the arm while it is inactive to switch it on.
    clip->SampleOn(rig.root->GetTransform(), 0.25f);
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
    EXPECT_FALSE(rig.arm->ActiveSelf());
    clip->SampleOn(rig.root->GetTransform(), 0.75f);
    EXPECT_TRUE(rig.arm->ActiveSelf());
}

TEST(AnimationClipTest, BrokenPartsAreLoggedAndSkipped) {
    LogCapture log;
    // Three parts are broken, one message each: a position key with only two values after its
    // time, a channel without keys and an event without a time. The second channel is complete and
    // survives.
    auto clip = ClipFrom(R"({"channels": [
        {"path": "Body", "property": "position", "keys": [[0, 1, 2]]},
        {"path": "Body", "property": "position", "keys": [[0, 1, 2, 3], [2, 0, 0, 0]]},
        {"property": "scale"}],
      "events": [{"name": "NoTime"}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels().size(), 1u);
    EXPECT_FLOAT_EQ(clip->Length(), 2.f); // no length: the last key
    EXPECT_TRUE(clip->Events().empty());
    EXPECT_EQ(log.Count("Animation clip 'test'"), 3);
    // A negative length or a root that is not an object rejects the whole clip instead of a part
    // of it.
    EXPECT_EQ(ClipFrom(R"({"length": -1})"), nullptr);
    EXPECT_EQ(ClipFrom(R"([1, 2])"), nullptr);

    // A missing object is reported once and found when it appears (models build their nodes late).
    test::Rig rig;
    auto late = ClipFrom(
        R"({"length": 1, "channels": [{"path": "Body/Late", "property": "position", "keys": [[0, 1, 1, 1]]}]})");
    ClipBinding binding(*late, rig.root->GetTransform());
    binding.Sample(0.5f);
    binding.Sample(0.5f);
    EXPECT_EQ(log.Count("no object 'Body/Late' under 'Rig'"), 1);
    SceneObject* node = rig.scene.CreateObject("Late", &rig.body->GetTransform());
    // The same binding is used again, so it has to look for the missing object anew on later
    // samples.
    binding.Sample(0.5f);
    EXPECT_EQ(node->GetTransform().LocalPosition(), glm::vec3(1.f));
}

TEST(ClipCursorTest, EventsFireOncePerLoopAtTheirTime) {
    auto clip = ClipFrom(R"({"length": 1, "loop": true,
        "events": [{"time": 0, "name": "Start"}, {"time": 0.5, "name": "Hit"}, {"time": 1, "name": "End"}]})");
    ClipCursor cursor;
    std::vector<std::string> fired;
    auto record = [&](const AnimationEvent& e) {
        fired.push_back(e.name);
        return true;
    };
    // The first step includes time 0 itself, otherwise "Start" would be lost.
    cursor.Advance(clip.get(), true, 0.4f, record);
    EXPECT_EQ(fired, (std::vector<std::string>{"Start"}));
    cursor.Advance(clip.get(), true, 0.1f, record); // lands exactly on the hit
    // This step begins at 0.5, where the last one ended, and must not fire the hit a second time.
    cursor.Advance(clip.get(), true, 0.1f, record);
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "Hit"}));
    fired.clear();
    // From 0.6 to 2.6 the cursor passes the ends at 1 and 2 and the hits at 1.5 and 2.5.
    cursor.Advance(clip.get(), true, 2.f, record); // a stall across two loop ends
    EXPECT_EQ(fired, (std::vector<std::string>{"End", "Start", "Hit", "End", "Start", "Hit"}));
    EXPECT_EQ(cursor.loops, 2);
    EXPECT_NEAR(cursor.Normalized(clip.get()), 2.6f, 1e-5f);

    // A long stall catches up without replaying every loop's events.
    fired.clear();
    cursor.Advance(clip.get(), true, 1e7f, record);
    // Three events for each replayed loop up to the cap, plus three for the loops only partly
    // covered. The loop counter still has to take in the whole stall, about ten million loops of 1
    // s.
    EXPECT_LE(fired.size(), 3u * ClipCursor::kMaxLoopsPerStep + 3u);
    EXPECT_GT(cursor.loops, 9'000'000);

    // A clip that does not loop ends once, with its last event.
    ClipCursor once;
    fired.clear();
    EXPECT_FALSE(once.Advance(clip.get(), false, 0.7f, record));
    // Reaching the end returns true, and so does each later call, but "End" is not fired again and
    // the time stays at the clip's length.
    EXPECT_TRUE(once.Advance(clip.get(), false, 5.f, record));
    EXPECT_TRUE(once.Advance(clip.get(), false, 5.f, record));
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "Hit", "End"}));
    EXPECT_FLOAT_EQ(once.time, 1.f);
}

} // namespace
} // namespace tc
