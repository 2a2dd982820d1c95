/*
 * Measures the UI system on a realistic screen: building its draw list, rebuilding it while one
 * text changes, asking whether a point is over the UI, and creating the whole screen from scratch.
 * The small JSON helpers feed HudLayout(), whose result the Hud fixture wraps in a Prefab and
 * instantiates in a fresh engine context. Three of the benchmarks set up one Hud before timing,
 * while the last builds a new one in each iteration. Node names in the layout also serve as lookup
 * paths.
 */
#include "engine/app/EngineContext.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInstall.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace tc;
using nlohmann::json;

namespace {

// The RectTransform is always component 0, and the keys of rect are merged into it, so rect may
// hold Anchored() values or just {"stretch": true}. An empty components list leaves a plain
// container with nothing but its RectTransform. The explicit json::array() keeps the single entry
// a list, which c[0] and push_back rely on.
json Node(const std::string& name, json rect, json components, json children = json::array()) {
    json c = json::array({json{{"type", "RectTransform"}}});
    c[0].update(rect);
    for (auto& comp : components)
        c.push_back(comp);
    return {{"name", name}, {"components", c}, {"children", children}};
}

// nlohmann reads a braced list as an object when each element is a pair starting with a string,
// and as an array otherwise. So Anchored(1, 0.5f, -20, 0, 40, 40) gives anchor [1, 0.5],
// anchoredPosition [-20, 0] and sizeDelta [40, 40].
json Anchored(float ax, float ay, float x, float y, float w, float h) {
    return {{"anchor", {ax, ay}}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

json Label(const std::string& text, float size) {
    return {
        {"type", "Text"}, {"text", text}, {"fontSize", size}, {"outline", 3}, {"outlineColor", "#4a2c12"}};
}

// A heads-up display the size of the main menu: currency bars, worker count, three upgrade
// buttons with icons, prices and grey-outs, three boost buttons with countdown rings, a theme
// progress bar with level markers, side buttons with markers and a sound button.
json HudLayout() {
    json top = json::array();
    // The bars sit at x = -170 and 170; being 300 wide and 340 apart, they leave a gap of 40. The
    // names Currency0 and Amount are looked up by the counting text benchmark, so a rename here
    // must be made there too.
    for (int i = 0; i < 2; ++i)
        top.push_back(
            Node("Currency" + std::to_string(i), Anchored(0.5f, 1, -170.0f + 340.0f * i, -60, 300, 70),
                 {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#panel"}, {"imageType", "sliced"}}},
                 {Node("Icon", Anchored(0, 0.5f, 35, 0, 56, 56),
                       {{{"type", "Image"},
                         {"sprite", i ? "UI/Sprites/Common#icon_diamond" : "UI/Sprites/Common#icon_gold"}}}),
                  Node("Amount", Anchored(0.5f, 0.5f, 20, 0, 200, 60), {Label("1.25M", 36)}),
                  Node("Add", Anchored(1, 0.5f, -20, 0, 40, 40),
                       {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#button_green"}},
                        {{"type", "Button"}}})}));
    json upgrades = json::array();
    // Placed at x = -220, 0 and 220. Only the last button (i == 2) gets greyScale 1, so the normal
    // and the greyed look are both in the measured frame.
    for (int i = 0; i < 3; ++i)
        upgrades.push_back(Node("Upgrade" + std::to_string(i),
                                Anchored(0.5f, 0, -220.0f + 220.0f * i, 110, 200, 170),
                                {{{"type", "Image"},
                                  {"sprite", "UI/Sprites/Common#button_yellow"},
                                  {"imageType", "sliced"},
                                  {"greyScale", i == 2 ? 1 : 0}},
                                 {{"type", "Button"}, {"pressScale", 0.95}}},
                                {Node("Icon", Anchored(0.5f, 0.5f, 0, 25, 80, 80),
                                      {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#icon_wood"}}}),
                                 Node("Level", Anchored(0.5f, 1, 0, -18, 180, 30), {Label("Lv.12", 24)}),
                                 Node("Coin", Anchored(0, 0, 30, 30, 36, 36),
                                      {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#icon_gold"}}}),
                                 Node("Price", Anchored(0.5f, 0, 15, 30, 140, 36), {Label("3.4K", 30)}),
                                 Node("Arrow", Anchored(1, 1, -15, -15, 30, 30),
                                      {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#spark"}}})}));
    json boosts = json::array();
    // Steps down by 130 from y = 200, giving 200, 70 and -60, which leaves 20 between buttons 110
    // high. The ring is a radial fill fixed at 0.6, so it adds partly filled geometry without
    // needing a running countdown.
    for (int i = 0; i < 3; ++i)
        boosts.push_back(
            Node("Boost" + std::to_string(i), Anchored(1, 0.5f, -70, 200.0f - 130.0f * i, 110, 110),
                 {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#button_green"}}, {{"type", "Button"}}},
                 {Node("Ring", {{"stretch", true}},
                       {{{"type", "Image"},
                         {"imageType", "filled"},
                         {"fillMethod", "radial360"},
                         {"fillAmount", 0.6},
                         {"color", "#00000080"}}}),
                  Node("Time", Anchored(0.5f, 0, 0, 12, 100, 30), {Label("0:42", 22)})}));
    json markers = json::array();
    // Twelve markers 40 apart run from x = -220 to 220, centred on the bar. The first five have
    // the reached colour, the other seven the dark one, and the last is taller (37 instead of 27).
    for (int i = 0; i < 12; ++i)
        markers.push_back(Node("Marker" + std::to_string(i),
                               Anchored(0.5f, 0.5f, -220.0f + 40.0f * i, 0, 11, i == 11 ? 37 : 27),
                               {{{"type", "Image"}, {"color", i < 5 ? "#7ed957" : "#3b2a1a"}}}));
    json side = json::array();
    // The same 130 step as the boosts, but on the left edge and with four entries: y = 200, 70,
    // -60 and -190.
    for (int i = 0; i < 4; ++i)
        side.push_back(
            Node("Side" + std::to_string(i), Anchored(0, 0.5f, 70, 200.0f - 130.0f * i, 110, 110),
                 {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#button_yellow"}, {"imageType", "sliced"}},
                  {{"type", "Button"}}},
                 {Node("Icon", Anchored(0.5f, 0.5f, 0, 0, 64, 64),
                       {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#icon_gold"}}}),
                  Node("Dot", Anchored(1, 1, -12, -12, 28, 28),
                       {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#spark"}, {"color", "#ff3b30"}}})}));
    json children = json::array();
    // The groups are stretched containers without components of their own, so their children's
    // anchors refer to the group's rect. "Top" is the first step of the path used to find the gold
    // amount.
    children.push_back(Node("Top", {{"stretch", true}}, json::array(), top));
    children.push_back(Node("Workers", Anchored(0.5f, 1, 0, -150, 200, 44), {Label("Workers 24", 28)}));
    children.push_back(
        Node("Progress", Anchored(0.5f, 1, 0, -210, 520, 60),
             {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#bar_back"}, {"imageType", "sliced"}}},
             {Node("Markers", {{"stretch", true}}, json::array(), markers),
              Node("Next", Anchored(1, 0.5f, 30, 0, 64, 64),
                   {{{"type", "Image"}, {"sprite", "UI/Sprites/Common#emblem_log"}}})}));
    children.push_back(Node("Upgrades", {{"stretch", true}}, json::array(), upgrades));
    children.push_back(Node("Boosts", {{"stretch", true}}, json::array(), boosts));
    children.push_back(Node("Side", {{"stretch", true}}, json::array(), side));
    children.push_back(Node("Sparkles", Anchored(0.5f, 1, 0, -60, 600, 80),
                            {{{"type", "UIParticleSystem"},
                              {"sprite", "UI/Sprites/Common#spark"},
                              {"rate", 20},
                              {"burst", 30}}}));
    json root = {{"name", "Hud"},
                 {"components", json::array({json{{"type", "RectTransform"}}, json{{"type", "Canvas"}},
                                             json{{"type", "GraphicRaycaster"}}})},
                 {"children", children}};
    return root;
}

// The context is declared first because the UI is installed into it; it is therefore destroyed
// last, after ui. The constructor sets the asset roots and installs the UI before it instantiates
// the layout. root is a plain pointer to an object of the context's scene, so it is valid only as
// long as this Hud lives.
struct Hud {
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui;
    SceneObject* root = nullptr;
    explicit Hud(bool paint) {
        context.resources.SetRoots({TC_ASSETS_DIR});
        ui = InstallUI(context, {.paintPixels = paint});
        auto prefab = std::make_shared<Prefab>("Hud", HudLayout());
        root = context.scene.Instantiate(*prefab);
    }
};

void BM_BuildHudDrawList(benchmark::State& state) {
    Hud hud(true);
    UIDrawList list;
    hud.ui->BuildDrawList(list); // bakes the glyphs once, as the first frame does
    for (auto _ : state) {
        hud.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read after the loop, so they describe the last list built. A change in them shows that the
    // amount of work changed, not just its speed.
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_BuildHudDrawList)->Unit(benchmark::kMicrosecond);

// The same with the gold amount changing every frame (a count effect), so its text lays out again.
void BM_BuildHudDrawListWithCountingText(benchmark::State& state) {
    Hud hud(true);
    // The path must match the node names in HudLayout(), and the node must carry a Text. The
    // lookup stays outside the loop so that it is not timed.
    auto* amount = hud.root->GetTransform().Find("Top/Currency0/Amount")->Object().GetComponent<Text>();
    UIDrawList list;
    int n = 0;
    for (auto _ : state) {
        // Counts from 1000 to 9999 and then starts again at 1000, so the text differs from the
        // previous frame's but keeps four digits, and the amount of text to lay out stays the
        // same.
        amount->SetText(std::to_string(1000 + (n++ % 9000)));
        hud.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_BuildHudDrawListWithCountingText)->Unit(benchmark::kMicrosecond);

// Works on an unpainted Hud and builds no draw list itself; each iteration asks about the same
// fixed point.
void BM_HudRaycast(benchmark::State& state) {
    Hud hud(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui->Events().IsPointerOverUI(glm::vec2(360, 640)));
}
BENCHMARK(BM_HudRaycast)->Unit(benchmark::kMicrosecond);

// Building the HUD from its layout, headless (sizes without pixels) and painted.
void BM_InstantiateHud(benchmark::State& state) {
    // The Hud is local to the loop body, so the time covers the engine context, the UI install,
    // the layout JSON, the instantiation and the first draw list, and also tearing all of it down
    // again. Argument 0 runs without painting, 1 with it.
    for (auto _ : state) {
        Hud hud(state.range(0) != 0);
        UIDrawList list;
        hud.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.size());
    }
}
BENCHMARK(BM_InstantiateHud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
