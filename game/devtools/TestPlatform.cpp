/*
 * Draws a column of buttons each frame and passes a click straight on to Platform. OnGUI walks
 * kButtons, takes each caption from Label and hands the clicked button to Press; no state is kept
 * between frames.
 */
#include "game/devtools/TestPlatform.h"

#include "engine/core/Log.h"
#include "game/platform/Platform.h"

#include <imgui.h>

#include <string>

namespace tc::game {

TestPlatform::TestPlatform() {
    Platform::HideFakeLoading();
}

std::string_view TestPlatform::Label(Button button) {
    switch (button) {
    case Button::ShowBanner:
        return "Show BannerAds";
    case Button::HideBanner:
        return "Hide BannerAds";
    case Button::ShowInterstitial:
        return "Show FulllScreenAds";
    case Button::ShowVideo:
        return "Show VideoAds";
    }
    // Reached only by a value outside the enum, which gets an empty caption.
    return {};
}

void TestPlatform::Press(Button button) {
    switch (button) {
    case Button::ShowBanner:
        Platform::ShowAdsBanner();
        break;
    case Button::HideBanner:
        Platform::HideAdsBanner();
        break;
    case Button::ShowInterstitial:
        Platform::ShowAdsInterstitial([] { Log::Info("Test platform interstitial success"); });
        break;
    case Button::ShowVideo:
        break;
    }
}

void TestPlatform::OnGUI(float screenWidth, float screenHeight, float top) {
    const ImVec2 button(screenWidth * 0.8f, screenHeight * 0.1f);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::SetNextWindowPos(ImVec2(screenWidth * 0.1f, top), ImGuiCond_Always);
    // Four buttons, three gaps and the padding on both sides fit exactly, so the 4 and the 3 must
    // follow the size of kButtons.
    ImGui::SetNextWindowSize(ImVec2(button.x + 2 * style.WindowPadding.x,
                                    4 * button.y + 3 * style.ItemSpacing.y + 2 * style.WindowPadding.y));
    ImGui::Begin("TestPlatform", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // Text at 5 % of the screen height, whatever size the panel's font has.
    ImGui::SetWindowFontScale(screenHeight * 0.05f / ImGui::GetFontSize());
    for (Button b : kButtons)
        if (ImGui::Button(std::string(Label(b)).c_str(), button))
            Press(b);
    // ImGui keeps the scale with the window, and GetFontSize includes it. At height 1000 a
    // 13-pixel font is scaled to 50; without this reset the next frame would compute 50 / 50 and
    // fall back to 13.
    ImGui::SetWindowFontScale(1.f);
    ImGui::End();
}

} // namespace tc::game
