#pragma once

#include "engine/scene/Component.h"

namespace tc::game {

// Backs the store up every IntervalSeconds of play (real time while the game runs; a frame
// counts at most MaxFrameSeconds, so time minimised or stopped in a debugger is not play). A
// backup that can't be taken now (a game step is being written) is tried again next frame; one
// the disk refuses, after RetrySeconds.
class SaveBackupTimer : public Component {
public:
    static constexpr float IntervalSeconds = 30.f * 60.f;
    static constexpr float MaxFrameSeconds = 0.25f;
    static constexpr float RetrySeconds = 60.f;

    void Update() override;
    // Seconds of play since the last backup.
    float Played() const { return m_Played; }
    int Taken() const { return m_Taken; }

private:
    float m_Played = 0.f;
    int m_Taken = 0;
};

} // namespace tc::game
