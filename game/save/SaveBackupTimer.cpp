/*
 * Adds up play time each frame, starts a backup once the interval is full, and polls it on later
 * frames until it can be finished. While one is pending, no second one starts.
 */
#include "game/save/SaveBackupTimer.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoreBackups.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace tc::game {

void SaveBackupTimer::Update() {
    auto* context = GetScene().Service<EngineContext>();
    if (!context || context->profileDir.empty())
        return;
    const StoreBackups backups(context->profileDir);
    std::string error;
    m_Played += std::min(context->clock.UnscaledDeltaTime(), MaxFrameSeconds);
    if (m_Pending) {
        if (!m_Pending->Done())
            return;
        const bool taken = backups.Finish(*m_Pending, error);
        m_Pending.reset();
        if (taken) {
            ++m_Taken;
            return;
        }
        Log::Warning("No backup of the progress this time: {}", error);
        // Sets the count to 1740 of 1800 seconds, so the next try comes after 60 more seconds of
        // play.
        m_Played = IntervalSeconds - RetrySeconds;
        return;
    }
    if (m_Played < IntervalSeconds)
        return;
    PreferenceStore& prefs = context->Prefs();
    // m_Played stays full here, so the next frame tries again.
    if (prefs.InBatch())
        return;
    m_Pending = backups.Start(prefs, error);
    if (m_Pending) {
        m_Played = 0.f;
        return;
    }
    Log::Warning("No backup of the progress this time: {}", error);
    m_Played = IntervalSeconds - RetrySeconds;
}

} // namespace tc::game
