/*
 * Checks that each changed setting is in the preference store straight away, and that a later
 * Apply carries the settings into number formatting, the tween manager and the display state.
 */
#include "game/save/GameSettings.h"
#include "engine/app/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

TEST(GameSettings, SavedAtOnceUnderTheirKeysAndAppliedToNumbersTweensAndTheWindow) {
    EngineContext context(TestEngineOptions());
    context.SetPrefs(std::make_unique<MemoryPreferenceStore>());
    auto tweens = TweenManager::Install(context);
    GameSettings settings(context.Prefs());
    EXPECT_EQ(settings.FrameCap(), 60);
    EXPECT_TRUE(settings.Vsync());

    settings.SetNotation(NumberUtility::Notation::Scientific);
    settings.SetReducedMotion(true);
    settings.SetFullscreen(true);
    // Zero and false are real choices, so the checks below read with a default of -1, which a
    // missing key would return.
    settings.SetFrameCap(0);
    settings.SetVsync(false);
    const auto& prefs = context.Prefs();
    EXPECT_EQ(prefs.GetInt("Settings.NumberNotation"), 1);
    EXPECT_EQ(prefs.GetInt("Settings.ReducedMotion"), 1);
    EXPECT_EQ(prefs.GetInt("Settings.Fullscreen"), 1);
    EXPECT_EQ(prefs.GetInt("Settings.FrameCap", -1), 0);
    EXPECT_EQ(prefs.GetInt("Settings.Vsync", -1), 0);

    // Taken after the setters and before Apply, so the growth checked below comes from Apply.
    const int revision = context.display.revision;
    settings.Apply(context);
    EXPECT_EQ(NumberUtility::GetDisplayNumber(BigInteger(1234567)), "1.23e6");
    EXPECT_TRUE(tweens->ReducedMotion());
    EXPECT_TRUE(context.display.fullscreen);
    EXPECT_EQ(context.display.frameCap, 0);
    EXPECT_FALSE(context.display.vsync);
    EXPECT_GT(context.display.revision, revision);
    // The notation is static and outlives this context, so it is set to Short for tests that run
    // later in the process.
    NumberUtility::SetNotation(NumberUtility::Notation::Short);

    // A hand-edited cap that is none of the choices reads as the default.
    context.Prefs().SetInt("Settings.FrameCap", 45);
    EXPECT_EQ(settings.FrameCap(), 60);
}

} // namespace
} // namespace tc::game
