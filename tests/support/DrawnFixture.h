#pragma once

// A form fixture drawn for real: the hidden window and GL renderer open before the fixture sets
// up (with sprites and glyphs painted), the render module draws the scene, and Shoot saves a
// frame. Each test skips itself when no display is available. The fixture gives `context`, `ui`
// and `m_PaintUI`, as FormWorld does.
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screenshot.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tc::testing {

template <typename Fixture> class DrawnFixture : public Fixture {
protected:
    void SetUp() override {
        std::string error;
        if (!shot.OpenWindow(&error))
            GTEST_SKIP() << "no window: " << error;
        ASSERT_TRUE(shot.InitRenderer(&error)) << error;
        this->m_PaintUI = true;
        Fixture::SetUp();
        module = std::make_unique<RenderModule>(this->context);
    }
    void TearDown() override {
        if (!shot.Opened())
            return;
        Fixture::TearDown();
        module.reset();
        shot.Close();
    }
    // A plain sky behind the forms.
    void AddSky() {
        auto* camera = this->context.scene.CreateObject("Main Camera")->template AddComponent<Camera>();
        camera->SetBackgroundColor({0.42f, 0.72f, 0.45f, 1.f});
    }
    // A frame drawn and read back, saved as this file.
    RgbaImage Shoot(const std::filesystem::path& file) {
        RgbaImage image = shot.Shoot(this->context.scene, *this->ui);
        std::filesystem::create_directories(file.parent_path());
        Screenshot::WritePng(file, image);
        return image;
    }

    ScreenshotWindow shot;
    std::unique_ptr<RenderModule> module;
};

} // namespace tc::testing
