/*
 * Checks the scene's objects and components: the order of their callbacks, deferred destruction,
 * activity through the hierarchy, building from prefabs, and transforms. Recorder components write
 * their callbacks as "name.Callback" through g_Log into the fixture's log, which tests compare
 * with the expected order. The fixture's Frame plays the steps in a fixed order: clock, Update,
 * routines, LateUpdate, then the real removal of destroyed objects. A component added to an active
 * object gets Awake and OnEnable at once, while Start waits for the next frame.
 */
#include "engine/scene/Scene.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace tc {
namespace {

std::vector<std::string>* g_Log = nullptr;

// The constructor has defaults so that the registry can make one without arguments; Load then
// takes the name from the prefab's "label", or "?" when there is none.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "", int order = 0) : m_Name(std::move(name)), m_OrderValue(order) {}
    int ExecutionOrder() const override { return m_OrderValue; }
    void Load(const tc::PrefabFields& fields) override { m_Name = fields.Value("label", std::string("?")); }
    std::string m_Name;
    int m_OrderValue = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_Log)
            g_Log->push_back(m_Name + "." + what);
    }
};

struct SceneFixture : ::testing::Test {
    Clock clock;
    Random random{1};
    RoutineRunner routines{clock};
    Scene scene{clock, random, routines};
    std::vector<std::string> log;

    void SetUp() override { g_Log = &log; }
    // log is declared after the scene and so dies before it; without the null here, components
    // destroyed with the scene could write to a dead vector.
    void TearDown() override { g_Log = nullptr; }
    void Frame() {
        clock.BeginFrame(1.0 / 60.0);
        scene.RunUpdate();
        routines.Update();
        scene.RunLateUpdate();
        scene.FlushDestroyed();
    }
};

TEST_F(SceneFixture, LifeCycleRunsInOrderAndUpdatesFollowExecutionOrderThenCreation) {
    SceneObject* a = scene.CreateObject("a");
    a->AddComponent<Recorder>("late", 10);
    a->AddComponent<Recorder>("first", -10);
    a->AddComponent<Recorder>("mid", 0);
    // Awake and OnEnable have already run in the order of AddComponent. Start and Update are
    // sorted by execution order, -10, 0, 10, and all three Starts come before the first Update.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "first.Awake", "first.OnEnable",
                                             "mid.Awake", "mid.OnEnable", "first.Start", "mid.Start",
                                             "late.Start", "first.Update", "mid.Update", "late.Update"}));
}

TEST_F(SceneFixture, DestructionIsDeferredToTheEndOfTheFrameAndHandlesDie) {
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->GetTransform());
    // Only the child has a recorder, so its two callbacks show that destroying the parent takes
    // the subtree with it.
    auto* recorder = child->AddComponent<Recorder>("child");
    Handle<SceneObject> parentHandle(parent);
    Handle<Recorder> componentHandle(recorder);
    Frame();
    log.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentHandle.Alive()) << "the object lives until the end of the frame";
    EXPECT_TRUE(componentHandle.Alive());
    scene.FlushDestroyed();
    EXPECT_FALSE(parentHandle.Alive());
    EXPECT_FALSE(componentHandle.Alive());
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneFixture, DeactivationDisablesTheSubtreeAndStopsItsRoutines) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* leaf = scene.CreateObject("leaf", &root->GetTransform());
    auto* recorder = leaf->AddComponent<Recorder>("leaf");
    int steps = 0;
    // The lambda is a temporary, gone after this statement, so it captures nothing and takes steps
    // as a parameter, which lives in the coroutine's own frame.
    recorder->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(steps));
    Frame();
    root->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    int before = steps;
    Frame();
    Frame();
    EXPECT_EQ(steps, before);
    root->SetActive(true);
    // No frame runs after the reactivation, so OnEnable comes from SetActive itself.
    EXPECT_EQ(log.back(), "leaf.OnEnable");
}

// The labels are in the log from Awake on, so Load must run before it. The position passed to
// Instantiate replaces the prefab's (1, 2, 3), and the trunk sits 1 above it. The component type
// "Missing" is not registered, yet the tree is built.
TEST_F(SceneFixture, PrefabBuildsTheWholeTreeBeforeAwake) {
    scene.Registry().Register<Recorder>("Recorder");
    auto prefab = Prefab::Parse("Test/Tree", R"({
        "name": "Tree", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Recorder", "label": "root" } ],
        "children": [ { "name": "Trunk", "position": [0, 1, 0],
                        "components": [ { "type": "Recorder", "label": "trunk" }, { "type": "Missing" } ] } ]
    })");
    ASSERT_TRUE(prefab);
    SceneObject* tree = scene.Instantiate(*prefab, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetTransform().Position(), glm::vec3(10, 0, 0));
    Transform* trunk = tree->GetTransform().Find("Trunk");
    ASSERT_NE(trunk, nullptr);
    EXPECT_NEAR(trunk->Position().y, 1.f, 1e-5f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "trunk.Awake", "trunk.OnEnable"}));
    EXPECT_NE(tree->GetComponentInChildren<Recorder>(), nullptr);
}

// A key nobody reads (a misspelling) is logged with where it sits, once per prefab; the rest of
// the prefab loads as written.
TEST_F(SceneFixture, PrefabKeysNobodyReadsAreLoggedOncePerPrefab) {
    scene.Registry().Register<Recorder>("Recorder");
    auto prefab = Prefab::Parse("Test/Misspelt", R"({
        "name": "Tree", "positon": [1, 2, 3],
        "children": [ { "name": "Trunk", "components": [ { "type": "Recorder", "label": "trunk", "lable": "x" } ] } ]
    })");
    ASSERT_TRUE(prefab);
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(line);
    });
    scene.Instantiate(*prefab);
    SceneObject* again = scene.Instantiate(*prefab);
    Log::RemoveListener(listener);
    // Two builds, yet each key is reported once. The message for the child's component comes
    // before the one for the root.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Prefab 'Test/Misspelt': 'Tree/Trunk' Recorder has no key 'lable'; did you mean 'label'?",
                  "Prefab 'Test/Misspelt': 'Tree' has no key 'positon'; did you mean 'position'?",
              }));
    EXPECT_EQ(again->GetComponentInChildren<Recorder>()->m_Name, "trunk");

    // BuildAsleep hands the unknown keys over as data, and both are there although they were
    // already logged. An empty component name means the key sits on the object itself.
    std::vector<Scene::UnknownKey> unknown;
    scene.BuildAsleep(*prefab, unknown);
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].object, "Tree/Trunk");
    EXPECT_EQ(unknown[0].component, "Recorder");
    EXPECT_EQ(unknown[1].component, "");
}

// The cached activity must agree with a walk up the hierarchy after every kind of change.
TEST_F(SceneFixture, ActivityFollowsSetActiveAndReparentingThroughTheSubtree) {
    scene.Registry().Register<Recorder>("Recorder");
    auto prefab = Prefab::Parse("Test/Hidden", R"({"name": "Form", "children": [
        {"name": "Panel", "active": false, "children": [{"name": "Button"}]}]})");
    ASSERT_TRUE(prefab);
    SceneObject* form = scene.Instantiate(*prefab);
    SceneObject* panel = &form->GetTransform().Find("Panel")->Object();
    SceneObject* button = &form->GetTransform().Find("Panel/Button")->Object();
    SceneObject* other = scene.CreateObject("other");
    auto active = [&] {
        return std::vector<bool>{form->ActiveInHierarchy(), panel->ActiveInHierarchy(),
                                 button->ActiveInHierarchy(), other->ActiveInHierarchy()};
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false, true})) << "built inactive";
    panel->SetActive(true);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true, true}));
    form->SetActive(false);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false, true}));
    // The button leaves the hidden form for an active parent, so it must turn active though nobody
    // called SetActive on it.
    button->GetTransform().SetParent(&other->GetTransform(), false);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true, true})) << "moved out of the hidden form";
    // panel's own switch is on while form's is off, so other and the button below it must both
    // turn inactive.
    other->GetTransform().SetParent(&panel->GetTransform(), false);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false, false})) << "moved in with its child";
    form->SetActive(true);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true, true}));
}

// Updates only its first frames, switches itself off, adds a component while updating, and
// moves an object between parents: the per-phase lists must call exactly what visiting every
// component does.
class Juggler : public Component {
public:
    explicit Juggler(std::string name, int order, SceneObject* hidden, SceneObject* shown)
        : m_Name(std::move(name)), m_OrderValue(order), m_Hidden(hidden), m_Shown(shown) {}
    int ExecutionOrder() const override { return m_OrderValue; }

protected:
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The new recorder gets the negated order: "late+" at -3 belongs to a place the update
        // pass has already left, "early+" at 3 to one still ahead. Both cases must match the plain
        // visit.
        if (++m_Frames == 2)
            GetObject().AddComponent<Recorder>(m_Name + "+", -m_OrderValue);
        // Both jugglers make this move; the second finds it done. The shown object is inactive
        // under the hidden parent until frame 5 brings it back to the root.
        if (m_Frames == 3)
            m_Shown->GetTransform().SetParent(&m_Hidden->GetTransform(), false);
        if (m_Frames == 5)
            m_Shown->GetTransform().SetParent(nullptr, false);
        // Switched off within Update, so LateUpdate is already skipped on this sixth frame, which
        // leaves 5 notes.
        if (m_Frames == 6)
            SetEnabled(false);
    }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    // There is no null check: the callbacks noted here run only during frames, while g_Log is set.
    void Note(const char* what) { g_Log->push_back(m_Name + "." + what); }
    std::string m_Name;
    int m_OrderValue;
    SceneObject* m_Hidden;
    SceneObject* m_Shown;
    int m_Frames = 0;
};

// Overrides nothing that runs each frame.
class Quiet : public Component {};

TEST_F(SceneFixture, PhaseListsCallWhatVisitingEveryComponentCalls) {
    // Plays the same script with either way of calling. The result is a copy, so clearing log for
    // the second run leaves the first one intact.
    auto play = [&](bool visitEvery) {
        log.clear();
        scene.SetVisitEveryComponent(visitEvery);
        SceneObject* hidden = scene.CreateObject("hidden");
        hidden->SetActive(false);
        SceneObject* shown = scene.CreateObject("shown");
        shown->AddComponent<Recorder>("shownRecorder", 5);
        for (int i = 0; i < 20; ++i)
            shown->AddComponent<Quiet>();
        SceneObject* driver = scene.CreateObject("driver");
        driver->AddComponent<Juggler>("late", 3, hidden, shown);
        driver->AddComponent<Juggler>("early", -3, hidden, shown);
        // Created under an inactive parent, so its first Update comes only once hidden is switched
        // on in the eighth frame.
        scene.CreateObject("inHidden", &hidden->GetTransform())->AddComponent<Recorder>("hiddenRecorder");
        for (int frame = 0; frame < 10; ++frame) {
            if (frame == 7)
                hidden->SetActive(true);
            Frame();
            // Marks the end of the frame, so a call that slips to another frame makes the logs
            // differ.
            log.push_back("--");
        }
        scene.DestroyAll();
        return log;
    };
    std::vector<std::string> lists = play(false);
    std::vector<std::string> visitAll = play(true);
    EXPECT_EQ(lists, visitAll);
    // Equal logs could both lack the recorder that was switched on late, so its update is looked
    // for as well.
    EXPECT_NE(std::find(lists.begin(), lists.end(), "hiddenRecorder.Update"), lists.end());
    EXPECT_EQ(std::count(lists.begin(), lists.end(), "early.LateUpdate"), 5) << "none after it switched off";
}

TEST_F(SceneFixture, TransformKeepsWorldPoseWhenReparented) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    a->GetTransform().SetPosition({5, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    b->GetTransform().SetPosition({5, 0, 3});
    // true keeps the world pose, so the local one must change. b lies 3 along +z from a; with a
    // turned by 90 degrees, a's local x axis points to -z, which makes b's local x equal to -3.
    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_NEAR(b->GetTransform().Position().z, 3.f, 1e-5f);
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, -3.f, 1e-5f);
    // Forward of a yaw of 90 degrees is +x.
    EXPECT_NEAR(a->GetTransform().Forward().x, 1.f, 1e-5f);
    glm::vec3 euler = Transform::ToEuler(Transform::FromEuler({30, 60, 10}));
    EXPECT_NEAR(euler.x, 30.f, 1e-3f);
    EXPECT_NEAR(euler.y, 60.f, 1e-3f);
    EXPECT_NEAR(euler.z, 10.f, 1e-3f);
}

} // namespace
} // namespace tc
