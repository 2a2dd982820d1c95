// The debug panel's hold on the input, on a bare engine (ImGui builds its frames without a
// window): F1 shows and hides it, a touch that begins on the shown panel never reaches the game
// (not its press, its moves nor its release), and every other touch does.
#include "game/devtools/DebugPanel.h"
#include "engine/app/EngineContext.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

namespace tc::game {
namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    DebugPanelTest() {
        // What the game sees of the touch, after the capture stage.
        m_Hook = context.AddStageHook(FrameStage::FixedUpdate, [this] {
            if (context.input.TouchPressedThisFrame())
                seen.push_back("down");
            if (context.input.TouchReleasedThisFrame())
                seen.push_back("up");
        });
    }

    // One frame with these input events (as the window feeds them).
    void Frame(const std::function<void(Input&)>& feed = {}) {
        context.input.BeginFrame();
        if (feed)
            feed(context.input);
        context.RunFrame(1.0 / 60.0);
    }
    void Press(glm::vec2 at) {
        Frame([at](Input& in) { in.PointerDown(at); });
        Frame();
        Frame([at](Input& in) { in.PointerUp(at); });
        Frame();
    }

    EngineContext context{tc::TestEngineOptions()};
    DebugPanel panel{context, {}};
    std::vector<std::string> seen;
    ListenerHandle m_Hook;
};

// Reference pixels, origin bottom left: the panel's middle, and the screen's bottom below it.
constexpr glm::vec2 kOnPanel{360.f, 700.f};
constexpr glm::vec2 kBesidePanel{360.f, 100.f};

TEST_F(DebugPanelTest, F1TogglesThePanelWhichDrawsOnlyWhileShown) {
    Frame();
    EXPECT_FALSE(panel.Shown());
    EXPECT_EQ(panel.DrawData(), nullptr) << "nothing is drawn until it is asked for";
    Frame([](Input& in) { in.KeyPress(DebugPanel::kToggleKey); });
    EXPECT_TRUE(panel.Shown());
    ASSERT_NE(panel.DrawData(), nullptr);
    EXPECT_GT(panel.DrawData()->CmdListsCount, 0);
    Frame([](Input& in) { in.KeyPress("F2"); });
    EXPECT_TRUE(panel.Shown());
    Frame([](Input& in) { in.KeyPress(DebugPanel::kToggleKey); });
    EXPECT_FALSE(panel.Shown());
    EXPECT_EQ(panel.DrawData(), nullptr);
}

TEST_F(DebugPanelTest, ATouchThatBeginsOnTheShownPanelIsThePanelsAndTheRestReachTheGame) {
    Press(kOnPanel);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"})) << "hidden, the panel takes nothing";

    seen.clear();
    Frame([](Input& in) { in.KeyPress(DebugPanel::kToggleKey); });
    Frame();
    Press(kOnPanel);
    EXPECT_TRUE(seen.empty()) << "the game saw " << seen.size() << " edges of the panel's touch";
    // A drag that starts on the panel and ends beside it is still the panel's.
    Frame([](Input& in) { in.PointerDown(kOnPanel); });
    Frame([](Input& in) { in.PointerMove(kBesidePanel); });
    Frame([](Input& in) { in.PointerUp(kBesidePanel); });
    EXPECT_TRUE(seen.empty());

    Press(kBesidePanel);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

} // namespace
} // namespace tc::game
