#pragma once

#include "engine/app/FrameProfile.h"

#include <string>

namespace tc {
class EngineContext;
}

namespace tc::game {

// The headless report's slowest frames: times every frame of the run through a FrameProfile and
// keeps the slowest of the loading screens and the slowest of play (every frame once the main
// scene's loading cover is gone), each with the phase that took the time.
class HitchReport {
public:
    // Profiles the context's frames until destroyed.
    explicit HitchReport(EngineContext& context);
    ~HitchReport();
    HitchReport(const HitchReport&) = delete;
    HitchReport& operator=(const HitchReport&) = delete;

    const FrameProfile& Profile() const { return m_Profile; }
    // "Slowest gameplay frame: ..." and "Slowest loading frame: ..." lines.
    std::string Report() const;

private:
    EngineContext& m_Context;
    FrameProfile m_Profile;
    bool m_CoverSeen = false;
    bool m_Playing = false;
};

} // namespace tc::game
