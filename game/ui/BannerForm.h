#pragma once

#include "engine/core/Routine.h"
#include "game/ui/UGuiForm.h"

namespace tc::game {

// The strip at the bottom of the screen kept free for the banner advert. The desktop edition
// shows no advert there, so the strip draws nothing (it would only hide the bottom of forms laid
// out for taller phones); forms read BannerHeight to keep clear of it.
class BannerForm : public UGuiForm {
public:
    enum BindIndex : int { TransBg, BindCount };

    // The banner is 50 density-independent pixels tall. The 720 × 1280 reference screen stands
    // for a 360-dp-wide phone, so the desktop's density is 320 dpi with no unsafe bottom inset.
    static constexpr float BannerDp = 50.f;
    static constexpr float DesktopDpi = 320.f;
    static constexpr float DesktopSafeAreaMinY = 0.f;

    float BannerHeight = 0.f;

    void OnInit(const std::any& userData) override;
    // The banner's height in the form's local units for a screen density and the safe area's
    // lowest row (screen pixels).
    float MeasureBannerHeight(float dpi, float safeAreaMinY) const;

private:
    Routine SetUpRoutine();
};

} // namespace tc::game
