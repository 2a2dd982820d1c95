#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace tc::game {

// Tells the player when progress stops reaching the disk (a full disk): while the store holds
// changes it could not commit, it retries every RetrySeconds and shows the hint text
// NotSavedText every NoticeSeconds; once a retry lands it shows SavedAgainText. Real time, so
// a paused game keeps trying.
class SaveNotice : public Component {
public:
    static constexpr float RetrySeconds = 2.f;
    static constexpr float NoticeSeconds = 4.f;
    static constexpr std::string_view NotSavedText = "PROGRESS IS NOT BEING SAVED";
    static constexpr std::string_view SavedAgainText = "PROGRESS SAVED";

    void Update() override;
    bool Unsaved() const { return m_Unsaved; }

private:
    void Show(std::string_view text);

    bool m_Unsaved = false;
    float m_SinceRetry = 0.f;
    float m_SinceNotice = 0.f;
};

} // namespace tc::game
