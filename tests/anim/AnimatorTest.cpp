/*
 * Tests the Animator as a state machine that plays clips: parameters choose transitions, states
 * drive clip time, and clips pose the rig and fire events. Most tests use one controller and the
 * AnimatorTest fixture, set parameters, run frames and then read the state name, the body's
 * position or the recorded events. A transition is taken during a frame and the new state starts
 * to advance on the next one, so many tests run a single frame before they measure time. The last
 * test loads the same data from disk through the library and a prefab.
 */
#include "AnimTestUtil.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Prefab.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tc {
namespace {

// The worker's kind of controller: idle, run (speed from a parameter), a looping chop with a hit
// event, a celebration chosen by number, a one-shot exit, and a trigger reachable from any state.
const char* kController = R"({
  "name": "Feller",
  "parameters": [
    {"name": "Run", "type": "bool"}, {"name": "Chop", "type": "bool"}, {"name": "Celebrate", "type": "int"},
    {"name": "RunSpeed", "type": "float", "default": 1}, {"name": "Wave", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Run", "clip": "Run", "speedParameter": "RunSpeed"},
    {"name": "Sprint", "clip": "Run", "speed": 2},
    {"name": "Chop", "clip": "Chop"},
    {"name": "Celebrate", "clip": "Idle"},
    {"name": "Exit", "clip": "Exit"},
    {"name": "Wave", "clip": "Exit"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "if"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Sprint", "conditions": [{"parameter": "RunSpeed", "mode": "greater", "value": 1.5}]},
    {"from": "Idle", "to": "Chop", "conditions": [{"parameter": "Chop", "mode": "if"}]},
    {"from": "Chop", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Chop", "mode": "ifNot"}]},
    {"from": "any", "to": "Celebrate", "conditions": [{"parameter": "Celebrate", "mode": "equals", "value": 5}]},
    {"from": "any", "to": "Wave", "conditions": [{"parameter": "Wave", "mode": "if"}]},
    {"from": "Wave", "to": "Idle", "exitTime": 1}
  ]
})";

// The body's position tells which clip is posing the rig: Idle keeps it at zero, Run moves x from
// 0 to 10 within a second, and Chop holds y at 2. Exit only touches scale, which no other clip
// here animates. The keys are the clip names used in the controller's states.
const std::map<std::string, std::string> kClips = {
    {"Idle", R"({"name": "Idle", "length": 1, "loop": true,
                "channels": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})"},
    {"Run", R"({"name": "Run", "length": 1, "loop": true,
               "channels": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]]}]})"},
    {"Chop", R"({"name": "Chop", "length": 0.6, "loop": true,
                "channels": [{"path": "Body", "property": "position", "keys": [[0, 0, 2, 0], [0.6, 0, 2, 0]]},
                             {"path": "Body/ArmR", "property": "rotation", "keys": [[0, 0, 0, 0], [0.6, -90, 0, 0]]}],
                "events": [{"time": 0.35, "name": "OnAttackStart"}]})"},
    {"Exit", R"({"name": "Exit", "length": 0.5,
                "channels": [{"path": "Body", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 0, 0, 0]]}]})"},
};

// The controller asks the callback for each clip by name. at() throws on a name that kClips lacks,
// so a misspelt clip fails the test instead of leaving a state empty.
std::shared_ptr<const AnimatorController> MakeController() {
    return AnimatorController::FromJson(
        nlohmann::json::parse(kController), "Feller",
        [](std::string_view name) { return test::ClipFrom(kClips.at(std::string(name))); });
}

// A rig with an Animator on its root, stepped at 60 frames a second. Each event is stored with the
// game time of the frame that fired it, not with its own time inside the clip.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        animator = rig.root->AddComponent<Animator>();
        animator->SetController(MakeController());
        animator->AddEventListener([this](const AnimationEvent& e) {
            events.push_back({e.name, rig.clock.Time()});
        });
    }
    void Run(float seconds) {
        // Rounding to whole frames matters: 0.1 s must be 6 frames even if the float product lands
        // just below 6.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.f)); i < n; ++i)
            rig.Frame(1.f / 60.f);
    }
    glm::vec3 Body() const { return rig.body->GetTransform().LocalPosition(); }

    test::Rig rig;
    Animator* animator = nullptr;
    std::vector<std::pair<std::string, float>> events;
};

// One parameter change and the state it must lead to from Idle. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* expected;
};

class AnimatorTransitionTest : public AnimatorTest, public testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionTest, EachParameterKindTakesItsTransition) {
    Run(0.1f);
    ASSERT_EQ(animator->CurrentStateName(), "Idle");
    GetParam().set(*animator);
    // One frame has to be enough for the transition to be taken.
    rig.Frame(1.f / 60.f);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().expected);
}

// Two cases must stay in Idle: the number 4 where 5 is asked for, and a RunSpeed of 1.5, which
// equals the limit and shows that "greater" is strict.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimatorTransitionTest,
    testing::Values(
        TransitionCase{"Bool", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
        TransitionCase{"IntEquals", [](Animator& a) { a.SetInteger("Celebrate", 5); }, "Celebrate"},
        TransitionCase{"IntOther", [](Animator& a) { a.SetInteger("Celebrate", 4); }, "Idle"},
        TransitionCase{"FloatGreater", [](Animator& a) { a.SetFloat("RunSpeed", 2.f); }, "Sprint"},
        TransitionCase{"FloatNotGreater", [](Animator& a) { a.SetFloat("RunSpeed", 1.5f); }, "Idle"},
        TransitionCase{"Trigger", [](Animator& a) { a.SetTrigger("Wave"); }, "Wave"}),
    [](const testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesLeadOn) {
    animator->SetTrigger("Wave");
    rig.Frame(1.f / 60.f);
    ASSERT_EQ(animator->CurrentStateName(), "Wave");
    // The trigger was used up: the any-state transition does not restart the state.
    Run(0.3f);
    EXPECT_EQ(animator->CurrentStateName(), "Wave");
    // 0.3 s of the 0.5 s clip is about 0.6. A state restarted on each frame would stay near zero.
    EXPECT_GT(animator->NormalizedTime(), 0.5f);
    // Together 0.55 s, past the clip's end at 0.5 s, where exit time 1 lets the transition go
    // without any condition.
    Run(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The one-shot clip's last pose stayed: Idle does not animate scale.
    EXPECT_EQ(rig.body->GetTransform().LocalScale(), glm::vec3(0.f));
}

TEST_F(AnimatorTest, AnyStateDoesNotReenterItselfWhileItsConditionHolds) {
    animator->SetInteger("Celebrate", 5);
    Run(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Celebrate");
    // Of the 30 frames the first takes the transition, so 29 move the 1 s clip to about 0.483. The
    // parameter stays at 5 all the time.
    EXPECT_GT(animator->NormalizedTime(), 0.45f);
}

TEST_F(AnimatorTest, ChopEventsFireOncePerLoopAtTheirTime) {
    animator->SetBool("Chop", true);
    rig.Frame(1.f / 60.f); // takes the transition; the chop starts next frame
    float chopStart = rig.clock.Time();
    Run(3.f);
    ASSERT_EQ(events.size(), 5u); // loops at 0.35, 0.95, 1.55, 2.15, 2.75
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(events[k].first, "OnAttackStart");
        // An event fires on the first frame at or after its time, so it may be late by less than
        // one frame. The small slack below covers float rounding. The sixth hit would be due at
        // 3.35 s, after the run.
        float due = chopStart + 0.35f + 0.6f * static_cast<float>(k);
        EXPECT_GE(events[k].second, due - 1e-4f) << k;
        EXPECT_LT(events[k].second, due + 1.f / 60.f) << k;
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesPoseEventsAndTransitions) {
    animator->SetBool("Chop", true);
    Run(0.2f);
    glm::quat pose = rig.arm->GetTransform().LocalRotation();
    // Stopped at about 0.2 s, before the hit at 0.35, so the two frozen seconds would show any
    // event that still fired.
    animator->SetSpeed(0.f);
    animator->SetBool("Chop", false);
    Run(2.f);
    EXPECT_EQ(rig.arm->GetTransform().LocalRotation(), pose);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(animator->CurrentStateName(), "Chop");
    animator->SetSpeed(1.f);
    // The parameter was cleared during the freeze and takes effect on the first moving frame. The
    // name is already Idle although the 0.2 s fade has only begun.
    rig.Frame(1.f / 60.f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPose) {
    animator->SetBool("Chop", true);
    Run(0.2f);
    ASSERT_NEAR(Body().y, 2.f, 1e-5f);
    animator->SetBool("Chop", false);
    rig.Frame(1.f / 60.f); // transition taken, 0.2 s fade
    // Half of the 0.2 s fade from y = 2 to y = 0, so the body should be near 1. The wide limits
    // leave room for the exact frame and the shape of the blend.
    Run(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_GT(Body().y, 0.5f);
    EXPECT_LT(Body().y, 1.5f);
    // About 0.3 s since the transition, so the fade is over and only Idle poses the body.
    Run(0.2f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Body().y, 0.f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
    // Also stays below the 1.5 that would open the way from Idle to Sprint.
    animator->SetFloat("RunSpeed", 0.5f);
    animator->SetBool("Run", true);
    rig.Frame(1.f / 60.f);
    Run(0.5f);
    EXPECT_NEAR(Body().x, 2.5f, 0.1f); // half speed: a quarter of the 10-unit run
}

TEST_F(AnimatorTest, PlayJumpsToAStateFromItsStart) {
    animator->SetBool("Chop", true);
    Run(0.5f);
    events.clear();
    animator->SetBool("Run", true); // or Run leaves for Idle at once
    animator->Play("Run");
    // Play takes effect at once, without a frame in between.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.f);
    // A tenth of the 1 s clip moves the body 1 of its 10 units.
    rig.Frame(0.1f);
    EXPECT_NEAR(Body().x, 1.f, 1e-4f);
    // The second argument sets where the state starts, here the middle of the clip.
    animator->Play("Run", 0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);

    LogCapture log;
    animator->Play("Missing");
    animator->SetBool("Missing", true);
    // "Run" is a bool, so a float is refused and the value set earlier must survive, as the last
    // check shows.
    animator->SetFloat("Run", 0.f);
    animator->SetFloat("Run", 0.f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_TRUE(log.Contains("no state 'Missing'"));
    EXPECT_TRUE(log.Contains("no parameter 'Missing'"));
    EXPECT_EQ(log.Count("not a float parameter 'Run'"), 1); // warned once
    EXPECT_TRUE(animator->GetBool("Run"));
}

// Counts hits by adding the comparison's result, 1 for a match and 0 otherwise. It never registers
// with the Animator: implementing the receiver on the same object is enough.
struct HitDetector : Component, AnimationEventReceiver {
    int hits = 0;
    void OnAnimationEvent(const AnimationEvent& e) override { hits += e.name == "OnAttackStart"; }
};

TEST_F(AnimatorTest, ReceiversOnTheObjectGetTheEventsAndListenersCanChangeState) {
    auto* detector = rig.root->AddComponent<HitDetector>();
    animator->AddEventListener([this](const AnimationEvent&) {
        // Cleared before the jump, or Idle would lead straight back to Chop on the next frame.
        // Both calls run inside the event's dispatch, so the Animator has to cope with its state
        // changing there.
        animator->SetBool("Chop", false);
        animator->Play("Idle");
    });
    animator->SetBool("Chop", true);
    Run(0.5f);
    EXPECT_EQ(detector->hits, 1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Writes the clips and the controller into a temporary folder, then lets a prefab's Animator find
// them by path. Files end in .json, while the paths in the controller and the prefab leave that
// out.
TEST(AnimatorAssetTest, PrefabAnimatorLoadsItsControllerThroughTheLibrary) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "tc_anim_assets";
    // A run that was cut short may have left files behind.
    fs::remove_all(root);
    fs::create_directories(root / "Animations");
    auto write = [&](const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root / path) << text;
    };
    for (auto& [name, text] : kClips)
        write("Animations/" + name + ".json", text);
    std::string controller = kController;
    for (auto& [name, text] : kClips) {
        // The closing quote is part of the pattern, so only the full name matches. Run is used by
        // two states and Exit by two as well, hence the inner loop. The replaced text has
        // "Animations/" after the quote and cannot match again.
        std::string from = "\"clip\": \"" + name + "\"";
        std::string to = "\"clip\": \"Animations/" + name + "\"";
        for (auto pos = controller.find(from); pos != std::string::npos; pos = controller.find(from, pos + 1))
            controller.replace(pos, from.size(), to);
    }
    write("Animations/Feller.json", controller);

    EngineContext context{tc::TestEngineOptions()};
    context.resources.SetRoots({root});
    // Installed before the prefab is instantiated, so the Animator can find its controller by
    // path.
    auto library = AnimationLibrary::Install(context);
    auto prefab = Prefab::Parse("Worker", R"({"name": "Worker",
        "components": [{"type": "Animator", "controller": "Animations/Feller"}],
        "children": [{"name": "Body", "children": [{"name": "ArmR"}]}]})");
    SceneObject* worker = context.scene.Instantiate(*prefab);
    SceneObject* second = context.scene.Instantiate(*prefab);
    auto* animator = worker->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller(), second->GetComponent<Animator>()->Controller()); // shared
    animator->SetBool("Run", true);
    context.RunFrame(1.0 / 60.0);
    // The frame before took the transition, so this one moves Run by a tenth of its 10 units.
    context.RunFrame(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_NEAR(worker->GetTransform().Find("Body")->LocalPosition().x, 1.f, 1e-4f);

    LogCapture log;
    EXPECT_EQ(library->Clip("Animations/Nothing"), nullptr);
    // A second request for a missing clip returns nullptr again but adds no message.
    EXPECT_EQ(library->Clip("Animations/Nothing"), nullptr);
    EXPECT_EQ(log.Count("Can't load animation clip 'Animations/Nothing'"), 1);
    fs::remove_all(root);
}

} // namespace
} // namespace tc
