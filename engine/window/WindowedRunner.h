#pragma once

#include "engine/input/InputTimeline.h"
#include "engine/window/Window.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawData;

namespace tc {

class EngineContext;
struct UIDrawList;

struct ScreenshotRequest {
    std::int64_t frame = 120; // saved right after this frame is drawn
    std::filesystem::path file;
};

struct WindowedOptions {
    Window::Settings window;
    std::vector<ScreenshotRequest> screenshots;
    // Quit once the last screenshot is saved (the CI and --screenshot runs).
    bool quitAfterScreenshots = true;
    // Quit after this many frames; negative runs until the player quits.
    std::int64_t frames = -1;
    // Frame pacing when vertical sync does not hold the loop back (Xvfb); 0 runs unpaced.
    int targetFps = 60;
    // Scripted input played over the player's; with one, every frame steps a fixed 1/60 s, as fast
    // as the machine draws, so the run matches the headless replay of the timeline frame for frame.
    std::optional<InputTimeline> timeline;
    std::function<void(const std::string& label)> probe;
    InputTimeline::Shows shows;
    // The UI of the frame; by default the scene's UISystem builds it (else a UIDrawList service).
    std::function<const UIDrawList*()> uiDrawList;
    // Dear ImGui's frame drawn over the UI (the debug panel), or none.
    std::function<const ImDrawData*()> imgui;
};

// Runs the game in a window: opens it, draws every frame in the Render stage, steps
// RunFrame with real frame times until quit, saves the asked screenshots.
class WindowedRunner {
public:
    enum ExitCode { kOk = 0, kNoDisplay = 3, kNoGl = 4, kScreenshotFailed = 5 };
    struct Result {
        int exitCode = kOk;
        std::int64_t frames = 0;
        double firstFrameMs = 0; // from Run to the first drawn frame on screen
        double windowMs = 0;     // of which opening the window, its context and the renderer
        double wallSeconds = 0;
        std::string error;
    };

    explicit WindowedRunner(EngineContext& context) : m_Context(context) {}
    Result Run(const WindowedOptions& options);

    // "FILE" or "FILE@FRAME" (a command-line form); FRAME defaults to defaultFrame.
    static std::optional<ScreenshotRequest> ParseScreenshot(std::string_view text, std::int64_t defaultFrame);

private:
    EngineContext& m_Context;
};

// Runs the window and returns the process exit code (errors are logged, never thrown).
int RunWindowed(EngineContext& context, const WindowedOptions& options);

} // namespace tc
