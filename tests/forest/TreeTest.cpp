/*
 * Damages trees in a simulated forest world and checks what follows, from the first hit to the log
 * left on the ground. A hit goes in through ApplyDamage, which releases the pieces in batches.
 * world.Seconds then runs the clock, so that the pieces fall and are put away and a dead tree
 * makes way for its log. Those later steps depend on the time that has passed, so the order of
 * hits and waits matters. Each test builds its own ForestWorld and shares no state with the
 * others.
 */
#include "ForestWorld.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/forest/TreeHandle.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace tc::game {
namespace {

using testing_support::ForestWorld;

// Needs all five conditions at once: no parent, gravity and collider on, not kinematic, and in the
// simulation. A false result shows just that one of them fails, so InSimulation is also checked on
// its own for trunk and stump.
bool Released(Rigidbody* piece) {
    return piece->GetTransform().Parent() == nullptr && piece->UseGravity() && piece->ColliderEnabled() &&
           !piece->IsKinematic() && piece->InSimulation();
}

// Spring_Birch: 5 crown pieces, trunk, stump (N = 5), 50 hit points.
TEST(TreeTest, BreakOffReleasesAtLeastOnePiecePerHitUpToN) {
    ForestWorld world;
    Tree* tree = world.MakeTree("Spring_Birch", {0, 0, 0});
    ASSERT_EQ(tree->PartCount(), 7);
    ASSERT_FLOAT_EQ(tree->GetTreeData()->MaxHP(), 50.f);
    SceneObject* worker = world.MakeWorker({0, 0, -2});

    struct Step {
        float damage;
        int remainAfter;
        std::size_t batchesAfter;
    };
    // The steps hit one tree, so damage adds up and their order matters. The pieces due are
    // ceil((1 - ratio) × 5): after 1 + 1 + 20 damage 28 points are left, 28 / 50 = 0.56, and 0.44
    // × 5 = 2.2 gives 3. A hit that releases pieces adds one batch, however many it holds, so the
    // last step stays at 4.
    const Step steps[] = {
        {1.f, 1, 1},  // 2 % of the hit points: ceil(0.1) = 1 piece
        {1.f, 2, 2},  // a equals the pieces already gone: one more all the same
        {20.f, 3, 3}, // ratio 0.56: ceil(2.2) = 3
        {28.f, 5, 4}, // dead: every piece but trunk and stump
        {10.f, 5, 4}, // on a dead tree nothing is left to release
    };
    for (const Step& step : steps) {
        tree->ApplyDamage(worker, step.damage);
        EXPECT_EQ(tree->RemainPartStartIndex(), step.remainAfter) << "after " << step.damage;
        EXPECT_EQ(tree->CachedBatchCount(), step.batchesAfter) << "after " << step.damage;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Released(tree->Part(i))) << i;
    // Released pieces are pushed out and fall; the trunk stays put.
    const glm::vec3 before = tree->Part(4)->GetTransform().Position();
    const glm::vec3 trunkBefore = tree->Part(5)->GetTransform().Position();
    world.Seconds(0.5);
    const glm::vec3 after = tree->Part(4)->GetTransform().Position();
    EXPECT_LT(after.y, before.y - 0.5f);
    // The tree stands at the origin, so the length of (x, z) is the piece's distance from the
    // tree's axis, and a larger value means it moved outwards.
    EXPECT_GT(glm::length(glm::vec2(after.x, after.z)), glm::length(glm::vec2(before.x, before.z)));
    EXPECT_EQ(tree->Part(5)->GetTransform().Position(), trunkBefore);
    // Trunk and stump stay in the container.
    for (int i = 5; i < 7; ++i) {
        EXPECT_FALSE(Released(tree->Part(i))) << i;
        EXPECT_FALSE(tree->Part(i)->InSimulation()) << i;
        EXPECT_TRUE(tree->Part(i)->GetObject().ActiveInHierarchy());
    }
    EXPECT_TRUE(tree->IsAttacked());
    EXPECT_TRUE(tree->IsDead());
    EXPECT_TRUE(tree->ReadyToRemove());
}

TEST(TreeTest, FirstHitSwapsIntactModelForPieces) {
    ForestWorld world;
    Tree* tree = world.MakeTree("Snow_Pine", {3, 0, 4});
    Transform* original = tree->GetTransform().Find("Original");
    Transform* container = tree->GetTransform().Find("Container");
    ASSERT_TRUE(original && container);
    EXPECT_TRUE(original->Object().ActiveSelf());
    EXPECT_FALSE(container->Object().ActiveSelf());
    tree->ApplyDamage(world.MakeWorker({3, 0, 2}), 1.f);
    EXPECT_FALSE(original->Object().ActiveSelf());
    EXPECT_TRUE(container->Object().ActiveSelf());
}

TEST(TreeTest, HitWithEveryPieceGoneStillPlaysEffectsAndClip) {
    ForestWorld world;
    Tree* tree = world.MakeTree("Spring_Birch", {0, 0, 0});
    SceneObject* worker = world.MakeWorker({0, 0, -2});
    tree->ApplyDamage(worker, 48.f); // ratio 0.04: ceil(4.8) = 5 = N while the tree still stands
    EXPECT_EQ(tree->RemainPartStartIndex(), 5);
    world.Seconds(2.2);
    // The batch is put away and the idle effects are gone.
    EXPECT_EQ(tree->CachedBatchCount(), 0u);
    EXPECT_FALSE(tree->Part(0)->GetObject().ActiveSelf());
    EXPECT_FALSE(tree->Part(0)->ColliderEnabled());
    EXPECT_FALSE(tree->HasActiveEffects());
    ASSERT_NE(tree->Animation(), nullptr);
    // Stopped by hand, so that a clip still running from the first hit can't satisfy the IsPlaying
    // check after the second.
    tree->Animation()->Stop();

    // 48 of the 50 points are gone, so this hit leaves 1.5: the tree is alive, yet it has no piece
    // left to release.
    tree->ApplyDamage(worker, 0.5f);
    EXPECT_EQ(tree->RemainPartStartIndex(), 5);
    EXPECT_EQ(tree->CachedBatchCount(), 0u);
    EXPECT_TRUE(tree->HasActiveEffects());
    EXPECT_TRUE(tree->Animation()->IsPlaying("anim_TreeHit"));
    EXPECT_FALSE(tree->IsDead());
}

TEST(TreeTest, FelledTreeWaitsForItsPiecesThenDropsALogReadyAfterTheFall) {
    ForestWorld world;
    Tree* tree = world.MakeTree("Spring_Oak", {2, 0, 5});
    SceneObject* worker = world.MakeWorker({2, 0, 3}); // faces +z, yaw 0
    TreeHandle handle(tree);
    // A handle can still be asked after the tree is destroyed. The raw trunk pointer below can't,
    // so it is read only while the tree object exists.
    Handle<Rigidbody> firstPiece(tree->Part(0));
    Rigidbody* trunk = tree->Part(tree->PartCount() - 2);

    tree->ApplyDamage(worker, 1000.f);
    EXPECT_TRUE(handle.IsDead());
    world.Seconds(1.9);
    EXPECT_EQ(handle.Wood(), nullptr) << "the log waits until the released pieces are put away";
    world.Seconds(0.15);
    ASSERT_NE(handle.Wood(), nullptr);
    EXPECT_FALSE(trunk->GetObject().ActiveSelf());
    // The log exists but is still falling, so it can't be picked yet; the flag is true by 2.65 s
    // after the hit.
    EXPECT_FALSE(handle.IsReadyToPick());
    ASSERT_EQ(world.level.PropsNeedsToBeDestory.size(), 1u);
    EXPECT_EQ(world.level.PropsNeedsToBeDestory[0].Get(), handle.Wood());

    world.Seconds(0.6);
    // The tree object is gone; the worker's handle still reads the log and the pick flag.
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(firstPiece.Alive()) << "released pieces go with the tree";
    EXPECT_TRUE(handle.IsReadyToPick());
    SceneObject* log = handle.Wood();
    ASSERT_NE(log, nullptr);
    const glm::vec3 p = log->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    const glm::vec2 offset(p.x - 2.f, p.z - 5.f);
    EXPECT_NEAR(glm::length(offset), 1.f, 1e-3f);
    // Beside the tree, turned towards the attacker (who stands at -z) by at most 45 degrees.
    EXPECT_LE(offset.y, 1e-4f);
    // The cosine of 45 degrees is about 0.707. A log turned 30 degrees towards the attacker lies
    // at x ±0.866, z -0.5 and passes; one turned 60 degrees has an x of ±0.5 and fails.
    EXPECT_GE(std::abs(offset.x), 0.707f - 1e-3f);
    // Lying flat along its fall direction.
    const glm::vec3 forward = log->GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.f, 1e-3f);
    // Both vectors have length 1, since forward is flat, so a dot product of 1 means the same
    // direction and not merely the same line.
    EXPECT_NEAR(glm::dot(glm::vec2(forward.x, forward.z), offset), 1.f, 1e-3f);
}

TEST(TreeTest, SomeFelledTreesLeaveACopyOfTheirStump) {
    ForestWorld world;
    std::vector<Tree*> trees;
    for (int i = 0; i < 60; ++i)
        trees.push_back(
            world.MakeTree("Spring_Birch", {static_cast<float>(i % 10) * 3.f, 0, (i / 10) * 3.f}));
    const MeshRenderer* stumpLook =
        trees[0]->Part(trees[0]->PartCount() - 1)->GetObject().GetComponent<MeshRenderer>();
    ASSERT_NE(stumpLook, nullptr);
    // Fetched before the felling, because the trees' objects are destroyed during the wait below.
    const auto stumpMesh = stumpLook->GetMesh();
    for (Tree* tree : trees)
        tree->ApplyDamage(nullptr, 1000.f);
    world.Seconds(2.7);
    int logs = 0, stumps = 0;
    for (auto& prop : world.level.PropsNeedsToBeDestory) {
        SceneObject* object = prop.Get();
        ASSERT_NE(object, nullptr);
        if (object->Name() != "Stump") {
            ++logs;
            continue;
        }
        ++stumps;
        const glm::vec3 p = object->GetTransform().Position();
        EXPECT_NEAR(p.y, 0.225f, 1e-3f) << "at the stump's own height";
        // The grid puts trees at x 0, 3 and so on up to 27, so a copy standing where its tree
        // stood leaves no remainder.
        EXPECT_NEAR(std::fmod(p.x, 3.f), 0.f, 1e-3f);
        const auto* look = object->GetComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->GetMesh(), stumpMesh);
    }
    EXPECT_EQ(logs, 60);
    // One in ten on average: 60 trees leave some, never most.
    EXPECT_GE(stumps, 1);
    EXPECT_LE(stumps, 20);
}

TEST(TreeTest, MissingRowIsLoggedAndTheTreeCannotBeHurt) {
    ForestWorld world;
    auto prefab = world.context.resources.LoadPrefab("Trees/Spring_Birch");
    // A copy of the template's JSON, so the id can be changed without touching the loaded prefab.
    nlohmann::json root = prefab->Root();
    root["components"][0]["m_Id"] = 4242;
    Prefab broken("Trees/Broken", root);
    SceneObject* object = world.context.scene.Instantiate(broken);
    Tree* tree = object->GetComponent<Tree>();
    // Must exist before Initialize runs, since that call logs the missing row.
    LogCapture capture;
    tree->Initialize(world.manager, 0, false);
    EXPECT_TRUE(capture.Contains("can't find 4242 in tree table."));
    tree->ApplyDamage(world.MakeWorker({0, 0, -2}), 100.f);
    EXPECT_EQ(tree->GetTreeData(), nullptr);
    EXPECT_FALSE(tree->IsDead());
    EXPECT_EQ(tree->RemainPartStartIndex(), 0);
}

TEST(TreeTest, LevelExtraHitPointsAddToTheRow) {
    ForestWorld world;
    world.level.row.extra_tree_hp = 25;
    Tree* tree = world.MakeTree("Spring_Birch", {0, 0, 0});
    EXPECT_FLOAT_EQ(tree->GetTreeData()->MaxHP(), 75.f);
    EXPECT_FLOAT_EQ(tree->GetTreeData()->HP(), 75.f);
}

TEST(TreeTest, VideoTreeReleasesItsTrunkTooAndLeavesNoLog) {
    ForestWorld world;
    Tree* tree = world.MakeTree("VideoTree", {0, 0, 0}, 0, true);
    const int parts = tree->PartCount();
    EXPECT_TRUE(tree->Animation()->IsPlaying("anim_TreePopUp"));
    tree->ApplyDamage(world.MakeWorker({0, 0, -2}), 1000.f);
    // Here the trunk is released as well and only the stump stays, so the index ends at parts - 1;
    // an ordinary tree ends at parts - 2.
    EXPECT_EQ(tree->RemainPartStartIndex(), parts - 1);
    EXPECT_FALSE(tree->ReadyToRemove()) << "a video tree dies after its delay";
    EXPECT_FALSE(tree->StepVideoTreeDeadDelay(0.5f));
    // The calls add up: 0.5 s is not enough but 0.51 s is, and only then is the tree ready to be
    // removed.
    EXPECT_TRUE(tree->StepVideoTreeDeadDelay(0.01f));
    EXPECT_TRUE(tree->ReadyToRemove());
    TreeHandle handle(tree);
    world.Seconds(2.7);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(handle.Wood(), nullptr);
    EXPECT_TRUE(world.level.PropsNeedsToBeDestory.empty());
}

} // namespace
} // namespace tc::game
