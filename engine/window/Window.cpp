/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns its events into calls on the
 * engine context and its input. Open has to succeed before anything else here runs, since it loads
 * the SDL library and takes a share of the video subsystem that the destructor gives back.
 * PumpEvents empties the event queue through HandleEvent, which maps mouse positions to reference
 * pixels with a letterbox of the window size, while drawing uses one of the drawable size. The
 * pressed and minimized flags carry state from one event to the next, so that presses and pauses
 * stay paired.
 */
#include "engine/window/Window.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace tc {

namespace {

// SDL's video subsystem is process-wide; windows count their users.
int s_VideoUsers = 0;

// Only called once Window::Open has loaded the library.
const SdlLibrary& Sdl() {
    return *SdlLibrary::Get();
}

// Only the first user starts the subsystem; later ones just raise the count. A failed start takes
// its count back, so the next attempt tries again. Each success needs one QuitVideo.
bool InitVideo(std::string* error) {
    if (s_VideoUsers++ > 0)
        return true;
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        --s_VideoUsers;
        if (error)
            *error = std::string("no display for the window (") + Sdl().GetError() + ")";
        return false;
    }
    return true;
}

void QuitVideo() {
    if (--s_VideoUsers == 0)
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

// Returns nullptr on failure, with the reason in error if the caller passed one. Each failure path
// undoes what was set up before it.
std::unique_ptr<Window> Window::Open(const Settings& settings, std::string* error) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset. SDL_VIDEODRIVER only has to exist,
    // which lets a driver that needs no display through.
    if ((!display || !*display) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
        if (error)
            *error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset); run headless, or under "
                     "xvfb-run -a -s \"-screen 0 720x1280x24\"";
        return nullptr;
    }
    // The library comes first: InitVideo already calls through Sdl(), which dereferences the
    // loaded library.
    if (!SdlLibrary::Get(error) || !InitVideo(error))
        return nullptr;
    std::unique_ptr<Window> window(new Window());
    window->m_Settings = settings;

    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    bool msaa = settings.msaaSamples > 1;
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa ? settings.msaaSamples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->m_Window = Sdl().CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window->m_Window && msaa) {
        // Some drivers have no multisampled visuals; a plain one beats no window.
        Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window->m_Window = Sdl().CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    }
    // The destructor calls QuitVideo only for a window that exists, so the share is given back by
    // hand here. The SDL error is read before the cleanup can change it.
    if (!window->m_Window) {
        if (error)
            *error = std::string("can't create the window: ") + Sdl().GetError();
        QuitVideo();
        return nullptr;
    }
    window->m_Gl = Sdl().GL_CreateContext(window->m_Window);
    if (!window->m_Gl) {
        if (error)
            *error = std::string("can't create an OpenGL 3.3 core context: ") + Sdl().GetError();
        Sdl().DestroyWindow(window->m_Window);
        // Cleared so that the destructor, which runs on return, neither destroys the window again
        // nor gives back a second share.
        window->m_Window = nullptr;
        QuitVideo();
        return nullptr;
    }
    // The swap interval and the gl calls below act on the current context.
    Sdl().GL_MakeCurrent(window->m_Window, window->m_Gl);
    if (settings.vsync && Sdl().GL_SetSwapInterval(1) != 0)
        Log::Info("Vertical sync is not available; frames are paced by the clock.");
    if (!settings.vsync)
        Sdl().GL_SetSwapInterval(0);
    // Still runs if the plain fallback window was taken; without sample buffers the switch has no
    // effect.
    if (msaa)
        glEnable(GL_MULTISAMPLE);
    Log::Info("Window {} x {}, OpenGL {} ({})", settings.width, settings.height,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_Fullscreen)
        return;
    if (fullscreen) {
        // The windowed place and size are saved before the lines below overwrite them, for the way
        // back.
        Sdl().GetWindowPosition(m_Window, &m_WindowedPos.x, &m_WindowedPos.y);
        Sdl().GetWindowSize(m_Window, &m_WindowedSize.x, &m_WindowedSize.y);
        // Only a window manager carries the full-screen request out; without one (Xvfb) the
        // window kept its size while SDL reported the screen's, and the picture was cropped.
        // Covering the display first makes the request hold either way.
        SDL_Rect bounds;
        // Uses the display the window is on, whose origin need not be 0, 0: a second one to the
        // right of a 1920 wide display starts at x = 1920.
        if (Sdl().GetDisplayBounds(Sdl().GetWindowDisplayIndex(m_Window), &bounds) == 0) {
            Sdl().SetWindowPosition(m_Window, bounds.x, bounds.y);
            Sdl().SetWindowSize(m_Window, bounds.w, bounds.h);
        }
    }
    if (Sdl().SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Can't switch the window {}: {}", fullscreen ? "to full screen" : "back",
                     Sdl().GetError());
        return;
    }
    // Changed only after SDL accepted the switch, so after a failure the same call tries again
    // instead of returning early.
    m_Fullscreen = fullscreen;
    if (!fullscreen && m_WindowedSize.x > 0) {
        Sdl().SetWindowSize(m_Window, m_WindowedSize.x, m_WindowedSize.y);
        Sdl().SetWindowPosition(m_Window, m_WindowedPos.x, m_WindowedPos.y);
    }
}

// Returns whether SDL accepted the requested interval. After a refusal the interval is set to 0
// and the caller gets false.
bool Window::SetVsync(bool vsync) {
    if (Sdl().GL_SetSwapInterval(vsync ? 1 : 0) == 0)
        return true;
    Log::Info("Vertical sync is not available; frames are paced by the clock.");
    Sdl().GL_SetSwapInterval(0);
    return false;
}

// The context goes before the window it was made for, and the video share last. A window that was
// never created holds no share.
Window::~Window() {
    if (m_Gl)
        Sdl().GL_DeleteContext(m_Gl);
    if (m_Window) {
        Sdl().DestroyWindow(m_Window);
        QuitVideo();
    }
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(m_Window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    Sdl().GetWindowSize(m_Window, &w, &h);
    return {w, h};
}

// For drawing, in drawable pixels. On a high-density display a 540 x 960 window may have a 1080 x
// 1920 drawable; mapping the mouse with this box would halve its coordinates.
Letterbox Window::DrawableLetterbox() const {
    return Letterbox::Fit(m_Settings.reference, DrawableSize());
}

void Window::SurfaceResized() {
    // The renderer reads the drawable size every frame; this says when it changed.
    const glm::ivec2 size = DrawableSize();
    Log::Info("Window resized: drawable {} x {}", size.x, size.y);
}

void Window::SwapBuffers() {
    Sdl().GL_SwapWindow(m_Window);
}

void Window::WaitEvents(int timeoutMs) {
    // With no event to fill, SDL leaves the one that ended the wait in the queue, so PumpEvents
    // still receives it.
    Sdl().WaitEventTimeout(nullptr, timeoutMs);
}

void Window::PumpEvents(EngineContext& context) {
    SDL_Event event;
    while (Sdl().PollEvent(&event))
        HandleEvent(event, context);
}

// The letterbox is fitted anew for each event, so a mouse event that follows a resize in the same
// batch is mapped with the new size.
void Window::HandleEvent(const SDL_Event& event, EngineContext& context) {
    // Mouse coordinates come in window units; the letterbox of the window size maps them.
    Letterbox box = Letterbox::Fit(m_Settings.reference, WindowSize());
    Input& input = context.input;
    switch (event.type) {
    case SDL_QUIT:
        context.Quit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            context.SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A touch cannot outlive the focus: release it where it was.
            if (m_MouseDown) {
                // With the flag cleared, the button release that may still follow is ignored and
                // the touch does not end twice.
                m_MouseDown = false;
                input.PointerUp(input.TouchPosition());
            }
            context.SetFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_Minimized = true;
            context.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // These events also come for windows that were not minimized, for example when first
            // shown; the flag lets only a real return end the pause.
            if (m_Minimized) {
                m_Minimized = false;
                context.SetPaused(false);
            }
            break;
        // SDL sends this for size changes made by the program as well as by the user, so the
        // full-screen switch is covered too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SurfaceResized();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            context.Quit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        // The y axis flips here. With a 100 x 200 reference in a 300 x 400 window the scale is 2
        // and the left bar 50 wide, so a click at (150, 100) from the top left becomes (50, 150)
        // from the bottom left.
        glm::vec2 p = box.WindowToReference({float(event.button.x), float(event.button.y)});
        // Clicks on the bars are outside the game's screen.
        if (!box.Inside(p))
            break;
        m_MouseDown = true;
        input.PointerDown(p);
        break;
    }
    case SDL_MOUSEMOTION:
        // Followed only while a press that began inside the picture is held. A drag onto the bars
        // stays at the edge: x = -20 becomes 0.
        if (m_MouseDown)
            input.PointerMove(
                box.Clamp(box.WindowToReference({float(event.motion.x), float(event.motion.y)})));
        break;
    case SDL_MOUSEBUTTONUP:
        // A press on the bars was never passed on, so its release is dropped as well; PointerUp
        // follows only an accepted PointerDown.
        if (event.button.button != SDL_BUTTON_LEFT || !m_MouseDown)
            break;
        m_MouseDown = false;
        input.PointerUp(box.Clamp(box.WindowToReference({float(event.button.x), float(event.button.y)})));
        break;
    case SDL_KEYDOWN:
        // A held key counts once, at its first press.
        if (event.key.repeat)
            break;
        // Escape is the back key whether or not named keys are on, and is not reported by name as
        // well.
        if (event.key.keysym.sym == SDLK_ESCAPE)
            input.BackKey();
        else if (m_Settings.namedKeys)
            input.KeyPress(Sdl().GetKeyName(event.key.keysym.sym));
        break;
    default:
        break;
    }
}

} // namespace tc
