/*
 * Reads and writes the player's settings directly in the preference store, without keeping copies.
 * The setters only store a value; a change reaches the running game when Apply copies the settings
 * to the number formatter, the tween service, the display settings and the clock.
 */
#include "game/save/GameSettings.h"

#include "engine/app/EngineContext.h"
#include "engine/tween/TweenManager.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"

#include <algorithm>
#include <iterator>

namespace tc::game {
namespace {
namespace Key = Constant::SaveKey;
}

NumberUtility::Notation GameSettings::Notation() const {
    // Only a stored 1 selects Scientific; other numbers read as Short.
    return m_Store.GetInt(Key::SettingsNumberNotation, 0) == 1 ? NumberUtility::Notation::Scientific
                                                               : NumberUtility::Notation::Short;
}

void GameSettings::SetNotation(NumberUtility::Notation notation) {
    // The enumerator's number is what gets saved, so renumbering the enum would change the meaning
    // of existing saves.
    m_Store.SetInt(Key::SettingsNumberNotation, static_cast<int>(notation));
}

bool GameSettings::ReducedMotion() const {
    return PlayerPrefs::GetBool(m_Store, Key::SettingsReducedMotion, false);
}

void GameSettings::SetReducedMotion(bool reduced) {
    PlayerPrefs::SetBool(m_Store, Key::SettingsReducedMotion, reduced);
}

bool GameSettings::Fullscreen() const {
    return PlayerPrefs::GetBool(m_Store, Key::SettingsFullscreen, false);
}

void GameSettings::SetFullscreen(bool fullscreen) {
    PlayerPrefs::SetBool(m_Store, Key::SettingsFullscreen, fullscreen);
}

int GameSettings::FrameCap() const {
    const int fps = m_Store.GetInt(Key::SettingsFrameCap, DefaultFrameCap);
    // A stored 45 reads as 60, while 0 is in the list and passes. SetFrameCap does not check its
    // argument, so this is where the range is enforced.
    return std::find(std::begin(FrameCaps), std::end(FrameCaps), fps) != std::end(FrameCaps)
               ? fps
               : DefaultFrameCap;
}

void GameSettings::SetFrameCap(int fps) {
    m_Store.SetInt(Key::SettingsFrameCap, fps);
}

bool GameSettings::Vsync() const {
    return PlayerPrefs::GetBool(m_Store, Key::SettingsVsync, true);
}

void GameSettings::SetVsync(bool vsync) {
    PlayerPrefs::SetBool(m_Store, Key::SettingsVsync, vsync);
}

void GameSettings::Apply(EngineContext& context) const {
    NumberUtility::SetNotation(Notation());
    // The scene may have no tween service; the remaining settings are still applied.
    if (auto* tweens = context.scene.Service<TweenManager>())
        tweens->SetReducedMotion(ReducedMotion());
    DisplaySettings& display = context.display;
    display.fullscreen = Fullscreen();
    display.frameCap = FrameCap();
    display.vsync = Vsync();
    // Raised after the three fields are set, so the new revision number goes with the complete new
    // values.
    ++display.revision;
    if (display.frameCap > 0)
        context.clock.SetTargetFrameRate(display.frameCap);
}

} // namespace tc::game
