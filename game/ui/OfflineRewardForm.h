#pragma once

#include "engine/core/BigInteger.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tc::game {

class OfflineRewardFlow;

// The gold earned while the game was away: the amount, how long the player was gone, what each
// bought theme earned and the cap when it applied; a video button that pays three times the
// amount and, a second later, the plain collect button. The game is paused until a choice.
class OfflineRewardForm : public UGuiForm {
public:
    enum BindIndex : int {
        BtnGet,
        BtnVideo,
        TransBody,
        TransCoinOrigin,
        TransGet,
        TransVideo,
        UtmpAmount,
        UtmpAway,
        UtmpDetails,
        BindCount
    };
    static constexpr float GetButtonDelaySeconds = 1.f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnGetButtonClick();
    void OnGetTripleButtonClick();
    void OnVideoSuccessListener();

    // "1 h 5 min", "45 s": how long the player was away.
    static std::string AwayText(std::int64_t seconds);
    // The lines below the amount: one per bought theme that earned, and the cap when it applied.
    static std::string DetailsText(const std::vector<BigInteger>& themeRewards, bool capped,
                                   std::int64_t paidSeconds);

    glm::vec2 GetButtonReferencePos() const;
    glm::vec2 VideoButtonReferencePos() const;
    bool IsGetButtonShown() const;
    bool IsCollected() const { return m_CollectClicked; }
    bool BackKeyEnabled() const { return m_HardwareButtonEnabled; }
    const std::string& AmountText() const;

private:
    OfflineRewardFlow* Flow() const;
    void GiveOfflineReward(bool isVideo);
    void CloseBody();
    void ScaleIn(int bindIndex, float delay);

    std::function<void()> OnVideoSuccessAction;
    bool m_HardwareButtonEnabled = false;
    bool m_CollectClicked = false;
    bool m_EnableDelayTimer = false;
    float m_DelayTimer = 0.f;
    int m_Opening = 0;
};

} // namespace tc::game
