// The character models as the crowd uses them: every level and the squad come out of the skin pool
// with their animator, handles and body, look different from each other, and land chop hits.
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/workers/AnimationDectector.h"
#include "game/workers/FellerReferenceCollector.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/SkinnedMeshRenderer.h"
#include "game/workers/WorkerComponents.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tc::game {
namespace {

// Shows models through a real skin pool, with the tables, render module and animation library set
// up before it.
class CharacterContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots come first because the tables are loaded through these resources.
        context.resources.SetRoots(Resources::DefaultRoots());
        ASSERT_TRUE(statics.LoadTables(context.resources));
        render = std::make_unique<RenderModule>(context);
        anims = AnimationLibrary::Install(context);
        RegisterWorkerComponents(context.scene.Registry());
        RegisterParticleComponents(context.scene.Registry());
        skins = context.scene.CreateObject("Skin")->AddComponent<SkinComponent>();
    }
    // The scene's objects go here, while the render module and the animation library still exist;
    // the members are destroyed only afterwards.
    void TearDown() override { context.scene.DestroyAll(); }

    // The ids of the table's rows followed by the squad's own, which makes 31 with the 30 rows the
    // first test requires.
    std::vector<int> AllSkinIds() const {
        std::vector<int> ids;
        for (const DRFeller* row : DataManager::DrFellers())
            ids.push_back(row->id);
        ids.push_back(Constant::Chatacter::SquadSkinId);
        return ids;
    }

    // Members are destroyed in reverse order: the library and the render module go before the
    // context they were built on, and the statics outlast them all.
    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<RenderModule> render;
    std::unique_ptr<AnimationLibrary> anims;
    // Not owned: the component belongs to its scene object and is gone after TearDown.
    SkinComponent* skins = nullptr;
};

TEST_F(CharacterContentTest, EveryLevelAndTheSquadIsACompleteDistinctModel) {
    LogCapture log;
    ASSERT_EQ(DataManager::DrFellers().size(), 30u);
    std::set<std::string> looks;
    for (int id : AllSkinIds()) {
        SCOPED_TRACE(id);
        // The second argument picks the kind of model: false gives one with the "FellerGame"
        // controller, true one with "FellerUI".
        SceneObject* model = skins->ShowSkin(id, false);
        ASSERT_NE(model, nullptr);
        auto* animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        EXPECT_EQ(animator->Controller()->Name(), "FellerGame");
        auto* refs = model->GetComponent<FellerReferenceCollector>();
        ASSERT_NE(refs, nullptr);
        ASSERT_NE(refs->axeContinaer, nullptr);
        ASSERT_GE(refs->axeContinaer->ChildCount(), 1);
        EXPECT_NE(refs->woodHolderContiner, nullptr);
        EXPECT_NE(refs->animationDectector, nullptr);
        ASSERT_NE(refs->skinnedMeshRenderer, nullptr);
        // Body, head, hat, both arms, the hand, both legs and the hips; the axe is not body.
        const auto& bones = refs->skinnedMeshRenderer->bones;
        EXPECT_EQ(bones.size(), 9u);
        for (Transform* bone : bones)
            EXPECT_FALSE(bone->IsChildOf(refs->axeContinaer));
        // A look is the set of meshes of the body and the axe.
        std::string look;
        // Each part adds its triangle count and a hash of its vertex colours, so two models with
        // the same shapes still differ when they are painted differently. A missing part adds
        // "0:0," and keeps its place in the text.
        for (const auto& part : refs->skinnedMeshRenderer->sharedMesh.parts) {
            std::uint64_t colours = 0;
            // The conditional yields a temporary vector, which the range-for keeps alive for the
            // whole loop. The hash depends on the order of the vertices, and its unsigned product
            // simply wraps at 64 bits.
            for (const MeshVertex& v : part ? part->vertices : std::vector<MeshVertex>{})
                colours = colours * 1099511628211ull + v.rgba;
            look += std::to_string(part ? part->TriangleCount() : 0) + ":" + std::to_string(colours) + ",";
        }
        looks.insert(look);
    }
    // A set drops duplicates, so the sizes agree only if no two ids gave the same look.
    EXPECT_EQ(looks.size(), AllSkinIds().size());
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(log.Count("rror"), 0);
}

TEST_F(CharacterContentTest, ChopClipLandsOneHitPerSwing) {
    SceneObject* model = skins->ShowSkin(DataManager::DrFellers().front()->id, false);
    ASSERT_NE(model, nullptr);
    int hits = 0;
    model->GetComponent<AnimationDectector>()->OnHitEvent = [&] {
        ++hits;
    };
    auto* animator = model->GetComponent<Animator>();
    animator->SetBool("Chop", true);
    for (int frame = 0; frame < 240; ++frame) // 4 s
        context.RunFrame(1.0 / 60.0);
    EXPECT_EQ(animator->CurrentStateName(), "Chop");
    // A 0.8 s swing: five blows in four seconds.
    EXPECT_EQ(hits, 5);
    animator->SetBool("Chop", false);
    // Half a second is enough for the animator to leave the chop once the flag is down.
    for (int frame = 0; frame < 30; ++frame)
        context.RunFrame(1.0 / 60.0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(CharacterContentTest, InterfaceModelsPlayTheIdleController) {
    SceneObject* model = skins->ShowSkin(DataManager::DrFellers().back()->id, true);
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<Animator>();
    EXPECT_EQ(animator->Controller()->Name(), "FellerUI");
    for (int i = 1; i <= 5; ++i) {
        std::string loop = "Loop0" + std::to_string(i);
        std::string act = "Act0" + std::to_string(i);
        animator->Play(act);
        // Two seconds per act: each must have ended by then and handed over to the loop of the
        // same number, with no further call from the test.
        for (int frame = 0; frame < 120; ++frame)
            context.RunFrame(1.0 / 60.0);
        EXPECT_EQ(animator->CurrentStateName(), loop) << act << " returns to its loop";
    }
}

TEST_F(CharacterContentTest, PoolReusesFreeModelsAndForgetsDestroyedOnes) {
    LogCapture log;
    int id = DataManager::DrFellers()[3]->id;
    SceneObject* a = skins->ShowSkin(id, false);
    SceneObject* b = skins->ShowSkin(id, false);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b); // one user per model
    // Hiding switches the object off and returns it to the pool, so the next request for the same
    // skin gets this very object back, switched on again.
    skins->HideSkin(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(skins->FreeCount(), 1u);
    EXPECT_EQ(skins->ShowSkin(id, false), a);
    EXPECT_TRUE(a->ActiveSelf());
    // A model destroyed with its worker leaves the pool.
    context.scene.Destroy(b);
    context.RunFrame(1.0 / 60.0);
    // Two models were in use before the destroy; only the first one, shown again above, is left.
    EXPECT_EQ(skins->InUseCount(), 1u);

    // An id without a skin gives null and a log line that names the id.
    EXPECT_EQ(skins->ShowSkin(12345, false), nullptr);
    EXPECT_TRUE(log.Contains("12345"));
}

TEST_F(CharacterContentTest, PoolKeepsAtMostItsCapacityOfIdleModels) {
    int id = DataManager::DrFellers()[0]->id;
    std::vector<SceneObject*> models;
    // The capacity does not limit the models in use: three more than it are shown at once, each a
    // separate request with none returned in between.
    for (int i = 0; i < skins->InstancePoolCapacity() + 3; ++i)
        models.push_back(skins->ShowSkin(id, false));
    for (SceneObject* m : models)
        skins->HideSkin(m);
    // All the models were handed back, yet the free list stops at the capacity and the surplus
    // three are not kept in it.
    EXPECT_EQ(skins->FreeCount(), static_cast<std::size_t>(skins->InstancePoolCapacity()));
}

TEST_F(CharacterContentTest, CrowdEffectsLoadAndPlay) {
    LogCapture log;
    for (const char* name :
         {"fx_churen", "fx_shengjili", "fx_shengjisu", "fx_huanren", "fx_timed_speedup", "fx_squad_spawn"}) {
        SCOPED_TRACE(name);
        auto prefab = context.resources.LoadPrefab(std::string("Effect/") + name);
        ASSERT_NE(prefab, nullptr);
        SceneObject* effect = context.scene.Instantiate(*prefab);
        auto* particles = effect->GetComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        // Ten frames are a sixth of a second, by which time each effect must have live particles.
        for (int frame = 0; frame < 10; ++frame)
            context.RunFrame(1.0 / 60.0);
        EXPECT_GT(particles->ParticleCount(), 0);
    }
    EXPECT_EQ(log.Count("rror"), 0);
    // Warnings count as failures too, so an effect that loads with complaints does not pass.
    EXPECT_EQ(log.Count("arning"), 0);
}

} // namespace
} // namespace tc::game
