/*
 * Draws the desktop host's advert overlay and keeps input from the game while it is visible.
 * Capture follows the host's state each frame: it shows or hides the layout, updates the
 * countdown, clears the input and sends the touch to the EventSystem itself. GiveBackTouch
 * restores a held touch at the end of the frame. Close only tells the host; Capture then sees the
 * overlay gone and calls Hide.
 */
#include "engine/ui/HostOverlayView.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBindList.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace tc {

namespace {
// Indexes into the layout's UIBindList, so the order here must match the order there.
enum Bound { kTitle, kCountdown, kBar, kClose };
} // namespace

HostOverlayView::HostOverlayView(EngineContext& context, DesktopHost& host, std::string layout)
    : m_Context(context), m_Host(host), m_Layout(std::move(layout)) {
    m_CaptureHook = m_Context.AddStageHook(FrameStage::Capture, [this] { Capture(); });
    m_EndHook = m_Context.AddStageHook(FrameStage::EndOfFrame, [this] { GiveBackTouch(); });
}

HostOverlayView::~HostOverlayView() {
    if (SceneObject* root = m_Parts.root.Get())
        m_Context.scene.Destroy(root);
}

std::string HostOverlayView::TitleText(DesktopHost::OverlayKind kind) {
    return kind == DesktopHost::OverlayKind::RewardVideo ? "REWARD VIDEO" : "ADVERT";
}

std::string HostOverlayView::CountdownText(const DesktopHost::Overlay& overlay) {
    // Rounds up, so a reward counts as earned only once no time is left: 2.1 shows 3 and 0.4 shows
    // 1.
    int seconds = static_cast<int>(std::ceil(overlay.remaining));
    if (overlay.kind == DesktopHost::OverlayKind::RewardVideo)
        return seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!";
    // Never counts below 1, even when the remaining time is 0.
    return "Back to the game in " + std::to_string(std::max(seconds, 1));
}

void HostOverlayView::Capture() {
    const DesktopHost::Overlay& overlay = m_Host.CurrentOverlay();
    if (!overlay.Visible()) {
        if (m_ShownKind != DesktopHost::OverlayKind::None)
            Hide();
        return;
    }
    // Also true when one kind replaces another without a gap, which renews the title and the bar's
    // length.
    if (m_ShownKind != overlay.kind)
        Show();
    Refresh();

    Input& input = m_Context.input;
    // The input is copied before ResetInputAxes clears it; the code below works from these copies.
    const bool back = input.BackPressed();
    const bool pressed = input.TouchPressedThisFrame();
    const bool down = input.TouchDown();
    const bool released = input.TouchReleasedThisFrame();
    const glm::vec2 at = input.TouchPosition();
    // Nothing under the overlay sees this frame's touch or back key.
    input.ResetInputAxes();
    m_HoldingTouch = down;
    m_HeldAt = at;

    UISystem* ui = UISystem::Of(m_Context.scene);
    // Without a layout or a UI system there is no close button to hit, so any release closes the
    // overlay.
    if (back || ((!m_Parts.root || !ui) && released)) {
        Close();
    } else if (m_Parts.root && ui) {
        EventSystem& events = ui->Events();
        glm::vec2 point = ui->ScreenToReference(at, input.ScreenSize());
        if (pressed)
            events.PointerDown(point);
        else if (down && events.IsPressed())
            events.PointerMove(point);
        if (released)
            events.PointerUp(point);
    }
    // Asked again because the back key or a click may have closed the overlay just above.
    if (!m_Host.CurrentOverlay().Visible())
        Hide();
}

void HostOverlayView::GiveBackTouch() {
    // Undoes the reset for a finger still down, so the next Capture can go on following it.
    if (m_HoldingTouch)
        m_Context.input.PointerDown(m_HeldAt);
    m_HoldingTouch = false;
}

bool HostOverlayView::Build() {
    if (m_Parts.root)
        return true;
    // Remembers the failure, so later overlays neither load nor log the missing layout again.
    if (m_LayoutMissing)
        return false;
    auto prefab = m_Context.resources.LoadPrefab(m_Layout);
    if (!prefab) {
        m_LayoutMissing = true;
        Log::Error("The advert overlay has no layout '{}'; a tap or the back key closes it.", m_Layout);
        return false;
    }
    SceneObject* root = m_Context.scene.Instantiate(*prefab);
    root->SetPersistent(true);
    Parts parts;
    parts.root = root;
    if (auto* binds = root->GetComponent<UIBindList>()) {
        parts.title = binds->Get<Text>(kTitle);
        parts.countdown = binds->Get<Text>(kCountdown);
        parts.bar = binds->Get<Slider>(kBar);
        parts.close = binds->Get<Button>(kClose);
    } else {
        // The parts stay null, which is why each use of them is checked.
        Log::Error("The advert overlay layout '{}' has no UIBindList.", m_Layout);
    }
    if (parts.close)
        parts.close->AddListener([this] { Close(); });
    m_Parts = parts;
    return true;
}

void HostOverlayView::Show() {
    const DesktopHost::Overlay& overlay = m_Host.CurrentOverlay();
    // Set before Build can fail; otherwise Capture would call Show again every frame.
    m_ShownKind = overlay.kind;
    // The time left when first shown stands for the full length of the bar.
    m_ShownLength = overlay.remaining;
    // A press the game had started under the overlay must not end as a click there.
    if (UISystem* ui = UISystem::Of(m_Context.scene))
        ui->Events().Reset();
    if (!Build())
        return;
    m_Parts.root->SetActive(true);
    if (m_Parts.title)
        m_Parts.title->SetText(TitleText(overlay.kind));
    Log::Info("Advert overlay shown: {}", TitleText(overlay.kind));
}

void HostOverlayView::Hide() {
    m_ShownKind = DesktopHost::OverlayKind::None;
    // Stops GiveBackTouch from pressing a finger that is still down into the game.
    m_HoldingTouch = false;
    if (UISystem* ui = UISystem::Of(m_Context.scene))
        ui->Events().Reset();
    if (SceneObject* root = m_Parts.root.Get())
        root->SetActive(false);
}

void HostOverlayView::Refresh() {
    const DesktopHost::Overlay& overlay = m_Host.CurrentOverlay();
    if (m_Parts.countdown)
        m_Parts.countdown->SetText(CountdownText(overlay));
    // Fills as time runs out: shown with 10 left and now at 4, it gives 1 - 4/10 = 0.6. A length
    // of zero gives a full bar instead of a division by zero.
    if (m_Parts.bar)
        m_Parts.bar->SetValue(m_ShownLength > 0.f ? 1.f - overlay.remaining / m_ShownLength : 1.f);
}

void HostOverlayView::Close() {
    m_Host.CloseOverlay();
}

} // namespace tc
