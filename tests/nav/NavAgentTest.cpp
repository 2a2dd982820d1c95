#include "NavFixture.h"

#include "engine/app/EngineContext.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/scene/Prefab.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace tc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The wall field: ground x -10..10, z -5..25, a wall across x -6..6 at z 9.5..10.5.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Install(ctx);
        ASSERT_TRUE(world.Load(test::BakeFixture("wall_field.json"), "wall_field"));
    }

    NavAgent* Spawn(const glm::vec3& at, float speed = 4.f) {
        SceneObject* object = ctx.scene.CreateObject("Walker");
        object->GetTransform().SetPosition(at);
        auto* agent = object->AddComponent<NavAgent>();
        agent->maxSpeed = speed;
        return agent;
    }
    // Runs frames until done() or the time is up; each frame is checked by every().
    bool RunUntil(
        const std::function<bool()>& done, double seconds, const std::function<void()>& every = [] {}) {
        for (double t = 0; t < seconds; t += kFrame) {
            ctx.RunFrame(kFrame);
            every();
            if (done())
                return true;
        }
        return false;
    }
    static bool Inside(const glm::vec3& p, glm::vec2 min, glm::vec2 max) {
        return p.x > min.x && p.x < max.x && p.z > min.y && p.z < max.y;
    }

    EngineContext ctx{tc::TestEngineOptions()};
    NavWorld world;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndTheCutToTheEndOfItsPath) {
    // The way round the wall's left end is closed by a cut, so the agent must take the right.
    world.AddCut({-8, 0, 10}, {4, 4});
    NavAgent* agent = Spawn({0, 0, 3});
    agent->destination = {0, 0, 17};
    agent->SearchPath();
    EXPECT_FALSE(agent->ReachedEndOfPath());

    float maxX = -100.f;
    bool enteredWall = false, enteredCut = false;
    bool arrived = RunUntil([&] { return agent->ReachedEndOfPath(); }, 20.0,
                            [&] {
                                glm::vec3 p = agent->GetTransform().Position();
                                maxX = std::max(maxX, p.x);
                                enteredWall |= Inside(p, {-6, 9.5f}, {6, 10.5f});
                                enteredCut |= Inside(p, {-10, 8}, {-6, 12});
                            });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(enteredWall);
    EXPECT_FALSE(enteredCut);
    EXPECT_GT(maxX, 6.f) << "went round the right end";
    glm::vec3 end = agent->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 17)), 0.25f);
    // It faces the way it walked in (roughly +z at the end).
    EXPECT_GT(agent->GetTransform().Forward().z, 0.f);
    // It stays put and arrived until asked again.
    RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(agent->ReachedEndOfPath());
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), end), 0.05f);
    agent->destination = {0, 0, 20};
    agent->SearchPath();
    EXPECT_FALSE(agent->ReachedEndOfPath());
}

TEST_F(NavAgentTest, ACutLandingOnAWalkingAgentDoesNotEndItsPath) {
    // A truck's road cut appears under a worker crossing the road: it steps off and walks on.
    NavAgent* agent = Spawn({0, 0, 12});
    agent->destination = {0, 0, 23};
    agent->SearchPath();
    ASSERT_TRUE(RunUntil([&] { return agent->GetTransform().Position().z > 15.f; }, 10.0));
    world.AddCut(agent->GetTransform().Position(), {6, 6});
    ASSERT_TRUE(RunUntil([&] { return agent->ReachedEndOfPath(); }, 20.0));
    glm::vec3 end = agent->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 23)), 0.25f);
}

TEST_F(NavAgentTest, StandsWhileItCannotMoveAndFollowsItsObject) {
    NavAgent* agent = Spawn({0, 0, 0});
    agent->destination = {8, 0, 0};
    agent->SearchPath();
    RunUntil([] { return false; }, 0.5);
    EXPECT_GT(glm::length(agent->Velocity()), 1.f);
    // The object moves with the agent in the same frame, so sampling its position gives the agent's velocity.
    glm::vec3 from = agent->GetTransform().Position();
    ctx.RunFrame(kFrame);
    glm::vec3 sampled = (agent->GetTransform().Position() - from) / static_cast<float>(kFrame);
    EXPECT_LT(glm::distance(sampled, agent->Velocity()), 0.05f);

    agent->canMove = false;
    glm::vec3 held = agent->GetTransform().Position();
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));
    EXPECT_FALSE(agent->ReachedEndOfPath());

    // Fine-tuning moves the object; the agent goes along and walks on from there.
    glm::vec3 nudged = held + glm::vec3(0, 0, 1.2f);
    agent->GetTransform().SetPosition(nudged);
    RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(agent->GetTransform().Position(), nudged);
    agent->canMove = true;
    ctx.RunFrame(kFrame);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), nudged), 0.2f) << "no jump back";
    ASSERT_TRUE(RunUntil([&] { return agent->ReachedEndOfPath(); }, 10.0));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), glm::vec3(8, 0, 0)), 0.25f)
        << agent->GetTransform().Position().x << " " << agent->GetTransform().Position().z;
}

TEST_F(NavAgentTest, StandingAgentIsNotPushedAwayByWalkers) {
    NavAgent* stander = Spawn({0, 0, 5});
    stander->canMove = false;
    std::vector<NavAgent*> walkers;
    for (int i = 0; i < 4; ++i) {
        walkers.push_back(
            Spawn({-6.f + 0.3f * static_cast<float>(i), 0, 5.f + 0.2f * static_cast<float>(i)}));
        walkers.back()->destination = {6, 0, 5};
        walkers.back()->SearchPath();
    }
    RunUntil([] { return false; }, 4.0);
    EXPECT_EQ(stander->GetTransform().Position(), glm::vec3(0, 0, 5));
    for (auto* w : walkers)
        EXPECT_GT(w->GetTransform().Position().x, 3.f);
}

TEST_F(NavAgentTest, EndOfPathIsReachedWhenTheDestinationIsWalledOffOrCrowded) {
    // A ring of cuts closes off an island round (0, 18): the path ends at the closest point outside.
    world.AddCut({0, 0, 15}, {9, 1});
    world.AddCut({0, 0, 21}, {9, 1});
    world.AddCut({-4, 0, 18}, {1, 7});
    world.AddCut({4, 0, 18}, {1, 7});
    world.FlushCuts();
    NavAgent* blocked = Spawn({0, 0, 3});
    blocked->destination = {0, 0, 18};
    blocked->SearchPath();
    ASSERT_TRUE(RunUntil([&] { return blocked->ReachedEndOfPath(); }, 15.0));
    glm::vec3 end = blocked->GetTransform().Position();
    EXPECT_FALSE(Inside(end, {-4.5f, 14.5f}, {4.5f, 21.5f}));
    // Detour ends a partial path at the best node it found: close to the ring, not necessarily closest.
    EXPECT_LT(glm::distance(end, glm::vec3(0, 0, 18)), 6.f);
    blocked->GetObject().SetActive(false);

    // Six workers sent to one loading place: none can stand on it, all of them get there.
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 6; ++i) {
        crowd.push_back(Spawn({-4.f + 1.5f * static_cast<float>(i), 0, 3}));
        crowd.back()->destination = {0, 0, 6};
        crowd.back()->SearchPath();
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::all_of(crowd.begin(), crowd.end(), [](NavAgent* a) { return a->ReachedEndOfPath(); });
        },
        15.0));
    for (auto* a : crowd)
        EXPECT_LT(glm::distance(a->GetTransform().Position(), glm::vec3(0, 0, 6)), 2.5f);
}

TEST_F(NavAgentTest, HugeFrameIsClampedInsteadOfScatteringTheCrowd) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(
            Spawn({-1.f + 0.3f * static_cast<float>(i % 4), 0, 2.f + 0.3f * static_cast<float>(i / 4)}));
        agents.back()->destination = {0, 0, 6};
        agents.back()->SearchPath();
    }
    ctx.RunFrame(kFrame);
    std::vector<glm::vec3> before;
    for (auto* a : agents)
        before.push_back(a->GetTransform().Position());
    world.Update(5.f);
    const float reach = 4.f * NavCrowd::kMaxStep * NavCrowd::kMaxSubsteps;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        glm::vec3 p = agents[i]->GetTransform().Position();
        EXPECT_LT(glm::distance(p, before[i]), reach + 0.3f);
        EXPECT_TRUE(world.IsWalkable(p));
    }
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowdAndNewGraphsKeepThem) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 150; ++i) {
        agents.push_back(
            Spawn({-9.f + static_cast<float>(i % 15) * 1.2f, 0, -4.f + static_cast<float>(i / 15) * 1.2f}));
        agents.back()->destination = {0, 0, 20};
        agents.back()->SearchPath();
    }
    RunUntil([] { return false; }, 0.5);
    EXPECT_GE(world.CrowdCapacity(), 150);
    EXPECT_TRUE(std::all_of(agents.begin(), agents.end(), [](NavAgent* a) { return a->OnMesh(); }));
    EXPECT_GT(glm::length(agents[0]->Velocity()), 0.5f);

    // The level's graph replaced: agents stay where they are and walk on.
    glm::vec3 before = agents[7]->GetTransform().Position();
    ASSERT_TRUE(world.Load(test::BakeFixture("wall_field.json"), "wall_field"));
    ctx.RunFrame(kFrame);
    EXPECT_LT(glm::distance(agents[7]->GetTransform().Position(), before), 0.3f);
    RunUntil([] { return false; }, 0.5);
    EXPECT_GT(glm::length(agents[7]->Velocity()), 0.5f);
    EXPECT_GT(agents[7]->GetTransform().Position().z, before.z);

    // Disabled agents leave the crowd.
    agents[3]->GetObject().SetActive(false);
    EXPECT_EQ(world.AgentCount(), 149);
}

TEST_F(NavAgentTest, PrefabBuildsAnAgentWithItsFields) {
    RegisterNavComponents(ctx.scene.Registry());
    Prefab prefab("Feller", nlohmann::json::parse(R"({"name": "Feller", "position": [2, 0, 2],
        "components": [{"type": "NavAgent", "maxSpeed": 6.5, "radius": 0.3, "canMove": false,
                         "avoidanceQuality": 1, "acceleration": "fast"}]})"));
    SceneObject* feller = ctx.scene.Instantiate(prefab);
    auto* agent = feller->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 6.5f);
    EXPECT_FLOAT_EQ(agent->radius, 0.3f);
    EXPECT_FALSE(agent->canMove);
    EXPECT_EQ(agent->avoidanceQuality, 1);
    EXPECT_FLOAT_EQ(agent->acceleration, 20.f) << "a field of the wrong type keeps its default";
    ctx.RunFrame(kFrame);
    EXPECT_TRUE(agent->OnMesh());
    EXPECT_TRUE(ctx.scene.Registry().Has("NavCut"));
}

} // namespace
} // namespace tc
