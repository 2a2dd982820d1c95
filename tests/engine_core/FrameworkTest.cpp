/*
 * Exercises three engine services on their own: the event bus with its pooled arguments, the
 * procedure state machine, and the loading of resource files. The bus takes events from Fire and
 * hands them to subscribers in Update, for as long as the subscription object lives. Procedures
 * write their calls to a shared trace, whose order is then compared. Tests that load files write
 * them to a temporary folder first and delete it at the end.
 */
#include "engine/core/LogCapture.h"
#include "engine/framework/EventBus.h"
#include "engine/framework/ProcedureManager.h"
#include "engine/framework/ReferencePool.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tc {
namespace {

class NumberArgs : public GameEventArgs {
public:
    int Id() const override { return EventIdOf<NumberArgs>(); }
    void Clear() override {}
    int value = 0;
};

class OtherArgs : public GameEventArgs {
public:
    int Id() const override { return EventIdOf<OtherArgs>(); }
    void Clear() override {}
};

// Sets value after each acquire, because Clear leaves it alone and a recycled object may still
// hold an old number.
std::unique_ptr<NumberArgs> Make(int value) {
    auto args = ReferencePool::Acquire<NumberArgs>();
    args->value = value;
    return args;
}

TEST(EventBus, DeliversAtTheNextUpdateInFiringOrderAndRecyclesArguments) {
    EventBus bus;
    std::vector<int> seen;
    auto sub = bus.Subscribe<NumberArgs>([&](const NumberArgs& e) { seen.push_back(e.value); });
    bus.Fire(nullptr, Make(1));
    bus.Fire(nullptr, Make(2));
    bus.Fire(nullptr, Make(3));
    EXPECT_TRUE(seen.empty()) << "firing only queues";
    bus.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // All three events were queued together, so none could reuse another's arguments and three are
    // free after the update. The pool is shared by the whole process and may hold more from other
    // tests, hence "at least".
    EXPECT_GE(ReferencePool::StatsOf<NumberArgs>().free, 3u);
    EXPECT_NE(EventIdOf<NumberArgs>(), EventIdOf<OtherArgs>());
}

// Only value 1 fires again, so the chain ends at 2. If such events were delivered within the same
// Update, a handler that keeps firing would hold the frame forever.
TEST(EventBus, EventsFiredWhileDeliveringWaitForTheFollowingUpdate) {
    EventBus bus;
    std::vector<int> seen;
    auto sub = bus.Subscribe<NumberArgs>([&](const NumberArgs& e) {
        seen.push_back(e.value);
        if (e.value == 1)
            bus.Fire(nullptr, Make(2));
    });
    bus.Fire(nullptr, Make(1));
    bus.Update();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    bus.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// The inner scope ends the subscription before anything is fired, so the handler count falls from
// 1 to 0 and the event reaches nobody.
TEST(EventBus, SubscriptionUnsubscribesWhenItDies) {
    EventBus bus;
    int calls = 0;
    {
        auto sub = bus.Subscribe<NumberArgs>([&](const NumberArgs&) { ++calls; });
        EXPECT_EQ(bus.HandlerCount(EventIdOf<NumberArgs>()), 1u);
    }
    bus.Fire(nullptr, Make(1));
    bus.Update();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus.HandlerCount(EventIdOf<NumberArgs>()), 0u);
}

// trace is borrowed, and neither it nor changeOnUpdate has a default: set both before Start, since
// OnEnter already writes through trace.
struct TraceProcedure : Procedure {
    std::vector<std::string>* trace;
    std::string name;
    bool changeOnUpdate;
    void OnEnter(ProcedureManager&) override { trace->push_back(name + ".enter"); }
    void OnLeave(ProcedureManager&, bool) override { trace->push_back(name + ".leave"); }
    void OnUpdate(ProcedureManager& owner, float, float) override;
};
struct First : TraceProcedure {};
struct Second : TraceProcedure {};
void TraceProcedure::OnUpdate(ProcedureManager& owner, float, float) {
    trace->push_back(name + ".update");
    if (changeOnUpdate)
        owner.ChangeProcedure<Second>();
}

// The first Update runs a.update and, inside it, a.leave and b.enter; b gets its own first update
// only on the second call.
TEST(ProcedureManager, ChangeLeavesThenEntersAtOnce) {
    std::vector<std::string> trace;
    ProcedureManager fsm;
    auto* a = fsm.Add<First>();
    a->trace = &trace;
    a->name = "a";
    a->changeOnUpdate = true;
    auto* b = fsm.Add<Second>();
    b->trace = &trace;
    b->name = "b";
    b->changeOnUpdate = false;
    fsm.Start<First>();
    fsm.Update(0.016f, 0.016f);
    fsm.Update(0.016f, 0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter", "a.update", "a.leave", "b.enter", "b.update"}));
    EXPECT_TRUE(fsm.IsCurrent<Second>());
}

// Spaces and slashes between names are accepted; a ".." part, a leading slash, a backslash, signs
// such as % or ; and an empty path are not.
TEST(Resources, PathRules) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"Trees/Pine01", true},      {"Data/UIForm", true},    {"UI/UIForms/Main Menu", true},
        {"../etc/passwd", false},    {"Trees/../../x", false}, {"/etc/passwd", false},
        {"Trees\\Pine01", false},    {"Trees/Pine%01", false}, {"", false},
        {"Sound/chop;rm -rf", false}};
    for (auto& c : cases)
        EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

TEST(Resources, RefusesUnsafePathsAndLogsMissingAssets) {
    auto root = std::filesystem::temp_directory_path() / "tc_resources_test";
    std::filesystem::create_directories(root / "Data");
    std::ofstream(root / "Data" / "Hello.csv") << "a,b\n";
    // This file really exists one level above the root, so the load below fails because of its
    // path and not for want of a file.
    std::ofstream(root / "secret.txt") << "no";
    Resources resources({root / "Data"});
    LogCapture log;
    EXPECT_EQ(resources.LoadText("Hello", ".csv").value_or(""), "a,b\n");
    EXPECT_FALSE(resources.LoadText("../secret", ".txt"));
    EXPECT_TRUE(log.Contains("Refused unsafe resource path '../secret'"));
    EXPECT_FALSE(resources.LoadText("Missing", ".csv"));
    EXPECT_TRUE(log.Contains("Can't find resource 'Missing.csv'"));
    std::filesystem::remove_all(root);
}

// Clearing the cache forgets the parsed prefabs nobody holds; one still held (a level prepared
// for the next level change) is handed out again without a parse.
TEST(Resources, ClearingTheCacheKeepsThePrefabsStillHeld) {
    auto root = std::filesystem::temp_directory_path() / "tc_resources_cache_test";
    std::filesystem::create_directories(root);
    for (const char* name : {"Held", "Dropped"})
        std::ofstream(root / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": []})";
    Resources resources({root});
    auto held = resources.LoadPrefab("Held");
    // Only a raw pointer is kept, so the cache alone holds this prefab. After ClearCache the
    // pointer must not be followed.
    const Prefab* dropped = resources.LoadPrefab("Dropped").get();
    ASSERT_TRUE(held && dropped);
    EXPECT_EQ(resources.LoadPrefab("Dropped").get(), dropped) << "cached while not cleared";
    resources.ClearCache();
    EXPECT_EQ(resources.LoadPrefab("Held"), held);
    // The new content proves a fresh parse; comparing addresses would not, as a new prefab may
    // land where the old one was.
    std::ofstream(root / "Dropped.json") << R"({"name": "Changed", "components": []})";
    auto reloaded = resources.LoadPrefab("Dropped");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Name(), "Changed") << "parsed again from the file";
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace tc
