#pragma once

#include "game/ui/VideoOfferForm.h"

#include <glm/glm.hpp>

#include <string>

namespace tc {
class UIParticleSystem;
} // namespace tc

namespace tc::game {

class HudLevelFlow;

// The reward screen of a finished level: the level's diamonds with confetti, the progress step
// on the main menu's bar, a video button that pays three times the reward and, after a pause, the
// plain collect button. The reward is marked as owed ("HasCachedGameFinishReward") from opening
// until it is collected, once. Layout fields: {"confetti": "<path of a UIParticleSystem>",
// "titleCurve": {"keys": [...]}}.
class GameFinishForm : public VideoOfferForm {
public:
    enum BindIndex : int {
        BtnGet,
        BtnVideo,
        TransContainer,
        TransDiamondPipe,
        TransEventBlock,
        TransGet,
        TransMid,
        TransTitle,
        TransUiparticleBackgound,
        TransUiparticleForeground,
        TransVideo,
        UtmpDiamond,
        BindCount
    };
    static constexpr float GetButtonDelaySeconds = 2.f;

    void OnGetButtonClick();
    void OnVideoButtonClick() override;
    void OnVideoSuccessListener() override;

    // Where a player taps the collect and the video buttons, in reference pixels (origin bottom left).
    glm::vec2 GetButtonReferencePos() const;
    glm::vec2 VideoButtonReferencePos() const;

    bool HardwareButtonEnabled() const { return m_HardwareButtonEnabled; }
    bool IsCollected() const { return m_Collected; }
    bool IsGetButtonShown() const;
    bool IsEventBlockShown() const;
    const std::string& RewardText() const;

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    HudLevelFlow* Flow() const;
    void Collect(int multiplier, float countSeconds, int pieces, bool withInterstitial);

    std::string m_ConfettiPath;
    UIParticleSystem* m_ConfettiEffect = nullptr;
    bool m_HardwareButtonEnabled = false;
    bool m_EnableGetButtonDelay = false;
    float m_GetButtonDelayTimer = 0.f;
    bool m_Collected = false;
    // Bumped at each opening, so a late callback of an earlier opening does nothing.
    int m_Opening = 0;
};

} // namespace tc::game
