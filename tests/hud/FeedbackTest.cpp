/*
 * Plays the HUD's short feedback effects frame by frame and checks them at chosen moments: the
 * rising hint, the coins and diamonds that fly to a counter, and the health bar's glide. The
 * collect effects matter most, because their callback must run exactly once whether the pieces
 * arrive or the effect is released early. Times are summed from the stages of each effect, with a
 * little to spare for whole frames.
 */
#include "HudFixture.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/HPBar.h"

using namespace tc;
using namespace tc::game;

namespace {

using FeedbackTest = HudFixture;

TEST_F(FeedbackTest, HintRisesGrowsAndFadesAndARepeatRestartsIt) {
    HintComponent* hints = GameEntry::Hint;
    hints->ShowHint("SPACE IS FULL");
    Text* hint = hints->Hint();
    ASSERT_NE(hint, nullptr);
    // Stays good through the second ShowHint, which reuses the same text object.
    Transform& t = hint->GetObject().GetTransform();
    EXPECT_TRUE(hint->GetObject().ActiveSelf());
    EXPECT_EQ(hint->GetText(), "SPACE IS FULL");
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 200.f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.6f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0.f);

    // Half a second in, the hint is full size and opaque but still on its way from 200 up to 500.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 1.f);
    EXPECT_GT(t.LocalPosition().y, 200.f);
    EXPECT_LT(t.LocalPosition().y, 500.f);

    // Again mid-way: position, scale and fade start over with the new text.
    hints->ShowHint("AD IS NOT READY");
    EXPECT_EQ(hint->GetText(), "AD IS NOT READY");
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 200.f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.6f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0.f);
    // Without the restart this would be 0.5 + 0.9 = 1.4 s into the first run, past the 1 s wait
    // before the fade-out.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 1.f) << "the fade-out waits 1 s";
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 500.f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0.f);
    // A finished hint is merely transparent; its object stays active.
    EXPECT_TRUE(hint->GetObject().ActiveSelf());
}

TEST_F(FeedbackTest, CollectEffectCompletesOnceAfterEveryPieceHasSetOff) {
    CollectEffectComponent* effects = GameEntry::CollecEffect;
    int done = 0;
    effects->ShowCollectEffect(CollectEffectType::Coin, {0, -200, 0}, {-250, 560, 0}, 10, [&] { ++done; });
    EXPECT_TRUE(effects->HasEffect());
    const CollectEffectCommand& command = *effects->Commands()[0];
    StepSeconds(1.2f);
    EXPECT_EQ(command.m_AllCoins.size(), 10u);
    // Counts the pieces still to be launched; at 1.2 s all ten are out, yet the callback waits for
    // them to land.
    EXPECT_EQ(command.m_CachedSpawnCounts, 0);
    EXPECT_EQ(done, 0);
    // A copy, because the command leaves the list when it completes and must not be read after
    // that.
    std::vector<Handle<SceneObject>> coins = command.m_AllCoins;
    // Launch 1 s, fall 0.8 s, then the last curve's 0.7 s.
    StepSeconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(effects->HasEffect());
    // Gives the destroyed pieces a frame to go before their handles are checked.
    Step();
    for (auto& coin : coins)
        EXPECT_FALSE(coin.Alive());
    StepSeconds(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(FeedbackTest, ReleasingAllRunsEachPendingCallbackExactlyOnce) {
    CollectEffectComponent* effects = GameEntry::CollecEffect;
    std::vector<int> order;
    effects->ShowCollectEffect(CollectEffectType::Coin, {}, {100, 100, 0}, 10, [&] { order.push_back(1); });
    effects->ShowCollectEffect(CollectEffectType::Diamond, {}, {100, 100, 0}, 30,
                               [&] { order.push_back(2); });
    // Short enough that both effects are still in flight when they are released.
    StepSeconds(0.5f);
    effects->ReleaseAllCollectEffect();
    EXPECT_EQ(order, (std::vector<int>{2, 1})) << "newest first";
    EXPECT_FALSE(effects->HasEffect());
    // Longer than an effect takes, so a callback still waiting on a timer would show up as a third
    // entry.
    StepSeconds(3.f);
    EXPECT_EQ(order.size(), 2u);
    effects->ReleaseAllCollectEffect();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(FeedbackTest, SinglePieceCompletesAfterItsCurve) {
    CollectEffectComponent* effects = GameEntry::CollecEffect;
    int done = 0;
    effects->ShowCollectEffect(CollectEffectType::Diamond, {0, 0, 0}, {200, 500, 0}, 1, [&] { ++done; });
    // At 1.0 s the piece has begun its last curve, which takes 0.7 s; the callback comes at its
    // end, not its start.
    StepSeconds(0.1f + 0.8f + 0.1f);
    EXPECT_EQ(done, 0);
    const CollectEffectCommand& command = *effects->Commands()[0];
    EXPECT_GT(command.m_CompleteTimer, 0.f);
    EXPECT_TRUE(command.m_FirstStartMove);
    StepSeconds(0.7f);
    EXPECT_EQ(done, 1);
}

TEST_F(FeedbackTest, CurvedPathEndsAtTheTargetWithinTheRadius) {
    CollectEffectComponent* effects = GameEntry::CollecEffect;
    std::vector<glm::vec3> path;
    // The control point is random, so the bounds are tried 20 times. The first of the three points
    // is at t = 1/3, where the control point weighs 2 · 1/3 · 2/3 = 4/9: a shift of up to 4 moves
    // it by at most 16/9, about 1.78.
    for (int i = 0; i < 20; ++i) {
        effects->CalcBezierPath({0, 0}, {300, 400}, 0.f, 4.f, path);
        // The same vector is passed in each time, so a size of 3 also shows that old points are
        // replaced, not added to.
        ASSERT_EQ(path.size(), 3u);
        EXPECT_FLOAT_EQ(path.back().x, 300.f);
        EXPECT_FLOAT_EQ(path.back().y, 400.f);
        // The control point moves at most 4 from the midpoint, so the first point stays near its place on the
        // straight curve.
        EXPECT_LE(glm::distance(glm::vec2(path[0]), glm::vec2(100.f, 400.f / 3.f)), 4.f * 4.f / 9.f + 1e-3f);
    }
}

TEST_F(FeedbackTest, HPBarGlidesToTheNewRatioIn300ms) {
    auto prefab = Prefab::Parse("Bar", R"({"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "Slider", "fill": "Fill"}, {"type": "HPBar"}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]})");
    // Must come before Instantiate, which looks the component up by this name; parsing the text
    // doesn't need it.
    context.scene.Registry().Register<HPBar>("HPBar");
    HPBar* bar = context.scene.Instantiate(*prefab)->GetComponent<HPBar>();
    ASSERT_NE(bar, nullptr);
    bar->Refresh(1.f, 0.5f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    StepSeconds(0.15f);
    // Halfway through the 300 ms the bar is midway between 1 and 0.5; the tolerance covers the
    // rounding to whole frames.
    EXPECT_NEAR(bar->Value(), 0.75f, 0.03f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FALSE(bar->IsRefreshing());
}

} // namespace
