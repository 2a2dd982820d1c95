/*
 * Checks where UI rectangles end up, in reference pixels with the origin at the bottom left of a
 * 720 x 1280 area. A table of cases covers anchors, pivot, offset and size under a fixed parent.
 * The other tests change a parent, a Transform or a layout group and read WorldRect again, in
 * places after a Collect, which runs the layout pass. Expected numbers are written out by hand, so
 * a change to the reference size breaks many of them.
 */
#include "UITestScene.h"

#include "engine/ui/LayoutGroup.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

using namespace tc;

namespace {

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UIRect expected; // in reference pixels, the parent spanning (100, 200)-(500, 400)
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleFromTheParent) {
    const LayoutCase& c = GetParam();
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* parent = s.context.scene.CreateObject("Parent", &canvas->GetTransform());
    auto* prt = parent->AddComponent<RectTransform>();
    // With anchors and pivot all at zero, the anchored position is simply the parent's lower left
    // corner, which gives the (100, 200)-(500, 400) span the expected values rely on.
    prt->SetAnchors({0, 0}, {0, 0});
    prt->SetPivot({0, 0});
    prt->SetSizeDelta({400, 200});
    prt->SetAnchoredPosition({100, 200});
    auto* child = s.context.scene.CreateObject("Child", &parent->GetTransform());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.position);
    UIRect r = rt->WorldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
}

// The anchors pick a box in the parent, the size is added to that box, and the pivot is the point
// that the position moves. For "centred, offset" the anchor point is (300, 300), moved to (310,
// 280); half of 100 x 50 off that gives the corner (260, 255). For "stretched with margins" the
// box is 400 x 200, so a size of (-20, -10) leaves 380 x 190 around (300, 300).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 275, 100, 50}},
        LayoutCase{"centred, offset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, -20},
                   {100, 50},
                   {260, 255, 100, 50}},
        LayoutCase{
            "top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 30}, {105, 365, 40, 30}},
        LayoutCase{
            "bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 30}, {460, 200, 40, 30}},
        LayoutCase{
            "stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 205, 380, 190}},
        LayoutCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 340, 400, 60}},
        LayoutCase{"stretched, pivot bottom-left, moved",
                   {0, 0},
                   {1, 1},
                   {0, 0},
                   {30, 40},
                   {0, 0},
                   {130, 240, 400, 200}},
        LayoutCase{"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 200, 200}}),
    tc::testing::NameOfCase());

TEST(RectTransformTest, RootCanvasSpansTheReferenceArea) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    s.ui->Collect();
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->WorldRect(), (UIRect{0, 0, 720, 1280}));
}

TEST(RectTransformTest, FollowsParentResizeAndAdoptsTransformMoves) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* panel = s.Element(canvas, "Panel", {0, 0}, {0, 0});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->SetPivot({0, 0});
    prt->SetSizeDelta({200, 100});
    auto* badge = s.Element(panel, "Badge", {1, 1}, {1, 1});
    auto* brt = badge->GetComponent<RectTransform>();
    brt->SetSizeDelta({20, 20});
    s.ui->Collect();
    // The badge is centred on the panel's top right corner at (200, 100), so half its size comes
    // off each coordinate.
    EXPECT_EQ(brt->WorldRect(), (UIRect{190, 90, 20, 20}));

    // The parent grows: the badge stays on its corner.
    prt->SetSizeDelta({300, 100});
    s.ui->Collect();
    EXPECT_EQ(brt->WorldRect(), (UIRect{290, 90, 20, 20}));

    // A tween moves the Transform: the anchored position follows and survives the next resize.
    glm::vec3 p = badge->GetTransform().LocalPosition();
    badge->GetTransform().SetLocalPosition(p + glm::vec3(0, 50, 0));
    // This is read before the next Collect, so the move has to be taken over by the time of the
    // read.
    EXPECT_EQ(brt->AnchoredPosition(), glm::vec2(0, 50));
    prt->SetSizeDelta({400, 100});
    s.ui->Collect();
    // The corner is now at (400, 100); the adopted offset of 50 and half the badge's size give
    // (390, 140).
    EXPECT_EQ(brt->WorldRect(), (UIRect{390, 140, 20, 20}));
}

TEST(RectTransformTest, ScaleAndRotationReachTheReferenceRectangle) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* e = s.Element(canvas, "E", {0.5f, 0.5f}, {0.5f, 0.5f});
    auto* rt = e->GetComponent<RectTransform>();
    rt->SetSizeDelta({100, 40});
    e->GetTransform().SetLocalScale({2, 2, 1});
    // The scale works around the pivot at the screen centre (360, 640): 100 x 40 becomes 200 x 80,
    // so the corner lies 100 left of it and 40 below.
    EXPECT_EQ(rt->WorldRect(), (UIRect{260, 600, 200, 80}));
    e->GetTransform().SetLocalScale({1, 1, 1});
    e->GetTransform().SetLocalEulerAngles({0, 0, 90});
    UIRect r = rt->WorldRect();
    // After a quarter turn the enclosing rectangle has its sides swapped. The comparison needs a
    // tolerance because the rotation goes through floating point.
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
    // Going to reference space and back must give the same point, also under rotation.
    EXPECT_NEAR(rt->ReferenceToLocal(rt->LocalToReference({30, 10})).x, 30, 1e-3);
}

TEST(RectTransformTest, LayoutGroupsStackListsFillGridsAndFitTheirContent) {
    UITestScene s;
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* list = s.Element(canvas, "List", {0, 1}, {1, 1}); // a top strip, full width
    auto* lrt = list->GetComponent<RectTransform>();
    // With the pivot on the top edge the list stays at y = 1280 and grows downwards when it is
    // fitted, so the row positions below count down from 1280.
    lrt->SetPivot({0.5f, 1});
    auto* group = list->AddComponent<LayoutGroup>();
    // The third value is the room above the first row and the fourth the room under the last. Left
    // and right are equal, so the 300 wide rows stay centred at x = (720 - 300) / 2 = 210.
    group->SetPadding({10, 10, 20, 30});
    group->SetSpacing(5);
    group->SetFitContent(true);
    std::vector<RectTransform*> rows;
    for (float h : {100.0f, 50.0f, 80.0f}) {
        auto* row = s.context.scene.CreateObject("Row", &list->GetTransform())->AddComponent<RectTransform>();
        row->SetSizeDelta({300, h});
        rows.push_back(row);
    }
    rows[1]->GetObject().SetActive(false); // inactive rows take no room
    group->Rebuild();
    // The spacing counts between the two active rows only: 235 in total.
    EXPECT_FLOAT_EQ(lrt->Rect().height, 20 + 100 + 5 + 80 + 30);
    EXPECT_EQ(rows[0]->WorldRect(), (UIRect{210, 1280 - 20 - 100, 300, 100}));
    EXPECT_EQ(rows[2]->WorldRect(), (UIRect{210, 1280 - 20 - 100 - 5 - 80, 300, 80}));
    // The layout pass keeps it up to date: a row comes back.
    rows[1]->GetObject().SetActive(true);
    s.ui->Collect();
    s.ui->Collect();
    EXPECT_FLOAT_EQ(lrt->Rect().height, 20 + 100 + 5 + 50 + 5 + 80 + 30);
    EXPECT_EQ(rows[2]->WorldRect().y, 1280 - 20 - 100 - 5 - 50 - 5 - 80);

    // Fitting stays switched on for the grid, so the height checked at the end is again set by the
    // group.
    group->SetKind(LayoutGroup::Kind::Grid);
    group->SetPadding({0, 0, 0, 0});
    group->SetSpacing(20);
    group->SetCellSize({200, 100});
    group->Rebuild();
    // 720 wide: three 200-wide cells with 20 between fit in a row, centred.
    EXPECT_EQ(rows[0]->WorldRect(), (UIRect{40, 1180, 200, 100}));
    // Three cells and two gaps take 640, which leaves 40 on each side; the third cell starts at 40
    // + 2 x 220 = 480. A fourth would need 860 and not fit. The cell size replaces the rows' own
    // 300 width.
    EXPECT_EQ(rows[2]->WorldRect(), (UIRect{480, 1180, 200, 100}));
    EXPECT_FLOAT_EQ(lrt->Rect().height, 100);
}

} // namespace
