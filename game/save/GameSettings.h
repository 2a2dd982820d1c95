#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "game/numbers/NumberUtility.h"

namespace tc {
class EngineContext;
}

namespace tc::game {

// The player's settings beyond sound (number notation, reduced motion, window mode, frame cap,
// vertical sync), read from and written to their keys at once; Apply puts them into effect.
class GameSettings {
public:
    static constexpr int FrameCaps[] = {30, 60, 0}; // 0: uncapped
    static constexpr int DefaultFrameCap = 60;

    explicit GameSettings(PreferenceStore& store) : m_Store(store) {}

    NumberUtility::Notation Notation() const;
    void SetNotation(NumberUtility::Notation notation);
    bool ReducedMotion() const;
    void SetReducedMotion(bool reduced);
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // 30, 60, or 0 for uncapped; a stored value that is none of them reads as the default.
    int FrameCap() const;
    void SetFrameCap(int fps);
    bool Vsync() const;
    void SetVsync(bool vsync);

    // Applies every setting: the notation of amounts, the tweens' calmer eases, and the
    // window's mode, frame cap and vertical sync.
    void Apply(EngineContext& context) const;

private:
    PreferenceStore& m_Store;
};

} // namespace tc::game
