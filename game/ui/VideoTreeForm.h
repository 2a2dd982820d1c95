#pragma once

#include "game/data/FlurryId.h"
#include "game/ui/VideoOfferForm.h"

#include <glm/glm.hpp>

namespace tc::game {

class VideoTreeFlow;

// The dialog a felled video tree opens: the game pauses, the gold bonus is offered for a reward
// video, and after a delay a "no thanks" button (and the back key) lets the player decline. The
// bonus is paid only when the platform reports the video watched. Layout fields:
// {"noThanksDelay": seconds, "titleCurve": {"keys": [...]}}.
class VideoTreeForm : public VideoOfferForm {
public:
    enum BindIndex : int {
        BtnNoThanks,
        BtnVideo,
        TransContainer,
        TransEventBlock,
        TransGoldCoinPipe,
        TransMid,
        TransTitle,
        TransVideo,
        UtmpCoin,
        UtmpNoThanks,
        BindCount
    };
    static constexpr FlurryId VideoFlurryId = FlurryId::VideoTree;
    static constexpr int CollectCoinCount = 10;
    static constexpr float NoThanksFadeSeconds = 0.3f;

    void OnNoThanksButtonClick();
    void OnVideoButtonClick() override;
    void OnVideoSuccessListener() override;

    // Where a player taps the two buttons, in reference pixels (origin bottom left).
    glm::vec2 NoThanksButtonReferencePos() const;
    glm::vec2 VideoButtonReferencePos() const;
    bool IsNoThanksButtonShown() const;
    // The video button can be tapped (its entrance is over).
    bool IsVideoButtonShown() const;
    bool HardwareButtonEnabled() const { return m_HardwareButtonEnabled; }
    bool IsNoThanksClicked() const { return m_IsNoThankButtonClicked; }
    const std::string& RewardText() const;

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    VideoTreeFlow* Flow() const;
    void Resume();

    float m_NoThanksButtonTimer = 0.f;
    float m_NoThanksDelay = 2.f;
    bool m_EnableNoThanksButtonDelay = false;
    bool m_HardwareButtonEnabled = false;
    bool m_IsNoThankButtonClicked = false;
    // The crowd is paused one frame after opening; each pause gets exactly one resume.
    bool m_PausePending = false;
    bool m_Paused = false;
    // Bumped at each opening, so a late callback of an earlier opening does nothing.
    int m_Opening = 0;
};

} // namespace tc::game
