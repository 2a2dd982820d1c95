/*
 * Drives the camera follow and its shake through a real engine context, frame by frame at 60 Hz,
 * with a stub level in place of the game's. The fixture builds a tagged camera object, lets one
 * frame pass, initialises the follow and places it at the second area. The tests then feed pointer
 * events or change the stub's area, run frames and compare the camera position. The follow and the
 * stub share the area index: the target point is read from it at call time, so changing it moves
 * the target without any notice to the camera.
 */
#include "engine/render/Camera.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraLevel.h"
#include "game/camera/PerlinCameraShake.h"
#include "game/data/LevelData.h"
#include "game/entry/GameServices.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace tc::game {
namespace {

// A level of two areas without trees: only what the camera reads.
LevelData TwoAreas() {
    // The two areas differ only in z, -7 and 30. The range test expects a vertical range one unit
    // wider on both sides, -8 to 31, so changing these points changes its numbers too.
    LevelData level;
    AreaData a;
    a.cameraPos = {1.5f, 18.f, -7.f};
    AreaData b = a;
    b.cameraPos = {1.5f, 18.f, 30.f};
    level.areas = {a, b};
    level.cameraHorizontalRange = {-4.f, 6.f};
    return level;
}

// The level as the camera sees it: the current area's camera point.
struct TwoAreaLevel : CameraLevel {
    LevelData level = TwoAreas();
    int area = 0;
    glm::vec3 GetCameraTargetPos() const override { return level.areas[area].cameraPos; }
    const LevelData* CameraLevelData() const override { return &level; }
};

struct CameraFixture : ::testing::Test {
    LogCapture log;
    EngineContext context{tc::TestEngineOptions(5)};
    GameServices services{context, {.paintUI = false}};
    TwoAreaLevel level;
    CameraFollow* follow = nullptr;
    Camera* camera = nullptr;

    // The order matters: the level is set before the first frame runs the new component, and the
    // area becomes 1 before InitCameraPos, so that tests start at z 30 and area 0 is left as a
    // distant target.
    void SetUp() override {
        SceneObject* cam = context.scene.CreateObject("Main Camera");
        cam->GetTransform().SetPosition({1.5f, 18.f, -7.f});
        cam->SetTag("MainCamera");
        cam->GetTransform().SetEulerAngles({55.f, 0.f, 0.f});
        camera = cam->AddComponent<Camera>();
        follow = cam->AddComponent<CameraFollow>();
        follow->SetLevel(&level);
        Frames(1);
        follow->Initialize();
        level.area = 1;
        follow->InitCameraPos();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            context.input.BeginFrame();
            context.RunFrame(1.0 / 60.0);
        }
    }
    glm::vec3 Pos() const { return follow->GetTransform().Position(); }
};

TEST_F(CameraFixture, RangesComeFromTheAreasAndALongDragStaysBeforeGlidingBack) {
    EXPECT_FLOAT_EQ(follow->VerticalRange().x, -8.f);
    EXPECT_FLOAT_EQ(follow->VerticalRange().y, 31.f);
    EXPECT_GT(follow->HalfScreenWorldDistanceSquared(), 1.f);
    follow->SetCanMove(true);
    glm::vec3 start = Pos();

    // Drag upwards by half the screen: the ground under the finger stays under it.
    context.input.PointerDown({360, 400});
    // Frames(1) would begin a new input frame between the press and this step, so the frame is run
    // directly.
    context.RunFrame(1.0 / 60.0);
    for (int i = 1; i <= 20; ++i) {
        context.input.BeginFrame();
        context.input.PointerMove({360, 400 + 30.f * i});
        context.RunFrame(1.0 / 60.0);
    }
    glm::vec3 dragged = Pos();
    EXPECT_LT(dragged.z, start.z - 1.f) << "dragging up pulls the view back";
    EXPECT_GE(dragged.z, follow->VerticalRange().x - 1e-4f) << "never past the range";
    context.input.BeginFrame();
    context.input.PointerUp({360, 1000});
    context.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(follow->IsLocked());
    // The two waits bracket the delay: after 20 frames the view must not have moved yet, and 180
    // frames (3 s) later it must have arrived.
    Frames(20); // a third of a second: still where the player left it
    EXPECT_NEAR(Pos().z, dragged.z, 1e-4f);
    Frames(180);
    EXPECT_NEAR(Pos().z, start.z, 0.1f) << "glided back to the area";
}

TEST_F(CameraFixture, ForceToRecenterEndsADragAndGlidesToTheNextArea) {
    follow->SetCanMove(true);
    context.input.PointerDown({360, 600});
    Frames(1);
    EXPECT_TRUE(follow->IsTouching());
    // The target is now 37 units away in z, and the pointer is never released, so the end of the
    // touch can only come from ForceToRecenter.
    level.area = 0;
    follow->ForceToRecenter();
    EXPECT_FALSE(follow->IsTouching());
    Frames(240);
    EXPECT_NEAR(Pos().z, -7.f, 0.1f);
}

// The finger travels 1200 pixels right and 900 down in 30 frames, meant to be more than the view
// can follow: from x 1.5 the left border at -4 is only 5.5 units away.
TEST_F(CameraFixture, DraggingStopsAtTheRangeBorder) {
    follow->SetCanMove(true);
    context.input.PointerDown({360, 1000});
    context.RunFrame(1.0 / 60.0);
    for (int i = 1; i <= 30; ++i) {
        context.input.BeginFrame();
        context.input.PointerMove({360 + 40.f * i, 1000 - 30.f * i});
        context.RunFrame(1.0 / 60.0);
    }
    // Moving the finger right drags the ground right, so the view goes left, up to its border.
    EXPECT_FLOAT_EQ(Pos().x, follow->HorizontalRange().x);
    EXPECT_LE(Pos().z, follow->VerticalRange().y);
}

TEST_F(CameraFixture, ShakeDecaysAndReturnsToRest) {
    auto* shake = follow->GetObject().AddComponent<PerlinCameraShake>();
    Frames(1);
    shake->SetTrauma(0.f);
    EXPECT_FALSE(shake->ShakeJobRunning()) << "no trauma starts nothing";
    follow->SetPause(true); // the follow would fight the shake for the position
    glm::vec3 rest = follow->GetTransform().LocalPosition();
    shake->SetTrauma(1.f);
    EXPECT_TRUE(shake->ShakeJobRunning());
    // The frame counts bracket the end of the decay at about 44 frames: 6 + 32 = 38 still has
    // trauma, 38 + 10 = 48 has none. The last 240 frames leave time for the job to finish, and the
    // position must then equal the rest position exactly, without drift.
    Frames(6);
    EXPECT_GT(glm::distance(follow->GetTransform().LocalPosition(), rest), 0.01f);
    // Trauma 1 decays to 0 in ln(1.3 / 0.3) / 2, about 0.73 s.
    Frames(32);
    EXPECT_GT(shake->Trauma(), 0.f);
    Frames(10);
    EXPECT_EQ(shake->Trauma(), 0.f);
    Frames(240);
    EXPECT_FALSE(shake->ShakeJobRunning());
    EXPECT_EQ(follow->GetTransform().LocalPosition(), rest);
}

} // namespace
} // namespace tc::game
