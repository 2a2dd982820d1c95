#pragma once

// The headless game UI that form tests build on: the shipped tables and layouts, the UI with the
// form manager and the game's four groups, clips, tweens, the form types, and the host bridge on
// a scripted host. Fixtures derive from it, call SetUpFormWorld first and TearDownFormWorld
// last, and add the entry components and level-controller stand-ins their forms need.
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineContext.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIInstall.h"
#include "engine/ui/UISystem.h"
#include "game/platform/Platform.h"
#include "game/ui/UIFormTypes.h"
#include "game/ui/UIGroups.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace tc::testing {

class FormWorld : public ::testing::Test {
protected:
    void SetUpFormWorld() {
        context.resources.SetRoots({TC_ASSETS_DIR});
        ASSERT_TRUE(statics.LoadTables(context.resources));
        ui = InstallUI(context, {.paintPixels = m_PaintUI});
        anims = AnimationLibrary::Install(context);
        tweens = TweenManager::Install(context);
        game::RegisterUIFormTypes(context.scene.Registry());
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        context.SetHost(std::move(scripted));
        context.scene.CreateObject("Platform")->AddComponent<game::Platform>();
        entry = context.scene.CreateObject("Entry");
        forms = statics.Add<UIComponent>(*entry);
        game::UIGroups::SetUp(*forms);
    }
    void TearDownFormWorld() {
        context.scene.DestroyAll();
        tweens.reset();
        anims.reset();
        ui.reset();
        GameStatics::Restore();
    }

    // Runs frames of dt seconds (the event bus, routines, tweens and forms all step).
    void Step(int frames = 1, double dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i)
            context.RunFrame(dt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
    // The reference-pixel centre of an object, freshly laid out.
    glm::vec2 CentreOf(SceneObject* object) {
        ui->Collect();
        EXPECT_TRUE(object && RectTransform::Of(*object));
        return RectTransform::CenterOf(object);
    }
    // A press and release at the object's centre, through the event system.
    void Click(SceneObject* object) {
        ASSERT_NE(object, nullptr);
        glm::vec2 p = CentreOf(object);
        ui->Events().PointerDown(p);
        ui->Events().PointerUp(p);
    }

    GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui;
    std::unique_ptr<AnimationLibrary> anims;
    std::unique_ptr<TweenManager> tweens;
    ScriptedHost* host = nullptr;
    // The object the game's entry components sit on, with the form manager.
    SceneObject* entry = nullptr;
    UIComponent* forms = nullptr;
    // Paint sprites and glyphs (the screenshot tests); sizes only otherwise.
    bool m_PaintUI = false;
};

} // namespace tc::testing
