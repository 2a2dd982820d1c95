#pragma once

#include "engine/window/Letterbox.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace tc {

class EngineContext;

// The game window: SDL2 with an OpenGL 3.3 core context (entry points through libepoxy). It
// maps the mouse to the one touch and Escape to the back key in reference pixels (origin bottom
// left), and window events to the application's focus, pause and quit.
class Window {
public:
    struct Settings {
        std::string title = "Timbercrew";
        int width = 540;
        int height = 960;
        glm::vec2 reference{0.f}; // the reference screen; the windowed runner gives the context's
        bool resizable = true;
        bool vsync = true;
        bool hidden = false; // for benchmarks and tests that draw off screen
        int msaaSamples = 4; // 0 or 1 turns it off
        // Keys beyond Escape reach Input::KeyPress by their SDL names (developer tools only).
        bool namedKeys = false;
    };

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; nullptr with a reason when there is no
    // display or no usable GL.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string* error);

    // Feeds the pending events to the context's input and application state.
    void PumpEvents(EngineContext& context);
    void SwapBuffers();

    // Drawable size in pixels (may differ from the window size on high-density screens).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // The letterbox of the reference screen in the drawable.
    Letterbox DrawableLetterbox() const;
    const Settings& GetSettings() const { return m_Settings; }
    bool Minimized() const { return m_Minimized; }
    // Full screen at the desktop's resolution, or back to the window.
    void SetFullscreen(bool fullscreen);
    // Vertical sync on or off; false when the driver can't turn it on.
    bool SetVsync(bool vsync);
    // Blocks until an event arrives or the timeout passes (used while minimised).
    void WaitEvents(int timeoutMs);

private:
    Window() = default;

    void HandleEvent(const ::SDL_Event& event, EngineContext& context);
    void SurfaceResized();

    Settings m_Settings;
    SDL_Window* m_Window = nullptr;
    void* m_Gl = nullptr;
    bool m_Minimized = false;
    bool m_Fullscreen = false;
    // Where the window was before full screen, to go back to.
    glm::ivec2 m_WindowedPos{0};
    glm::ivec2 m_WindowedSize{0};
    bool m_MouseDown = false;
};

} // namespace tc
