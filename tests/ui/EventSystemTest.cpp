#include "UITestScene.h"

#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace tc;

namespace {

// A graphic with a see-through round hole in its middle, as the guide mask has.
class HoleImage : public Image {
public:
    float radius = 50.0f;
    bool IsRaycastLocationValid(glm::vec2 p, const UIRect& r) override {
        return glm::length(p - r.Center()) > radius;
    }
};

std::string TopName(UITestScene& s, glm::vec2 p) {
    auto hits = s.ui->Events().RaycastAll(p);
    return hits.empty() ? "" : hits.front().object->Name();
}

TEST(EventSystemTest, RaycastFindsTheTopMostHitThroughOrderGroupsAndFlags) {
    UITestScene s;
    auto* low = s.RootCanvas("Low", 0);
    auto* high = s.RootCanvas("High", 10);
    auto* panel = s.Element(low, "Panel", {0, 0}, {1, 1});
    panel->AddComponent<Image>();
    auto* card = s.Element(panel, "Card", {0.25f, 0.25f}, {0.75f, 0.75f});
    card->AddComponent<Image>();
    auto* icon = s.Element(card, "Icon", {0.4f, 0.4f}, {0.6f, 0.6f});
    icon->AddComponent<Image>();
    auto* label = s.Element(card, "Label", {0.4f, 0.4f}, {0.6f, 0.6f}); // later sibling: on top of Icon
    label->AddComponent<Image>();
    auto* popup = s.Element(high, "Popup", {0, 0.9f}, {1, 1}); // a strip at the top on the higher canvas
    popup->AddComponent<Image>();

    EXPECT_EQ(TopName(s, {360, 640}), "Label");
    EXPECT_EQ(TopName(s, {200, 400}), "Card");
    EXPECT_EQ(TopName(s, {10, 10}), "Panel");
    EXPECT_EQ(TopName(s, {360, 1250}), "Popup");
    EXPECT_EQ(s.ui->Events().RaycastAll({360, 640}).size(), 4u);

    // A graphic that is no raycast target lets the pointer through to the one below.
    label->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(TopName(s, {360, 640}), "Icon");
    // A group that does not block lets the pointer through its whole subtree.
    auto* group = card->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName(s, {360, 640}), "Panel");
    group->SetBlocksRaycasts(true);
    // An invisible but blocking group still takes the pointer.
    group->SetAlpha(0.0f);
    EXPECT_EQ(TopName(s, {360, 640}), "Icon");
    // Inactive objects and canvases without a raycaster are never hit.
    card->SetActive(false);
    EXPECT_EQ(TopName(s, {360, 640}), "Panel");
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(TopName(s, {360, 1250}), "Panel");
    auto* deaf = s.RootCanvas("Deaf", 20, false);
    s.Element(deaf, "Cover", {0, 0}, {1, 1})->AddComponent<Image>();
    EXPECT_EQ(TopName(s, {10, 10}), "Panel");
    EXPECT_TRUE(s.ui->Events().IsPointerOverUI(glm::vec2(10, 10)));
}

TEST(EventSystemTest, MasksClipHitsAndHolesPassTouchesToTheControlBelow) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* target = s.Element(canvas, "Target", {0.45f, 0.45f}, {0.55f, 0.55f});
    target->AddComponent<Image>();
    auto* overlay = s.Element(canvas, "Mask", {0, 0}, {1, 1});
    overlay->AddComponent<HoleImage>();
    EXPECT_EQ(TopName(s, {360, 640}), "Target"); // inside the hole
    EXPECT_EQ(TopName(s, {100, 100}), "Mask");   // swallowed elsewhere

    auto* viewport = s.Element(canvas, "Viewport", {0, 0}, {0.5f, 0.5f});
    viewport->AddComponent<RectMask>();
    auto* content = s.Element(viewport, "Content", {0, 0}, {2, 2}); // twice the viewport
    content->AddComponent<Image>();
    EXPECT_EQ(TopName(s, {100, 100}), "Content");
    EXPECT_EQ(TopName(s, {500, 900}), "Mask"); // content is there but clipped away
}

TEST(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButtonWithoutADrag) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* a = s.Element(canvas, "A", {0, 0}, {0.5f, 0.5f});
    a->AddComponent<Image>();
    auto* buttonA = a->AddComponent<Button>();
    buttonA->SetPressScale(0.9f);
    auto* b = s.Element(canvas, "B", {0.5f, 0}, {1, 0.5f});
    b->AddComponent<Image>();
    int clicksA = 0, clicksB = 0;
    buttonA->AddListener([&] { ++clicksA; });
    b->AddComponent<Button>()->AddListener([&] { ++clicksB; });
    EventSystem& events = s.ui->Events();

    events.PointerDown({100, 100});
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 0.9f);
    events.PointerUp({102, 101});
    EXPECT_EQ(clicksA, 1);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 1.0f);

    events.PointerDown({100, 100}); // press on A, release on B: nobody clicks
    events.PointerUp({500, 100});
    EXPECT_EQ(clicksA + clicksB, 1);

    buttonA->SetInteractable(false);
    events.PointerDown({100, 100});
    events.PointerUp({100, 100});
    EXPECT_EQ(clicksA, 1);
    buttonA->SetInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    events.PointerDown({100, 100});
    events.PointerUp({100, 100});
    EXPECT_EQ(clicksA, 1);
}

// A scroll view built from a layout: a 720 x 640 viewport with a 2000-high content holding a button.
const char* kScrollLayout = R"({
  "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [{
    "name": "View",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
                   {"type": "Image"}, {"type": "RectMask"},
                   {"type": "ScrollRect", "content": "Content", "movement": "elastic"}],
    "children": [{
      "name": "Content",
      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "sizeDelta": [0, 2000]}],
      "children": [{"name": "Item", "components": [{"type": "RectTransform", "stretch": true},
                                                   {"type": "Image"}, {"type": "Button"}]}]
    }]
  }]
})";

TEST(EventSystemTest, DragScrollsWithInertiaSpringsBackAndCancelsTheClick) {
    UITestScene s;
    auto prefab = Prefab::Parse("scroll", kScrollLayout);
    ASSERT_TRUE(prefab);
    SceneObject* root = s.context.scene.Instantiate(*prefab);
    auto* scroll = root->GetTransform().Find("View")->Object().GetComponent<ScrollRect>();
    auto* item = root->GetTransform().Find("View/Content/Item")->Object().GetComponent<Button>();
    ASSERT_TRUE(scroll && item && scroll->Content());
    int clicks = 0;
    item->AddListener([&] { ++clicks; });
    EventSystem& events = s.ui->Events();

    // A tap on the item clicks it.
    events.PointerDown({360, 300});
    events.PointerUp({360, 300});
    EXPECT_EQ(clicks, 1);

    // A drag upwards scrolls the content by the finger's travel and is no click.
    events.PointerDown({360, 100});
    for (int y = 120; y <= 400; y += 20) {
        events.PointerMove({360, float(y)});
        scroll->UIUpdate(1.0f / 60.0f);
    }
    events.PointerUp({360, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 300.0f, 1e-3f);
    // Released while moving: it glides on, slower and slower, then stops.
    EXPECT_GT(scroll->Velocity().y, 100.0f);
    float before = scroll->Content()->AnchoredPosition().y;
    for (int i = 0; i < 600; ++i)
        scroll->UIUpdate(1.0f / 60.0f);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, before);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(scroll->BoundsOffset(), glm::vec2(0.0f));

    // Dragged past the top edge the content lags behind the finger, then springs back.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 0.0f, 1e-3f);
    events.PointerDown({360, 400});
    events.PointerMove({360, 300});
    events.PointerMove({360, 100});
    float pulled = scroll->Content()->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);
    events.PointerUp({360, 100});
    for (int i = 0; i < 120; ++i)
        scroll->UIUpdate(1.0f / 60.0f);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 0.0f, 0.5f);
}

TEST(EventSystemTest, EventTriggerTakesOnlyTheKindsItHasCallbacksFor) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* outer = s.Element(canvas, "Outer", {0, 0}, {1, 1});
    outer->AddComponent<Image>();
    int outerClicks = 0, downs = 0;
    outer->AddComponent<Button>()->AddListener([&] { ++outerClicks; });
    auto* cell = s.Element(outer, "Cell", {0, 0}, {0.5f, 0.5f});
    cell->AddComponent<Image>();
    cell->AddComponent<EventTrigger>()->onPointerDown = [&](PointerEventData& e) {
        ++downs;
        EXPECT_EQ(e.pointerCurrentRaycast, e.pointerPressRaycast);
    };
    s.ui->Events().PointerDown({100, 100});
    s.ui->Events().PointerUp({100, 100});
    // The cell took the press; the click bubbled up to the button of its parent.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(outerClicks, 1);
}

} // namespace
