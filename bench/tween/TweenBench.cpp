/*
 * Times how long TweenManager takes to advance many tweens by one frame, first with one kind of
 * tween and then with a mix. Both benchmarks fill a World with scene objects and start one endless
 * tween per object before the timed loop, so the loop itself holds nothing but Update() calls.
 */
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

namespace tc {
namespace {

// Members are built top to bottom: routines needs clock, and scene needs the three above it, so
// the order matters. Teardown runs in reverse, so tweens goes before the scene whose transforms it
// was given.
struct World {
    Clock clock;
    Random random;
    RoutineRunner routines{clock};
    Scene scene{clock, random, routines};
    TweenManager tweens;
    std::vector<Transform*> objects;

    explicit World(int count) {
        for (int i = 0; i < count; ++i)
            objects.push_back(&scene.CreateObject("Tweened")->GetTransform());
    }
};

// 10 000 position tweens looping forever, one 1/60 s update per iteration.
void BM_TweenUpdate_Move(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(count);
    // Durations run from 1.0 to 1.6 s, so the loops do not all wrap in the same update. Object 250
    // moves to (50, 1, 2) in 1.5 s.
    for (int i = 0; i < count; ++i)
        world.tweens.Move(*world.objects[i], glm::vec3(i % 100, 1, i / 100), 1.f + (i % 7) * 0.1f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1);
    for (auto _ : state)
        world.tweens.Update(1.f / 60.f, 1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate_Move)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The game's mix: moves, scales, spins beyond 360, jumps, punches, paths and closure fades.
void BM_TweenUpdate_Mixed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(count);
    // Sized once and never resized: the fade closures below keep raw pointers to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> alphas(static_cast<std::size_t>(count), 0.f);
    for (int i = 0; i < count; ++i) {
        Transform& t = *world.objects[i];
        Tween tween;
        switch (i % 7) {
        case 0:
            tween = world.tweens.Move(t, {1, 2, 3}, 1.f);
            break;
        case 1:
            tween = world.tweens.Scale(t, 0.1f, 0.5f);
            break;
        case 2:
            tween = world.tweens.RotateLocal(t, {0, 360, 0}, 0.3f, RotateMode::FastBeyond360)
                        .SetEase(Ease::Linear);
            break;
        case 3:
            tween = world.tweens.JumpLocal(t, {0, 0, 2}, 2.f, 1, 0.5f);
            break;
        case 4:
            tween = world.tweens.PunchScale(t, glm::vec3(0.15f), 0.6f, 8, 1.f);
            break;
        case 5:
            tween = world.tweens.Path(t, {{0, 1, 0}, {-1, 2, 0}, {3, 4, 0}}, 0.7f);
            break;
        default: {
            float* a = &alphas[static_cast<std::size_t>(i)];
            tween = world.tweens.Fade(
                TweenTarget(a), [a] { return *a; }, [a](const float& v) { *a = v; }, 1.f, 0.3f);
        }
        }
        tween.SetLoops(-1);
    }
    for (auto _ : state)
        world.tweens.Update(1.f / 60.f, 1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate_Mixed)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tc
