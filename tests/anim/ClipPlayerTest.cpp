/*
 * Tests the player that runs single clips by name, without states or parameters. The fixture gives
 * it three clips: a short hit with an event, a scale-up of the root and a looping move of the
 * body. Each animates a different property, so the rig shows which one has posed it.
 */
#include "AnimTestUtil.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

const char* kHit = R"({"name": "anim_TreeHit", "length": 0.4,
    "channels": [{"path": "Body", "property": "rotation", "keys": [[0, 0, 0, 0], [0.2, 0, 0, 10], [0.4, 0, 0, 0]]}],
    "events": [{"time": 0.2, "name": "Peak"}]})";
const char* kPopUp = R"({"name": "anim_TreePopUp", "length": 1,
    "channels": [{"path": "", "property": "scale", "keys": [[0, 0, 0, 0], [1, 1, 1, 1]]}]})";
const char* kIdle = R"({"name": "Idle", "length": 2, "loop": true,
    "channels": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [2, 0, 4, 0]]}]})";

// Steps the rig at 60 frames a second and records event names in firing order.
class ClipPlayerTest : public testing::Test {
protected:
    ClipPlayerTest() {
        player = rig.root->AddComponent<ClipPlayer>();
        // Added first, so it is the default that Play() without a name uses.
        player->AddClip(test::ClipFrom(kHit));
        player->AddClip(test::ClipFrom(kPopUp));
        player->AddClip(test::ClipFrom(kIdle));
        player->AddEventListener([this](const AnimationEvent& e) { fired.push_back(e.name); });
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.f)); i < n; ++i)
            rig.Frame(1.f / 60.f);
    }
    float BodyRoll() const { return rig.body->GetTransform().LocalEulerAngles().z; }

    test::Rig rig;
    ClipPlayer* player = nullptr;
    std::vector<std::string> fired;
};

TEST_F(ClipPlayerTest, DefaultClipPlaysOnceAndStopsOnItsLastPose) {
    EXPECT_EQ(player->DefaultClip()->Name(), "anim_TreeHit");
    ASSERT_TRUE(player->Play());
    Run(0.2f);
    EXPECT_NEAR(BodyRoll(), 10.f, 1e-3f);
    // Now 0.6 s, past the end at 0.4. A w of 1 means no rotation, which is the last key.
    Run(0.4f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(rig.body->GetTransform().LocalRotation().w, 1.f, 1e-6f);
    EXPECT_EQ(fired, std::vector<std::string>{"Peak"});
    // Playing again starts from the beginning.
    player->Play();
    // Halfway to the peak at 0.2 s, so half of 10 degrees.
    Run(0.1f);
    EXPECT_NEAR(BodyRoll(), 5.f, 1e-3f);
}

TEST_F(ClipPlayerTest, NamedLoopingClipAndStop) {
    ASSERT_TRUE(player->Play("Idle"));
    Run(3.f);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_NEAR(rig.body->GetTransform().LocalPosition().y, 2.f, 1e-3f); // 1 s into its second loop
    player->Stop();
    // Stopping keeps the pose where it was instead of returning to the start.
    Run(0.5f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(rig.body->GetTransform().LocalPosition().y, 2.f, 1e-3f);
}

TEST_F(ClipPlayerTest, SampleSetsAPoseWithoutPlaying) {
    player->Play("Idle");
    // Sampling ends the clip that was playing, or Idle would go on moving the body.
    player->Sample("anim_TreePopUp", 0.f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(rig.root->GetTransform().LocalScale(), glm::vec3(0.f));
    Run(0.5f);
    EXPECT_EQ(rig.root->GetTransform().LocalScale(), glm::vec3(0.f));
    player->Sample("anim_TreePopUp", player->GetClip("anim_TreePopUp")->Length());
    EXPECT_EQ(rig.root->GetTransform().LocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(fired.empty());
}

TEST_F(ClipPlayerTest, PlaysAutomaticallyWhenEnabledAndRefusesUnknownClips) {
    SceneObject* tree = rig.scene.CreateObject("Tree");
    // Switched off first, so that the component is enabled only after its clip has been added and
    // has something to play.
    tree->SetActive(false);
    auto* hit = tree->AddComponent<ClipPlayer>();
    hit->AddClip(test::ClipFrom(kPopUp));
    tree->SetActive(true);
    EXPECT_TRUE(hit->IsPlaying("anim_TreePopUp"));

    LogCapture log;
    EXPECT_FALSE(player->Play("anim_Missing"));
    player->Sample("anim_Missing", 0.f);
    // One message from Play and one from Sample.
    EXPECT_EQ(log.Count("has no clip 'anim_Missing'"), 2);
}

} // namespace
} // namespace tc
