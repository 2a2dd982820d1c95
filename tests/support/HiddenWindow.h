#pragma once

#include "engine/window/Window.h"
#include "tests/support/TestEngine.h"

#include <memory>
#include <string>

namespace tc::testing {

// The window GL tests draw into: hidden, unsynced and without multisampling, so reads are exact.
inline std::unique_ptr<Window> OpenHiddenWindow(int width, int height, std::string* error) {
    Window::Settings settings;
    settings.reference = tc::kTestReferenceScreen;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    settings.msaaSamples = 0;
    return Window::Open(settings, error);
}

} // namespace tc::testing
