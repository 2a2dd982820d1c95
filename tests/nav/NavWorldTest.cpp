#include "NavFixture.h"

#include "engine/app/EngineContext.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Sample points of the rectangle (x–z) on a half-unit grid that are walkable, and of all.
struct Samples {
    int walkable = 0;
    int total = 0;
};
Samples Sample(const NavWorld& world, glm::vec2 min, glm::vec2 max) {
    Samples s;
    for (float x = min.x; x <= max.x + 1e-4f; x += 0.5f)
        for (float z = min.y; z <= max.y + 1e-4f; z += 0.5f, ++s.total)
            s.walkable += world.IsWalkable({x, 0, z}) ? 1 : 0;
    return s;
}
int WalkableSamples(const NavWorld& world, glm::vec2 min, glm::vec2 max) {
    return Sample(world, min, max).walkable;
}

TEST(NavWorld, NearestPointIsMeasuredOnTheGroundPlane) {
    NavWorld world;
    EXPECT_FALSE(world.NearestPoint({0, 0, 0})) << "no graph yet";
    ASSERT_TRUE(world.Load(test::BakeFixture("wall_field.json"), "wall_field"));

    // Far above or below the ground still finds the ground right there.
    for (float y : {40.f, -25.f}) {
        auto p = world.NearestPoint({3, y, 3});
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, 3, 1e-3);
        EXPECT_NEAR(p->y, 0, 0.05);
        EXPECT_NEAR(p->z, 3, 1e-3);
    }
    // Off the ground: the nearest edge point, and nothing past the search distance.
    auto edge = world.NearestPoint({20, 0, 3});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->x, 9.6f, 0.3f);
    EXPECT_NEAR(edge->z, 3, 0.3f);
    EXPECT_FALSE(world.NearestPoint({20, 0, 3}, 5.f));
    // Inside the wall: out to its near side.
    auto out = world.NearestPoint({0, 0, 10.3f});
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->z, 10.9f, 0.3f);
}

TEST(NavWorld, LongRoadIsCutOverItsWholeLength) {
    NavWorld world;
    ASSERT_TRUE(world.Load(test::BakeFixture("long_road.json"), "long_road"));
    const glm::vec2 roadMin{-50, -2}, roadMax{50, 2};
    // One library box this long would touch more tiles than the tile cache cuts.
    ASSERT_GT(world.CountTilesTouched(roadMin, roadMax), 8);

    NavCutId road = world.AddCut({0, 0, 0}, {100, 4});
    world.FlushCuts();
    EXPECT_FALSE(world.CutsPending());
    EXPECT_GT(world.CutPieceCount(road), 1);
    EXPECT_EQ(WalkableSamples(world, roadMin, roadMax), 0);
    EXPECT_TRUE(world.IsWalkable({0, 0, 4}));
    EXPECT_TRUE(world.IsWalkable({53, 0, 0}));

    // Moved off to the side: the old strip is open again, the new one cut.
    world.SetCut(road, {0, 0, 7}, {100, 2});
    world.FlushCuts();
    Samples old = Sample(world, {-49, -1.5f}, {49, 1.5f});
    EXPECT_EQ(old.walkable, old.total);
    EXPECT_EQ(WalkableSamples(world, {-50, 6}, {50, 8}), 0);

    // A reload of the graph keeps the cut; removing it opens everything.
    ASSERT_TRUE(world.Load(test::BakeFixture("long_road.json"), "long_road"));
    world.FlushCuts();
    EXPECT_EQ(WalkableSamples(world, {-50, 6}, {50, 8}), 0);
    EXPECT_TRUE(world.RemoveCut(road));
    EXPECT_FALSE(world.RemoveCut(road));
    world.FlushCuts();
    EXPECT_TRUE(world.IsWalkable({0, 0, 7}));
    EXPECT_TRUE(world.IsWalkable({45, 0, 7}));
}

TEST(NavWorld, ManyCutsAtOnceAreAllApplied) {
    // More boxes than the tile cache takes requests for in one go.
    NavWorld world;
    ASSERT_TRUE(world.Load(test::BakeFixture("long_road.json"), "long_road"));
    std::vector<glm::vec3> centers;
    for (int i = 0; i < 90; ++i)
        centers.push_back(
            {-55.f + static_cast<float>(i % 30) * 3.7f, 0, -8.f + static_cast<float>(i / 30) * 8.f});
    for (auto& c : centers)
        world.AddCut(c, {0.6f, 0.6f});
    world.FlushCuts();
    for (auto& c : centers)
        EXPECT_FALSE(world.IsWalkable(c)) << c.x << ", " << c.z;
}

TEST(NavWorld, CutComponentFollowsItsObjectAndGoesWithIt) {
    EngineContext ctx{tc::TestEngineOptions()};
    NavWorld world;
    world.Install(ctx);
    ASSERT_TRUE(world.Load(test::BakeFixture("long_road.json"), "long_road"));
    SceneObject* truckCut = ctx.scene.CreateObject("TruckNavmeshCut");
    truckCut->GetTransform().SetPosition({10, 0, 0});
    truckCut->AddComponent<NavCut>()->SetSize({6, 3});
    auto settle = [&] {
        ctx.RunFrame(1.0 / 60.0);
        world.FlushCuts();
    };
    settle();
    EXPECT_FALSE(world.IsWalkable({10, 0, 0}));
    truckCut->GetTransform().SetPosition({-20, 0, 5});
    settle();
    settle();
    EXPECT_TRUE(world.IsWalkable({10, 0, 0}));
    EXPECT_FALSE(world.IsWalkable({-20, 0, 5}));
    ctx.scene.Destroy(truckCut);
    settle();
    EXPECT_TRUE(world.IsWalkable({-20, 0, 5}));
}

TEST(NavWorld, AgentCoveredByANewRoadIsPutBesideIt) {
    EngineContext ctx{tc::TestEngineOptions()};
    NavWorld world;
    world.Install(ctx);
    ASSERT_TRUE(world.Load(test::BakeFixture("long_road.json"), "long_road"));
    SceneObject* object = ctx.scene.CreateObject("Walker");
    object->GetTransform().SetPosition({0, 0, 0.3f});
    auto* agent = object->AddComponent<NavAgent>();
    ctx.RunFrame(1.0 / 60.0);
    world.AddCut({0, 0, 0}, {20, 6});
    world.FlushCuts();
    for (int i = 0; i < 3; ++i)
        ctx.RunFrame(1.0 / 60.0);
    EXPECT_GT(std::abs(object->GetTransform().Position().z), 3.f);
    agent->destination = {0, 0, -8};
    agent->SearchPath();
    for (int i = 0; i < 600 && !agent->ReachedEndOfPath(); ++i)
        ctx.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(agent->ReachedEndOfPath());
}

} // namespace
} // namespace tc
