/*
 * Drives the game loop on a real window: it opens the window and the GL renderer, hangs the
 * drawing on the context's Render stage, then repeats input, RunFrame and buffer swap until
 * something ends the run. Drawing happens inside RunFrame, while the loop around it handles
 * pacing, timing and the exit conditions. Hook and loop share the queue of waiting screenshots:
 * the hook empties it as frames are reached, a timeline can add to it, and the exit code depends
 * on what is left. Failures come back as an exit code with a line in the log.
 */
#include "engine/window/WindowedRunner.h"

#include "engine/app/EngineContext.h"
#include "engine/app/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/render/GlImGuiPass.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

namespace tc {

namespace {

using SteadyClock = std::chrono::steady_clock;

double ToSeconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

std::optional<ScreenshotRequest> WindowedRunner::ParseScreenshot(std::string_view text,
                                                                 std::int64_t defaultFrame) {
    ScreenshotRequest request;
    request.frame = defaultFrame;
    auto at = text.rfind('@');
    std::string_view file = text;
    if (at != std::string_view::npos) {
        std::string_view number = text.substr(at + 1);
        std::int64_t frame = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), frame);
        // The end test refuses trailing characters, which from_chars alone would let pass: "30x"
        // parses as 30 but stops before the x.
        if (ec != std::errc() || end != number.data() + number.size() || frame < 1)
            return std::nullopt;
        request.frame = frame;
        file = text.substr(0, at);
    }
    // Catches "@30", which names no file, and a default frame below 1.
    if (file.empty() || request.frame < 1)
        return std::nullopt;
    request.file = std::filesystem::path(std::string(file));
    return request;
}

WindowedRunner::Result WindowedRunner::Run(const WindowedOptions& options) {
    Result result;
    auto started = SteadyClock::now();
    std::string error;
    // Quality switches set before the window opens (a weak device) lower its anti-aliasing.
    Window::Settings settings = options.window;
    settings.reference = m_Context.ReferenceScreen();
    // The lower value wins and a negative quality counts as 0: 4 samples asked for with a quality
    // of 2 opens the window with 2.
    settings.msaaSamples = std::min(settings.msaaSamples, std::max(0, m_Context.quality.antiAliasing));
    auto window = Window::Open(settings, &error);
    if (!window) {
        result.exitCode = kNoDisplay;
        result.error = "The window can't open: " + error;
        Log::Error("{}", result.error);
        return result;
    }
    GlRenderer renderer;
    // The profile keeps the compiled shaders, so the next start skips compiling them.
    if (!renderer.Init(&error, m_Context.profileDir.empty() ? std::filesystem::path()
                                                            : m_Context.profileDir / "shaders")) {
        result.exitCode = kNoGl;
        result.error = "The renderer can't start: " + error;
        Log::Error("{}", result.error);
        return result;
    }

    result.windowMs = ToSeconds(SteadyClock::now() - started) * 1000.0;
    EngineContext& ctx = m_Context;
    ctx.headless = false;

    // A sorted copy, so the Render hook only has to look at the front to know whether anything is
    // due.
    std::vector<ScreenshotRequest> pending = options.screenshots;
    std::sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    bool drawnOnce = false;
    bool screenshotFailed = false;
    // With no requests this is -1, which keeps quitAfterScreenshots from ending the run after its
    // first frame.
    std::int64_t lastScreenshotFrame = pending.empty() ? -1 : pending.back().frame;

    // By default the scene's UI system builds the frame's draw list.
    UIDrawList uiList;
    auto uiSource = options.uiDrawList;
    if (!uiSource)
        uiSource = [&ctx, &uiList]() -> const UIDrawList* {
            if (auto* ui = UISystem::Of(ctx.scene)) {
                ui->BuildDrawList(uiList);
                return &uiList;
            }
            return ctx.scene.Service<UIDrawList>();
        };

    GlImGuiPass imguiPass;
    // The lambda holds this function's locals by reference, so the hook must not outlive them.
    ListenerHandle hook = ctx.AddStageHook(FrameStage::Render, [&] {
        Letterbox box = window->DrawableLetterbox();
        ScreenMapping mapping;
        mapping.framebufferSize = window->DrawableSize();
        mapping.viewport = box.viewport;
        mapping.logicalSize = ctx.ReferenceScreen();
        renderer.Render(ctx.scene, uiSource(), mapping);
        if (options.imgui)
            if (const ImDrawData* data = options.imgui())
                imguiPass.Draw(*data, box.viewport);
        std::int64_t frame = ctx.clock.FrameCount();
        // Several requests can name the same frame, hence the loop; the <= also takes a request
        // whose frame has already gone by.
        while (!pending.empty() && pending.front().frame <= frame) {
            RgbaImage image = renderer.CaptureScreen(mapping);
            if (Screenshot::WritePng(pending.front().file, image))
                Log::Info("Screenshot of frame {} saved to {}", frame, pending.front().file.string());
            else {
                Log::Error("Can't write the screenshot {}", pending.front().file.string());
                screenshotFailed = true;
            }
            // A request whose write failed is dropped too, so it isn't tried again every frame;
            // screenshotFailed carries the failure to the exit code.
            pending.erase(pending.begin());
        }
        drawnOnce = true;
    });

    // The game's own target frame rate wins once start-up sets it; targetFps 0 turns pacing off,
    // and so does a player who takes the cap away.
    auto frameBudget = [&] {
        // With 60 in the options and 30 on the clock the budget is 1/30 s, about 33.3 ms. It is
        // worked out anew each frame, so a changed target or cap takes hold at once.
        int fps = options.targetFps > 0 && ctx.clock.TargetFrameRate() > 0 ? ctx.clock.TargetFrameRate()
                                                                           : options.targetFps;
        if (ctx.display.frameCap == 0)
            fps = 0;
        return fps > 0 ? std::chrono::duration_cast<SteadyClock::duration>(
                             std::chrono::duration<double>(1.0 / fps))
                       : SteadyClock::duration::zero();
    };
    std::optional<TimelinePlayer> player;
    if (options.timeline)
        player.emplace(ctx, *options.timeline, options.probe, options.shows, false);
    // A timeline's screenshot is of the frame it is on, drawn later in that frame.
    if (player)
        player->SetScreenshot([&](const std::string& file) {
            pending.insert(pending.begin(), ScreenshotRequest{ctx.clock.FrameCount(), file});
        });
    constexpr double kReplayStep = 1.0 / 60.0;
    auto previous = SteadyClock::now();
    // No frame has been measured yet, so the first step takes the nominal length, 1/60 s at 60
    // fps.
    double dt = options.targetFps > 0 && !player ? 1.0 / options.targetFps : kReplayStep;
    int displayRevision = 0;
    while (!ctx.quitRequested) {
        // Applied once per change of revision, not every frame; while the revision is 0 the window
        // stays as it was opened.
        if (ctx.display.revision != displayRevision) {
            displayRevision = ctx.display.revision;
            window->SetFullscreen(ctx.display.fullscreen);
            window->SetVsync(ctx.display.vsync);
        }
        ctx.input.BeginFrame();
        window->PumpEvents(ctx);
        // A quit among the events just pumped ends the run without stepping another game frame.
        if (ctx.quitRequested)
            break;
        if (window->Minimized()) {
            // A minimised game is a paused app: no frames until it comes back.
            window->WaitEvents(100);
            // Restarting the measurement keeps the minimised time out of the dt of later frames.
            previous = SteadyClock::now();
            continue;
        }
        ctx.RunFrame(dt);
        window->SwapBuffers();
        ++result.frames;
        if (player)
            player->AnswerProbes();
        // Measured after the swap and recorded once: a nonzero firstFrameMs blocks a second pass.
        if (drawnOnce && result.firstFrameMs == 0) {
            result.firstFrameMs = ToSeconds(SteadyClock::now() - started) * 1000.0;
            Log::Info("First frame drawn {:.1f} ms after the window was asked for (window and GL {:.1f} ms).",
                      result.firstFrameMs, result.windowMs);
        }
        if (options.frames >= 0 && result.frames >= options.frames)
            break;
        // Screenshots added by a timeline leave lastScreenshotFrame alone, so they can't end the
        // run here by themselves.
        if (options.quitAfterScreenshots && lastScreenshotFrame > 0 && pending.empty())
            break;
        // The scene's shaders are built once the first frame shows, on the loading screen's time
        // rather than before it or on a frame of play.
        if (drawnOnce && !renderer.SceneReady() && !renderer.PrepareScene(&error)) {
            result.exitCode = kNoGl;
            result.error = "The renderer can't start: " + error;
            Log::Error("{}", result.error);
            break;
        }
        // A replay steps fixed frames, so waiting for the clock would only slow it down.
        if (auto budget = frameBudget(); !player && budget > SteadyClock::duration::zero()) {
            // Work already done counts towards the budget: at 60 fps, 5 ms of work leaves about
            // 11.7 ms to sleep. A frame that is already late doesn't sleep.
            auto due = previous + budget;
            if (SteadyClock::now() < due)
                std::this_thread::sleep_until(due);
        }
        // Read after the sleep, so dt covers the whole frame with its wait.
        auto now = SteadyClock::now();
        dt = player ? kReplayStep : ToSeconds(now - previous);
        previous = now;
    }
    // The drawing hook goes before Quit, so nothing that runs from there on draws through it.
    hook.Reset();
    if (player)
        player->ReportUnmetAwait();
    // Leaving by frame count, by the last screenshot or by a failed PrepareScene hasn't asked the
    // context to quit yet.
    if (!ctx.quitRequested)
        ctx.Quit();
    result.wallSeconds = ToSeconds(SteadyClock::now() - started);
    // Requests still waiting count as failures just like unwritable files; the log names only the
    // first in the queue.
    if (screenshotFailed || !pending.empty()) {
        result.exitCode = kScreenshotFailed;
        if (!pending.empty())
            Log::Error("The game quit before frame {}; no screenshot {}.", pending.front().frame,
                       pending.front().file.string());
    }
    return result;
}

int RunWindowed(EngineContext& context, const WindowedOptions& options) {
    return WindowedRunner(context).Run(options).exitCode;
}

} // namespace tc
