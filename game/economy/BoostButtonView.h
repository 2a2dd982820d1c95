#pragma once

#include <string_view>

namespace tc::game {

// A boost's button on the main menu as the boosts drive it: its two faces (the video face while
// the boost is for sale, the boost face with its countdown while it runs), whether it takes a
// click, and its place in the right-edge column. The HUD's TimedBoostButton implements it.
class BoostButtonView {
public:
    virtual ~BoostButtonView() = default;

    // Takes clicks (and plays its call-to-action animation) or not.
    virtual void SetClickState(bool isClickable) = 0;
    virtual bool IsClickable() const = 0;
    // The video face in the video state, the boost face otherwise.
    virtual void SetButtonState(bool isVideoState) = 0;
    // Slides out and back; clickable in the video state once out.
    virtual void TransitionToVideoState() = 0;
    // Through the right-edge column: slides in (clickable, video face) or out.
    virtual void ShowButton() = 0;
    virtual void HideButton() = 0;
    // The button is on screen.
    virtual bool IsVisible() const = 0;
    virtual void SetContent(std::string_view text) = 0;
    // The boost face's bar and clock at this share of the boost left, and its seconds.
    virtual void RefreshBoostTimer(float percent) = 0;
    virtual void RefreshBoostSeconds(float remainSeconds) = 0;
    // The video face's ring at this share of the offer left.
    virtual void RefreshDisplayTimer(float percent) = 0;
};

} // namespace tc::game
