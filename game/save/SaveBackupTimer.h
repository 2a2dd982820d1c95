#pragma once

#include "engine/prefs/StoreBackups.h"
#include "engine/scene/Component.h"

#include <optional>

namespace tc::game {

// Backs the store up every IntervalSeconds of play (real time while the game runs; a frame
// counts at most MaxFrameSeconds, so time minimised or stopped in a debugger is not play). The
// copy is made by the store's worker thread while frames go on; a later frame sees it done. A
// backup that can't be started now (a game step is being written) is tried again next frame;
// one the disk refuses, after RetrySeconds.
class SaveBackupTimer : public Component {
public:
    static constexpr float IntervalSeconds = 30.f * 60.f;
    static constexpr float MaxFrameSeconds = 0.25f;
    static constexpr float RetrySeconds = 60.f;

    void Update() override;
    // Seconds of play since the last backup.
    float Played() const { return m_Played; }
    int Taken() const { return m_Taken; }
    bool Copying() const { return m_Pending.has_value(); }

private:
    float m_Played = 0.f;
    int m_Taken = 0;
    std::optional<StoreBackups::Pending> m_Pending;
};

} // namespace tc::game
