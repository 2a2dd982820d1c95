/*
 * Tests the window layer from arithmetic up to a real display. The letterbox and screenshot
 * argument tests are plain calculations, and one test takes the display away to see the runner
 * refuse cleanly. The others need an X display and skip themselves without one: a full run that
 * saves and reads back PNGs, a fixture that pushes SDL events through a hidden window into the
 * context, and a switch to full screen and back checked by reading a pixel with OpenGL.
 */
#include "engine/app/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInstall.h"
#include "engine/window/WindowedRunner.h"
#include "tests/support/TestEngine.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace tc {
namespace {

struct FitCase {
    glm::ivec2 window;
    // Holds x, y, width and height in that order, so z and w below are the width and the height.
    glm::ivec4 viewport;
};

class LetterboxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxTest, FitsTheReferenceCentredWithOneScale) {
    // One scale serves both axes, the smaller of the two ratios. For 1000x960 that is 960 / 1280 =
    // 0.75, which makes the picture 540 wide and leaves (1000 - 540) / 2 = 230 on each side.
    Letterbox box = Letterbox::Fit({720, 1280}, GetParam().window);
    EXPECT_EQ(box.viewport, GetParam().viewport);
    // The corners of the game screen map to the reference corners, y flipped.
    glm::ivec4 v = box.viewport;
    // The viewport's y counts from the bottom, window points count from the top. For 720x1600 the
    // upper edge is 1600 - (160 + 1280) = 160 down.
    float top = float(box.window.y - (v.y + v.w));
    // The viewport is in whole pixels, so a corner may be off by about a pixel. Dividing by the
    // scale turns that allowance into reference units: at 0.39 it is about 3.8.
    EXPECT_NEAR(glm::distance(box.WindowToReference({float(v.x), top}), glm::vec2(0, 1280)), 0.f,
                1.5f / box.scale);
    EXPECT_NEAR(glm::distance(box.WindowToReference({float(v.x + v.z), top + float(v.w)}), glm::vec2(720, 0)),
                0.f, 1.5f / box.scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(FitCase{{540, 960}, {0, 0, 540, 960}},     // the default
                                           FitCase{{1000, 960}, {230, 0, 540, 960}},  // bars left and right
                                           FitCase{{540, 500}, {129, 0, 281, 500}},   // short window
                                           FitCase{{720, 1600}, {0, 160, 720, 1280}}, // bars top and bottom
                                           FitCase{{0, 0}, {0, 0, 1, 1}}),            // minimised
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // GoogleTest needs a different name for each case, so no window size
                             // may be listed twice.
                             glm::ivec2 size = info.param.window;
                             return "Window" + std::to_string(size.x) + "x" + std::to_string(size.y);
                         });

TEST(LetterboxTest, PointsOnTheBarsAreOutsideTheScreen) {
    Letterbox box = Letterbox::Fit({720, 1280}, {1000, 960});
    // The picture starts at 230, so x 100 gives (100 - 230) / 0.75, about -173. The result is not
    // clamped, which is what lets Inside tell the bars from the picture.
    glm::vec2 onBar = box.WindowToReference({100, 480});
    EXPECT_LT(onBar.x, 0.f);
    EXPECT_FALSE(box.Inside(onBar));
    EXPECT_EQ(box.Clamp(onBar).x, 0.f);
    glm::vec2 centre = box.WindowToReference({500, 480});
    EXPECT_TRUE(box.Inside(centre));
    // (500 - 230) / 0.75 = 360, the middle of the reference width.
    EXPECT_NEAR(centre.x, 360.f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.f, 1e-3f);
}

TEST(WindowedRunnerTest, ScreenshotArgumentsTakeAnOptionalFrame) {
    auto plain = WindowedRunner::ParseScreenshot("shots/a.png", 120);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frame, 120);
    EXPECT_EQ(plain->file, "shots/a.png");
    // Only the part after the last '@' is the frame, so a file name may contain one itself when a
    // frame follows.
    auto framed = WindowedRunner::ParseScreenshot("b@home.png@240", 120);
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->frame, 240);
    EXPECT_EQ(framed->file, "b@home.png");
    // Refused are a missing file name and a frame that is empty, zero, negative or followed by
    // other characters.
    for (const char* bad : {"", "@5", "a.png@", "a.png@0", "a.png@-3", "a.png@12x"})
        EXPECT_FALSE(WindowedRunner::ParseScreenshot(bad, 120)) << bad;
}

TEST(WindowedRunnerTest, WithoutADisplayItFailsWithAReasonInsteadOfCrashing) {
    // Copied into strings because the pointer from getenv may not survive unsetenv.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    // Both variables have to go, or SDL could still reach a display through the other one.
    unsetenv("WAYLAND_DISPLAY");
    EngineContext context{tc::TestEngineOptions()};
    WindowedOptions options;
    options.frames = 3;
    auto result = WindowedRunner(context).Run(options);
    // Put back for the tests that follow, which look at DISPLAY to decide whether to skip.
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty())
        setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(result.exitCode, WindowedRunner::kNoDisplay);
    EXPECT_NE(result.error.find("no display"), std::string::npos) << result.error;
    EXPECT_EQ(result.frames, 0);
}

// Looks at DISPLAY alone and takes an empty value as none, so the tests that ask it also skip in a
// session with only WAYLAND_DISPLAY set.
bool HasDisplay() {
    return std::getenv("DISPLAY") && *std::getenv("DISPLAY");
}

// The pixel at a fraction of a PNG's width and height (from the top left).
glm::ivec3 PngPixel(const std::filesystem::path& file, float fx, float fy) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file has, hence the step of 3 per
    // pixel below.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    // No pixel can have the value -1, so a file that does not load fails the colour comparison.
    if (!data)
        return glm::ivec3(-1);
    // Scaling by the size less one keeps a fraction of 1 on the last pixel instead of one past it.
    int x = int(fx * float(w - 1)), y = int(fy * float(h - 1));
    glm::ivec3 p(data[(y * w + x) * 3], data[(y * w + x) * 3 + 1], data[(y * w + x) * 3 + 2]);
    stbi_image_free(data);
    return p;
}

TEST(WindowedRunnerTest, RunsFramesDrawsTheSceneAndTheUiAndSavesTheScreenshots) {
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    EngineContext context{tc::TestEngineOptions()};
    auto* camera = context.scene.CreateObject("Cam")->AddComponent<Camera>();
    camera->SetBackgroundColor({1, 0.5f, 0, 1});
    // A UI system in the scene is drawn without being asked for: a red lower half.
    auto ui = InstallUI(context, UISystem::Options{.paintPixels = true});
    auto* canvas = context.scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* panel = context.scene.CreateObject("Panel", &canvas->GetTransform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetSizeDelta({0, 0});
    // Anchors count from the bottom, so this is the lower half. In the PNG, counted from the top,
    // 0.9 is red and 0.1 shows the camera's background.
    rect->SetAnchors({0, 0}, {1, 0.5f});
    panel->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    int renders = 0;
    // Counts the frames independently of the number the runner reports.
    auto counting = context.AddStageHook(FrameStage::EndOfFrame, [&] { ++renders; });
    WindowedOptions options;
    options.window.hidden = true;
    options.window.msaaSamples = 0;
    options.targetFps = 0;
    std::filesystem::path dir = std::filesystem::path(TC_RENDER_SHOT_DIR);
    // Listed with the later frame first on purpose: the run must go on to the highest frame, not
    // stop after the last entry. No frame limit is set, so the screenshots alone end it.
    options.screenshots = {{4, dir / "runner-late.png"}, {2, dir / "runner-early.png"}};
    auto result = WindowedRunner(context).Run(options);
    EXPECT_EQ(result.exitCode, WindowedRunner::kOk) << result.error;
    EXPECT_EQ(result.frames, 4); // quits after the last screenshot
    EXPECT_EQ(renders, 4);
    EXPECT_GT(result.firstFrameMs, 0.0);
    EXPECT_TRUE(std::filesystem::exists(dir / "runner-early.png"));
    // The background's green of 0.5 is 127.5 in a byte, rounded to 128.
    EXPECT_EQ(PngPixel(dir / "runner-late.png", 0.5f, 0.1f), glm::ivec3(255, 128, 0));
    EXPECT_EQ(PngPixel(dir / "runner-late.png", 0.5f, 0.9f), glm::ivec3(255, 0, 0));
    // The run itself changes the context: it is no longer headless, and the end of the run shows
    // as a requested quit.
    EXPECT_FALSE(context.headless);
    EXPECT_TRUE(context.quitRequested);
}

// Events go through the real SDL queue of a hidden window.
class WindowEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests can
        // use the window without checking it.
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        Window::Settings settings;
        settings.reference = tc::kTestReferenceScreen;
        settings.hidden = true;
        settings.msaaSamples = 0;
        std::string error;
        window = Window::Open(settings, &error);
        ASSERT_TRUE(window) << error;
        // Collects the events that opening the window caused and drops them, so that a test starts
        // from an empty queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so passing the address of the parameter is fine.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep x and y in different members, so
        // the type decides which one to fill.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Window events the window system sends by itself (shown, exposed, focus) are mixed in; the
    // checks below only read the state that the pushed events set.
    void Frame() {
        // Has to come before the events are pumped: it ends what counted as "this frame", and the
        // pump then sets the new state.
        context.input.BeginFrame();
        window->PumpEvents(context);
    }

    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<Window> window;
};

TEST_F(WindowEventTest, MouseIsTheTouchInReferencePixelsAndEscapeIsBack) {
    glm::ivec2 size = window->WindowSize();
    // SDL counts y from the top and the game from the bottom.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, size.x / 2, size.y / 4));
    Frame();
    EXPECT_TRUE(context.input.TouchPressedThisFrame());
    EXPECT_NEAR(context.input.TouchPosition().x, 360.f, 2.f);
    EXPECT_NEAR(context.input.TouchPosition().y, 960.f, 2.f); // a quarter down is three quarters up
    // Motion while the button is held is a drag. The window's lower left corner is the origin of
    // the reference screen.
    Push(Mouse(SDL_MOUSEMOTION, 0, size.y));
    Frame();
    EXPECT_TRUE(context.input.TouchDown());
    EXPECT_NEAR(context.input.TouchPosition().x, 0.f, 2.f);
    EXPECT_NEAR(context.input.TouchPosition().y, 0.f, 2.f);
    // The release and the Escape key go into the same frame, and both must be seen.
    Push(Mouse(SDL_MOUSEBUTTONUP, 0, size.y));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Push(escape);
    Frame();
    EXPECT_TRUE(context.input.TouchReleasedThisFrame());
    EXPECT_FALSE(context.input.TouchDown());
    EXPECT_TRUE(context.input.BackPressed());
    // The same event again, now marked as SDL's key repeat. BackPressed staying false also shows
    // that the earlier press lasted one frame only.
    escape.key.repeat = 1; // a held key is one back press
    Push(escape);
    Frame();
    EXPECT_FALSE(context.input.BackPressed());
}

TEST_F(WindowEventTest, WindowEventsBecomeFocusPauseAndQuit) {
    std::vector<std::string> seen;
    auto pauseListener = context.OnPause([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto quitListener = context.OnQuit([&] { seen.push_back("quit"); });
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Frame();
    EXPECT_TRUE(context.paused);
    EXPECT_TRUE(window->Minimized());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_FALSE(context.paused);
    // Losing focus clears the focused flag but does not pause: the list at the end has no second
    // "pause".
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_FALSE(context.focused);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(context.quitRequested);
    // Compares the whole list, so an extra, missing or reordered call fails too.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// Full screen must cover the display for real, not only in the size SDL reports: without a
// window manager (Xvfb) the surface kept the window's size and the picture was cropped.
TEST(WindowFullscreenTest, TheSurfaceCoversTheDisplayAndGoesBackToTheWindow) {
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    Window::Settings settings;
    settings.reference = tc::kTestReferenceScreen;
    settings.msaaSamples = 0;
    std::string error;
    auto window = Window::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    EngineContext context{tc::TestEngineOptions()};
    // The window system resizes in its own time, so this pumps and swaps for 20 rounds of 10 ms,
    // at least 0.2 seconds, before anything is measured.
    auto settle = [&] {
        for (int i = 0; i < 20; ++i) {
            window->PumpEvents(context);
            window->SwapBuffers();
            SDL_Delay(10);
        }
    };
    // The far corner of the drawable takes the clear colour only when the surface reaches it.
    auto farCornerDrawn = [&] {
        // Asked for on each call, since the size changes between the two uses.
        const glm::ivec2 size = window->DrawableSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(1.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Starts at zero so that a read which writes nothing counts as not drawn.
        unsigned char pixel[4] = {};
        // OpenGL counts from the lower left, so this is the upper right pixel. It is read before
        // any swap, while the cleared buffer is still the current one.
        glReadPixels(size.x - 1, size.y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
    };
    const glm::ivec2 windowed = window->WindowSize();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // If the window already fills the display, full screen would change nothing and the checks
    // below would prove nothing.
    if (display.w <= windowed.x && display.h <= windowed.y)
        GTEST_SKIP() << "the display is no larger than the window";

    window->SetFullscreen(true);
    settle();
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(display.w, display.h));
    EXPECT_TRUE(farCornerDrawn());
    window->SetFullscreen(false);
    settle();
    // Compared with the size read before the switch, not the one asked for, since the window
    // system may have chosen another.
    EXPECT_EQ(window->WindowSize(), windowed);
    EXPECT_TRUE(farCornerDrawn());
}

} // namespace
} // namespace tc
