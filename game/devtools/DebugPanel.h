#pragma once

#include "engine/core/ListenerHandle.h"
#include "game/devtools/DebugActions.h"
#include "game/devtools/TestPlatform.h"

#include <glm/glm.hpp>

#include <chrono>
#include <optional>
#include <string>

struct ImDrawData;
struct ImGuiContext;

namespace tc {
class EngineContext;
}

namespace tc::game {

// The developer panel of the windowed game (only with --debug): a Dear ImGui window, shown and
// hidden with F1, over the game's UI. It adds gold and diamonds, sets the time scale, jumps to a
// level of the current theme, shows and sets the A/B group for the next start, fills the merge
// board, writes the save's dump, holds the test platform's buttons, and draws each worker's state
// over its head with the frame time and the crowd's agent count in a corner. A touch that
// starts on the panel is the panel's: the game under it never sees it.
class DebugPanel {
public:
    struct Options {
        // The desktop host answers the A/B group, so the next start's group can be set.
        bool desktopHost = false;
    };
    static constexpr const char* kToggleKey = "F1";

    DebugPanel(EngineContext& context, Options options);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // This frame's draw data for the renderer; null when the panel draws nothing.
    const ImDrawData* DrawData() const;
    bool Shown() const { return m_Shown; }
    bool ShowsWorkerStates() const { return m_WorkerStates; }

private:
    // Capture stage: F1, the touch for ImGui, the panel's widgets (their actions run here).
    void Capture();
    // On the craft screen a digit plays that part of the shown area and Space the whole area.
    void PlayCraftShortcuts() const;
    // UI stage, after the game moved: worker labels and the corner, then the frame is closed.
    void Finish();
    // End of the frame: the panel's held touch is given back so its release arrives.
    void GiveBackTouch();
    void FeedMouse();
    void BuildPanel();
    void BuildAmounts();
    void BuildLevel();
    void BuildMergeBoard();
    void BuildHost();
    void BuildWorkerLabels();
    void BuildCorner();
    bool DrawsAnything() const { return m_Shown || m_WorkerStates || m_TestPlatform.has_value(); }

    EngineContext& m_Context;
    Options m_Options;
    DebugActions m_Actions;
    ImGuiContext* m_ImGui = nullptr;
    std::optional<TestPlatform> m_TestPlatform;
    bool m_Shown = false;
    bool m_WorkerStates = false;
    bool m_InFrame = false;
    bool m_Rendered = false;
    // The touch that began on the panel, held until it ends.
    bool m_OwnsTouch = false;
    bool m_HoldTouch = false;
    bool m_ReleasePending = false;
    glm::vec2 m_HeldAt{0.f};
    int m_JumpLevel = 1;
    int m_FillLevel = 1;
    int m_NextABGroup = 1;
    float m_TimeScale = 1.f;
    std::string m_Message;
    std::chrono::steady_clock::time_point m_LastFrame{};
    double m_FrameMs = 0;
    ListenerHandle m_CaptureHook;
    ListenerHandle m_FinishHook;
    ListenerHandle m_EndHook;
};

} // namespace tc::game
