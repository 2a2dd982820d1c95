#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <string>

namespace tc {

class Button;
class EngineContext;
class SceneObject;
class Slider;
class Text;
class UISystem;

// Shows the desktop host's advert overlay over everything: a layout (bound elements 0 title
// text, 1 countdown text, 2 countdown slider, 3 close button) on the top-most canvas of the
// scene's UI, shown while the host shows an overlay. While it shows it takes the frame's touch
// and back key, so the game underneath gets no input; the close button and the back key close
// the overlay through the host, which decides whether anything is paid.
class HostOverlayView {
public:
    // Loads the layout when the first overlay shows; a missing layout is logged, and then any
    // tap or the back key closes the overlay.
    HostOverlayView(EngineContext& context, DesktopHost& host, std::string layout);
    ~HostOverlayView();
    HostOverlayView(const HostOverlayView&) = delete;
    HostOverlayView& operator=(const HostOverlayView&) = delete;

    // The text of the countdown for an overlay (shown in the layout and in interface dumps).
    static std::string CountdownText(const DesktopHost::Overlay& overlay);
    static std::string TitleText(DesktopHost::OverlayKind kind);

private:
    struct Parts {
        Handle<SceneObject> root;
        Text* title = nullptr;
        Text* countdown = nullptr;
        Slider* bar = nullptr;
        Button* close = nullptr;
    };

    // Capture stage: follows the host's overlay and takes the frame's input while it shows.
    void Capture();
    // End of the frame: the finger that is still down is given back, so a touch that outlives
    // the overlay goes on as one.
    void GiveBackTouch();
    bool Build();
    void Show();
    void Hide();
    void Refresh();
    void Close();

    EngineContext& m_Context;
    DesktopHost& m_Host;
    std::string m_Layout;
    Parts m_Parts;
    DesktopHost::OverlayKind m_ShownKind = DesktopHost::OverlayKind::None;
    float m_ShownLength = 0.f;
    bool m_LayoutMissing = false;
    bool m_HoldingTouch = false;
    glm::vec2 m_HeldAt{0.f};
    ListenerHandle m_CaptureHook;
    ListenerHandle m_EndHook;
};

} // namespace tc
