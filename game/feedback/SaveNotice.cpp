/*
 * Watches the preference store each frame and switches between a saved and an unsaved state. The
 * first frame with uncommitted changes shows the warning at once and zeroes both timers; after
 * that the retry and the repeated warning run on separate timers.
 */
#include "game/feedback/SaveNotice.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"

namespace tc::game {

void SaveNotice::Update() {
    auto* context = GetScene().Service<EngineContext>();
    if (!context)
        return;
    PreferenceStore& prefs = context->Prefs();
    const float dt = context->clock.UnscaledDeltaTime();
    if (!m_Unsaved) {
        if (prefs.AllSaved())
            return;
        m_Unsaved = true;
        m_SinceRetry = 0.f;
        m_SinceNotice = 0.f;
        Show(NotSavedText);
        return;
    }
    m_SinceRetry += dt;
    m_SinceNotice += dt;
    if (m_SinceRetry >= RetrySeconds) {
        m_SinceRetry = 0.f;
        // Tested before the warning timer: at 4 s both are due, and a successful retry must not be
        // followed by the warning.
        if (prefs.RetrySave() && prefs.AllSaved()) {
            m_Unsaved = false;
            Show(SavedAgainText);
            return;
        }
    }
    if (m_SinceNotice >= NoticeSeconds) {
        m_SinceNotice = 0.f;
        Show(NotSavedText);
    }
}

void SaveNotice::Show(std::string_view text) {
    Log::Info("Save notice: {}", text);
    if (GameEntry::Hint)
        GameEntry::Hint->ShowHint(text);
}

} // namespace tc::game
