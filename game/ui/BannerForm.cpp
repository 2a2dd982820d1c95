/*
 * Measures the banner strip and sizes its background, once, from a routine started in OnInit.
 * BannerHeight stays 0 until that routine has waited two frames.
 */
#include "game/ui/BannerForm.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace tc::game {

void BannerForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    StartRoutine(SetUpRoutine());
}

float BannerForm::MeasureBannerHeight(float dpi, float safeAreaMinY) const {
    auto* rect = GetObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return 0.f;
    // A density of 160 dpi means one pixel per dp, so 320 dpi gives 320 / 160 * 50 + 0 = 100
    // pixels.
    const float top = dpi / 160.f * BannerDp + safeAreaMinY;
    const glm::vec2 local = rect->ReferenceToLocal({0.f, top});
    // With the local origin at the centre, this is the distance from the bottom edge up to the
    // strip's top: in a rectangle 1280 tall, a local y of -540 gives 640 - 540 = 100.
    return rect->Rect().height * 0.5f - std::abs(local.y);
}

Routine BannerForm::SetUpRoutine() {
    // The form's rectangle is laid out over its group only after a frame or two.
    co_await NextFrame();
    co_await NextFrame();
    BannerHeight = MeasureBannerHeight(DesktopDpi, DesktopSafeAreaMinY);
    Log::Info("banner height: {}", BannerHeight);
    if (SceneObject* bg = BindObject(TransBg))
        if (auto* rect = bg->GetComponent<RectTransform>())
            rect->SetSizeDelta({0.f, BannerHeight});
}

} // namespace tc::game
