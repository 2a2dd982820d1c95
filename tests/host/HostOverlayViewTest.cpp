/*
 * Runs the advert overlay on a real scene and UI, above a game screen that is one full-size
 * button, and checks who gets the input. The host holds the overlay's state, the view shows it and
 * turns taps and the back key into closing it, and a spy component counts what still reaches the
 * game. Frames are stepped by hand: input is set first, then a frame runs, then the host's clock
 * moves on.
 */
#include "engine/ui/HostOverlayView.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInstall.h"
#include "engine/ui/UITreeDump.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tc {
namespace {

// Counts the input the game under the overlay sees in its Update.
class InputSpy : public Component {
public:
    int presses = 0;
    int backs = 0;

protected:
    void Update() override {
        // Both flags hold for one frame, so a press is counted once however long the finger stays
        // down.
        const Input& input = *GetScene().Service<Input>();
        presses += input.TouchPressedThisFrame() ? 1 : 0;
        backs += input.BackPressed() ? 1 : 0;
    }
};

// A game screen that is one big button, under the desktop host's overlay with the real layout.
struct HostOverlayViewTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tc_host_overlay_view_test";
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui = InstallUI(context, {.paintPixels = false});
    DesktopHost host{dir};
    // Declared after the context, the UI and the host, so it is destroyed before them; it is built
    // from references to the context and host.
    std::unique_ptr<HostOverlayView> view;
    std::vector<std::string> callbacks;
    InputSpy* spy = nullptr;
    int gameClicks = 0;

    // The first point lies on the video's close button, the second away from it. Both lie over the
    // game's button, which stretches across the screen, so either tap would count as a game click
    // if it got through.
    static constexpr glm::vec2 kClose{360.f, 490.f};
    static constexpr glm::vec2 kBeside{100.f, 100.f};

    void SetUp() override {
        std::filesystem::create_directories(dir);
        host.SetReceiver([this](std::string_view m, std::string_view) { callbacks.emplace_back(m); });
        // The game's canvas sorts at 10000, so the overlay has to come above even that to take the
        // taps first.
        auto prefab = Prefab::Parse("Game", R"({"name": "Game", "components": [
            {"type": "RectTransform", "stretch": true}, {"type": "Canvas", "sortingOrder": 10000},
            {"type": "GraphicRaycaster"}, {"type": "Image", "color": "#336633"}, {"type": "Button"}]})");
        SceneObject* game = context.scene.Instantiate(*prefab);
        game->GetComponent<Button>()->AddListener([this] { ++gameClicks; });
        spy = game->AddComponent<InputSpy>();
        Attach("UI/HostOverlay");
        // Gets the warm-up out of the way, so a test can show an advert at once.
        host.Update(DesktopHost::kWarmUpSeconds);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Attach(const std::string& layout) {
        // The new view is built before the old one is destroyed, so on a second call both exist
        // for a moment.
        view = std::make_unique<HostOverlayView>(context, host, layout);
    }

    // A frame as the runner makes it, with the host stepped at its end.
    void Frame() {
        context.RunFrame(1.0 / 60.0);
        host.Update(1.f / 60.f);
        // Comes last because taps and keys are set between frames: they must survive until the
        // next RunFrame, then be dropped so they aren't seen twice.
        context.input.BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Tap(glm::vec2 at) {
        // Press and release go into separate frames, so the UI sees the finger down for one whole
        // frame.
        context.input.PointerDown(at);
        Frame();
        context.input.PointerUp(at);
        Frame();
    }
    void Back() {
        context.input.BackKey();
        Frame();
    }
    bool Shows(std::string_view path) const { return UITreeDump::Shows(context.scene, path); }
};

TEST_F(HostOverlayViewTest, WhileItShowsTheGameGetsNoInputAndOnlyAWatchedVideoPays) {
    host.Call("internalShowVideoAds");
    Frame();
    ASSERT_TRUE(Shows("HostOverlay/Panel/Close/Button"));
    Tap(kBeside);
    Back();
    EXPECT_EQ(spy->presses, 0) << "the game under the overlay saw the touch";
    EXPECT_EQ(spy->backs, 0) << "the game under the overlay saw the back key";
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(Shows("HostOverlay")) << "the back key closes the video";
    EXPECT_TRUE(callbacks.empty()) << "closed early, so nothing is paid";

    // The cast cuts off any fraction and a sum of 1/60 s steps can end just short, so one more
    // frame is run.
    Frames(static_cast<int>(DesktopHost::kWarmUpSeconds * 60.f) + 1);
    ASSERT_TRUE(host.CallBool("internalIsVideoAdsReady"));
    host.Call("internalShowVideoAds");
    Frames(static_cast<int>(DesktopHost::kVideoSeconds * 60.f) + 2);
    Tap(kClose);
    EXPECT_EQ(callbacks, std::vector<std::string>{"VideoAdsClosedCallBack"});
    EXPECT_FALSE(Shows("HostOverlay"));
    EXPECT_EQ(spy->presses, 0);

    Tap(kBeside);
    EXPECT_EQ(spy->presses, 1) << "the game has its input back";
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(HostOverlayViewTest, AFingerHeldWhenTheOverlayClosesStaysDownForTheGame) {
    host.Call("internalShowAdsInterstitial");
    Frame();
    context.input.PointerDown(kBeside);
    // The finger is never lifted here; the interstitial runs out underneath it.
    Frames(static_cast<int>(DesktopHost::kInterstitialSeconds * 60.f) + 2);
    EXPECT_EQ(callbacks, std::vector<std::string>{"InterstitialAdClosedCallBack"}) << "it ended by itself";
    EXPECT_FALSE(Shows("HostOverlay"));
    // TouchDown is the held state, while the spy counts the moment of pressing. Closing the
    // overlay must keep the first without making up the second.
    EXPECT_TRUE(context.input.TouchDown());
    EXPECT_EQ(spy->presses, 0) << "the press began under the overlay";
}

TEST_F(HostOverlayViewTest, WithoutItsLayoutATapStillClosesTheOverlay) {
    // Starts before Attach, so the message is caught whether building the view or its first frame
    // logs it.
    LogCapture log;
    Attach("UI/NoSuchOverlay");
    host.Call("internalShowVideoAds");
    Frame();
    EXPECT_EQ(log.Count("The advert overlay has no layout 'UI/NoSuchOverlay'"), 1);
    // With the real layout this point misses the close button; here it has to close the overlay
    // all the same.
    Tap(kBeside);
    EXPECT_FALSE(host.CurrentOverlay().Visible());
    EXPECT_EQ(spy->presses, 0);
}

} // namespace
} // namespace tc
