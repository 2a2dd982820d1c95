#pragma once

#include "engine/core/BigInteger.h"
#include "engine/core/Routine.h"
#include "engine/framework/EventBus.h"
#include "game/numbers/NumberCounter.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tc {
class RectTransform;
class ScrollRect;
} // namespace tc

namespace tc::game {

class MapFormFlow;
class MapThemeItem;

// The scrolling map of the themes: one MapThemeItem per theme (the first four on the base map's
// placeholders, each later one on a strip "UI/MapParts/{0}" added above), the cloud over the
// hidden themes, the gold and diamond amounts, and the two-step guide of the first purchase.
// Layout fields: {"themeItem": "UI/MapThemeItem", "themeButtonPlaceholder": [[x, y] x 4],
// "mysteryCloudPlaceholder": [[x, y], ...]}.
class MapForm : public UGuiForm {
public:
    enum BindIndex : int {
        BtnBack,
        OldAnimDiamond,
        OldAnimGoldIcon,
        OldAnimMysteryCloud,
        SrectThemes,
        TransBackground,
        TransComingSoon,
        TransDiamond,
        TransGoldIcon,
        TransLeft,
        TransMap,
        TransMysteryCloud,
        TransRaycastBlock,
        TransRight,
        TransThemesContainer,
        UtmpDimondAdd,
        UtmpDimondAmount,
        UtmpGoldAdd,
        UtmpGoldAmount,
        BindCount
    };
    static constexpr const char* MapPartsPath = "UI/MapParts/{0}";
    static constexpr const char* CloudClip = "MapCloudLift";

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnThemeButtonClick(int themeIndex);
    void OnBackButtonClick();
    void CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration);
    glm::vec3 GetGoldLocalPos() const;
    void RefreshDirtyThemeItem(bool forceRefresh);
    void RefreshMapSizeAndPos();
    void CenterOnSelectedItem(int themeIndex, bool showAnimation);
    void ContinueGame(bool isUnlockState);
    void CheckGuide();

    // What tests and the headless player read.
    MapThemeItem* ThemeItem(int themeIndex) const;
    int ThemeItemCount() const { return static_cast<int>(m_MapThemeItems.size()); }
    // Where a player taps a theme's button, in reference pixels.
    glm::vec2 ThemeButtonReferencePos(int themeIndex) const;
    bool IsInputBlocked() const;
    bool IsCloudShown() const;
    bool IsSelectClickGuideShown() const { return m_ShowSelectClickGuide; }
    bool HardwareButtonEnabled() const { return m_HardwareButtonEnabled; }
    glm::vec2 BackButtonReferencePos() const;
    // The slide-in is over (the back button takes presses unless a guide covers it).
    bool IsBackButtonUsable() const { return m_SlideInDone; }
    float ContentHeight() const;
    float ContentY() const;
    const std::string& GoldText() const;

private:
    MapFormFlow* Flow() const;
    Routine PurchaseThemeRoutine();
    Routine ShowSelectedClickGuideRoutine();
    void BuildMap();
    // The scroll ends above the advertising banner.
    void FitViewportAboveBanner();
    // How far the background slides in from the right and out again.
    float SlideDistance() const;
    void SetInputBlocked(bool blocked);
    void SetScrolling(bool enabled);
    void ShowGoldAdd(const BigInteger& delta);
    void StartThemeGuide(float radius);
    void HideThemeGuide();

    std::string m_ThemeItemPath = "UI/MapThemeItem";
    // Room above the sign at the top of the scroll, so the top bar and title never cover it.
    float m_ComingSoonTopMargin = 0.f;
    std::vector<glm::vec2> m_ThemeButtonPlaceholder;
    std::vector<glm::vec2> m_MysteryCloudPlaceholder;

    std::vector<MapThemeItem*> m_MapThemeItems;
    bool m_DelayClose = false;
    float m_CloseTimer = 0.f;
    bool m_TransitionDelay = false;
    float m_TransitionDelayTimer = 0.f;
    float m_MapScaleFactor = 1.f;
    float m_FirstThemeDisFromBottom = 0.f;
    float m_MaxThemesContainerSizeY = 0.f;
    bool m_HardwareButtonEnabled = false;
    int m_CachedThemeIndex = 0;
    NumberCounter m_GoldCounter;
    bool m_EnableGoldRefresh = true;
    bool m_ShowSelectClickGuide = false;
    Subscription m_GoldChanged, m_DiamondChanged;
    BigInteger m_CachedGoldDelta;
    bool m_Built = false;
    bool m_SlideInDone = false;
    // Bumped at each opening, so a late callback of an earlier opening does nothing.
    int m_Opening = 0;
};

} // namespace tc::game
