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
    m_Played += std::min(context->clock.UnscaledDeltaTime(), MaxFrameSeconds);
    if (m_Played < IntervalSeconds)
        return;
    PreferenceStore& prefs = context->Prefs();
    if (prefs.InBatch())
        return;
    std::string error;
    if (StoreBackups(context->profileDir).Take(prefs, error)) {
        m_Played = 0.f;
        ++m_Taken;
        return;
    }
    Log::Warning("No backup of the progress this time: {}", error);
    m_Played = IntervalSeconds - RetrySeconds;
}

} // namespace tc::game
