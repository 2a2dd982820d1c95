#pragma once

#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tc::testing {

// A hidden 360 x 640 window with the GL renderer, for tests that draw a screen for real and save
// it; tests skip themselves when OpenWindow fails (no display).
class ScreenshotWindow {
public:
    bool OpenWindow(std::string* error) {
        m_Window = OpenHiddenWindow(360, 640, error);
        return m_Window != nullptr;
    }
    bool InitRenderer(std::string* error) {
        m_Renderer = std::make_unique<GlRenderer>();
        return m_Renderer->Init(error);
    }
    bool Opened() const { return m_Window != nullptr; }
    GlRenderer& Renderer() { return *m_Renderer; }
    void Close() {
        m_Renderer.reset();
        m_Window.reset();
    }

    // The scene and the UI drawn once, read back and, when a file is given, saved as PNG.
    RgbaImage Shoot(Scene& scene, UISystem& ui, const std::filesystem::path& file = {}) {
        UIDrawList list;
        ui.BuildDrawList(list);
        RgbaImage image = Draw(scene, list);
        if (!file.empty())
            Screenshot::WritePng(file, image);
        return image;
    }
    // The scene under a draw list already built, read back.
    RgbaImage Draw(Scene& scene, const UIDrawList& list) {
        ScreenMapping mapping;
        mapping.framebufferSize = m_Window->DrawableSize();
        mapping.viewport = m_Window->DrawableLetterbox().viewport;
        mapping.logicalSize = kTestReferenceScreen;
        m_Renderer->Render(scene, &list, mapping);
        return m_Renderer->CaptureScreen(mapping);
    }

private:
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<GlRenderer> m_Renderer;
};

} // namespace tc::testing
