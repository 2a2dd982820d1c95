/*
 * Checks that a callback registered with the engine context is tied to the ListenerHandle returned
 * for it: dropping or resetting the handle removes the callback, moving it hands the registration
 * on, and a handle may outlive its context.
 */
#include "engine/app/EngineContext.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tc {
namespace {

TEST(ListenerHandle, AHookOrListenerRunsOnlyWhileItsHandleLives) {
    EngineContext context{tc::TestEngineOptions()};
    std::vector<std::string> seen;
    auto hook = context.AddStageHook(FrameStage::EndOfFrame, [&] { seen.push_back("frame"); });
    auto pause = context.OnPause([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    {
        auto quit = context.OnQuit([&] { seen.push_back("quit"); });
    } // dropped before the quit
    context.RunFrame(1.0 / 60.0);
    context.SetPaused(true);
    ListenerHandle moved = std::move(hook);
    EXPECT_FALSE(hook.Active());
    context.RunFrame(1.0 / 60.0);
    moved.Reset();
    pause.Reset();
    context.RunFrame(1.0 / 60.0);
    context.SetPaused(false);
    context.Quit();
    // The first two RunFrame calls each add "frame", the second through the moved handle. After
    // both resets the third frame, the resume and the quit add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"frame", "pause", "frame"}));
}

TEST(ListenerHandle, AHandleThatOutlivesItsContextDoesNothing) {
    ListenerHandle hook;
    {
        auto context = std::make_unique<EngineContext>(tc::TestEngineOptions());
        hook = context->AddStageHook(FrameStage::Input, [] {});
    }
    hook.Reset(); // the context is gone: nothing to remove, nothing touched
    EXPECT_FALSE(hook.Active());
}

} // namespace
} // namespace tc
