#pragma once

#include <array>
#include <string_view>

namespace tc::game {

// The host bridge's development harness: when created it hides the host's native loading
// screen; it draws four stacked buttons across 80 % of the screen width, each 10 % of the
// screen height with text at 5 %, that call the bridge's banner and interstitial operations.
class TestPlatform {
public:
    enum class Button { ShowBanner, HideBanner, ShowInterstitial, ShowVideo };
    static constexpr std::array<Button, 4> kButtons{Button::ShowBanner, Button::HideBanner,
                                                    Button::ShowInterstitial, Button::ShowVideo};

    TestPlatform();

    static std::string_view Label(Button button);
    // What a button does; the video button is only there to be pressed, it asks for nothing.
    static void Press(Button button);
    // Draws the buttons in an ImGui window of their own, its top at top, over a screen of this
    // size (ImGui display pixels, origin top left); presses the one clicked.
    void OnGUI(float screenWidth, float screenHeight, float top);
};

} // namespace tc::game
