#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/EventBus.h"
#include "game/numbers/NumberCounter.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

namespace tc {
class RectTransform;
}

namespace tc::game {

class CraftFormFlow;

// The craft screen: the current area's scene (drawn by the craft camera) under two sliding bars
// with the back button, the build button and its badge of affordable tasks, the area-list button
// and its badge of newly completed areas, and the wood and diamond amounts; a close-area button
// after an area animation. Opening with pending wood delivers it (the truck counts it in).
class CraftForm : public UGuiForm {
public:
    enum BindIndex : int {
        BtnAreas,
        BtnBack,
        BtnBuild,
        BtnCloseArea,
        OldAnimDiamond,
        OldAnimWoodIcon,
        TransEventBlock,
        TransAreaHint,
        TransBackground,
        TransBottom,
        TransBuildBtnGuideArea,
        TransBuildHint,
        TransDiamond,
        TransLeft,
        TransRight,
        TransTop,
        TransWoodIcon,
        UtmpAvailableArea,
        UtmpAvailableTask,
        UtmpDimondAdd,
        UtmpDimondAmount,
        UtmpWoodAdd,
        UtmpWoodAmount,
        BindCount
    };
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float CloseDelaySeconds = 0.5f;
    static constexpr float AreaButtonX = -165.f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Called by the craft manager.
    void SetEventBlockState(bool state);
    void HideTopButtons();
    void HideBottomButtons();
    void ShowTopButtons();
    void ShowBottomButtons();
    void ShowCloseAreaButton();
    void RefreshBuildButtonState(bool allAreaComplete);
    void RefreshAvailableTaskCount(int count);
    void RefreshAvailableAreaCount(int count);
    void RefreshWoodAmount();
    void CountWoodEffect(const BigInteger& current, const BigInteger& delta, float duration);
    void ShowBuildButtonGuide();
    // The wood icon's centre in reference pixels (origin bottom left).
    glm::vec2 WoodAmountIconReferencePos() const;
    const BigInteger& CachedFromWoodAmount() const { return m_CachedFromWoodAmount; }
    const BigInteger& CachedDeltaWoodAmount() const { return m_CachedDeltaWoodAmount; }
    bool IsBuildButtonGuideShowed() const;

    // Called by the area complete form.
    void CountDiamondEffect(const BigInteger& current, const BigInteger& delta, float duration);
    glm::vec3 GetDiamondLocalPos() const;

    // Called by the area list.
    bool IsCloseAreaButtonAvailable() const;
    void OnCloseAreaButtonClick();

    void OnBackButtonClick();
    void OnBuildButtonClick();
    void OnAreaButtonClick();

    bool IsEventBlockShown() const;
    bool HasShownTruck() const { return m_ShowTruck; }
    glm::vec2 ButtonReferencePos(int bindIndex) const;
    bool IsShown(int bindIndex) const;
    const std::string& TextOf(int bindIndex) const;

private:
    CraftFormFlow* Flow() const;
    void OnOpenComplete(int opening);
    void MoveBar(int bindIndex, const glm::vec2& to, bool show);
    // How far the background slides in from the right and out again.
    float SlideDistance() const;
    void ShowAddEffect(int textIndex, int iconIndex, const BigInteger& delta);
    void SetText(int bindIndex, const std::string& text);
    void HideBuildGuide();

    bool m_HardwareButtonEnabled = false;
    bool m_IsBackButtonClicked = false;
    glm::vec2 m_OriginalTopAnchoredPos{0.f};
    glm::vec2 m_OriginalBottomAnchoredPos{0.f};
    NumberCounter m_WoodAmountCounter;
    NumberCounter m_DiamondCounter;
    bool m_ShowTruck = false;
    BigInteger m_CachedFromWoodAmount;
    BigInteger m_CachedDeltaWoodAmount;
    bool m_EnableDiamondRefresh = true;
    bool m_DelayClose = false;
    float m_DelayTimer = 0.f;
    BigInteger m_CachedWoodDelta;
    BigInteger m_CachedDeltaDiamond;
    Subscription m_DiamondChanged;
    int m_Opening = 0;
};

} // namespace tc::game
