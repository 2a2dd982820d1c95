#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/EventBus.h"
#include "engine/tween/Tween.h"
#include "game/economy/BoostId.h"
#include "game/numbers/NumberCounter.h"
#include "game/ui/FirstUpgradeHand.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UpgradeItemData.h"

#include <glm/glm.hpp>

#include <array>

namespace tc {
class Button;
class PreferenceStore;
class UIComponent;
class Image;
class Text;
class Transform;
} // namespace tc

namespace tc::game {

class HPBar;
class HudLevelFlow;
class TimedBoostButton;
class ThemeProgressItem;
class UpgradeButton;

// The heads-up display over the running level: gold, diamonds and the worker count, the three
// upgrade buttons, the timed-boost buttons, the theme progress bar (the boss bar in a boss
// stage), the merge, map and craft buttons with their markers, the sound button and an
// input-blocking overlay. Opened once and kept; driven by the economy events and by the
// operations other screens call. The level controller's HudLevelFlow service answers its questions.
class MainMenuForm : public UGuiForm {
public:
    // Bind list of the layout, in this order.
    enum BindIndex : int {
        BtnSound,
        BtnMerge,
        BtnMap,
        BtnCraft,
        TransMergeMarker,
        TransMapMarker,
        TransCraftMarker,
        UtmpGoldAmount,
        UtmpDiamondAmount,
        UtmpGoldAdd,
        UtmpDiamondAdd,
        TransGoldIcon,
        TransDiamondIcon,
        UtmpWorkerCount,
        TransUpgradeSpeed,
        TransUpgradeCount,
        TransUpgradeCapacity,
        TransDoubleCoin,
        TransDoubleSpeed,
        TransSquad,
        TransThemeProgress,
        TransBossHPBar,
        TransEventBlock,
        TransBackground,
        BtnSettings,
        TransPausedBadge,
        BindCount
    };
    static constexpr const char* SoundOnSprite = "UI/Sprites/Hud#sound_on";
    static constexpr const char* SoundOffSprite = "UI/Sprites/Hud#sound_off";

    // The open main menu, or nullptr.
    static MainMenuForm* Find(UIComponent* ui);
    // The set-up at each level start: buttons on, the theme bar (not the boss bar) on the current
    // theme, map and merge buttons once a level was finished, the craft button once crafting was
    // reached ("ShowCraftButton" written then), and the overlay on until the workers come out.
    void PrepareForLevel(PreferenceStore& prefs);

    // Shows or hides the upgrade, merge, map and craft buttons together; the overlay takes the
    // opposite state. The map and craft buttons stay hidden while this build lacks their screens.
    void SetInteractiveButtonsState(bool isActive);
    void SetMapButtonAndMergeButtonState(bool isActive);
    void SetCraftButtonState(bool isActive);
    // The input-blocking overlay.
    void SetEventBlockState(bool isActive);
    // Slides the HUD off to the left (or back), in 0.3 s or at once.
    void SetPosition(bool toLeft, bool withAnimation);
    // First appearance of the double-coin button: it slides in from the left.
    void ShowDoubleCoinBoost();
    // A boost button's click: the boost is bought for a reward video when one is ready and the
    // boost may be bought ("AD IS NOT READY" otherwise).
    void OnBoostButtonClick(BoostId id);

    // The gold icon in reference pixels (origin bottom left), where boss coins fly to.
    glm::vec2 GetGoldScreenPos() const;
    // The gold and diamond icons in this form's local space (targets of collect effects).
    glm::vec3 GetGoldLocalPos() const;
    glm::vec3 GetDiamondLocalPos() const;
    // Counts the shown amount from current by delta; the text and the affordability then wait
    // for the count to end, which shows "+delta".
    void CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration);
    void CountDiamondEffect(const BigInteger& current, const BigInteger& delta, float duration);

    // Where a player taps upgrade button i, in reference pixels (origin bottom left).
    glm::vec2 UpgradeButtonReferencePos(int index) const;

    // The upgrade click of button i (0 speed, 1 count, 2 capacity).
    void OnUpgradeButtonClick(int index);
    void OnSoundButtonClick();
    void OnMergeButtonClick();
    void OpenSettings();
    // Space: the game pauses with the badge shown, or goes on. A dialog's pause and resume
    // leave it be; a screen that covers the HUD resumes the game when it closes, and the badge
    // goes with it.
    void TogglePause();
    bool IsKeyPaused() const;
    bool UpgradeButtonsShown() const;
    bool MergeButtonShown() const;
    // Markers and the worker count from the current state.
    void RefreshMarkers();
    void RefreshWorkerCount();

    UpgradeButton* GetUpgradeButton(int index) const {
        return m_UpgradeButtons[static_cast<std::size_t>(index)];
    }
    const UpgradeItemData& GetUpgradeItemData(int index) const {
        return m_UpgradeItemDatas[static_cast<std::size_t>(index)];
    }
    ThemeProgressItem* ThemeProgressUI() const { return m_ThemeProgress; }
    HPBar* BossHPBar() const { return m_BossHPBar; }
    SceneObject* DoubleCoinButton() const { return BindObject(TransDoubleCoin); }
    SceneObject* PausedBadge() const { return BindObject(TransPausedBadge); }
    SceneObject* DoubleSpeedButton() const { return BindObject(TransDoubleSpeed); }
    SceneObject* SquadButton() const { return BindObject(TransSquad); }
    TimedBoostButton* BoostButton(BoostId id) const { return m_BoostButtons[static_cast<std::size_t>(id)]; }
    const FirstUpgradeHand& UpgradeHand() const { return m_FirstUpgradeHand; }
    const std::string& GoldText() const;
    const std::string& DiamondText() const;
    const std::string& WorkerCountText() const;
    bool IsEventBlockShown() const;
    bool IsMarkerShown(int bindIndex) const;
    bool IsSoundOnFace() const;
    bool GoldRefreshEnabled() const { return m_EnableGoldRefresh; }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // The badge follows the flow's key pause each frame, whoever changed it.
    void RefreshPausedBadge();
    HudLevelFlow* Flow() const;
    // Lifts the upgrade row above the banner strip once the banner form knows its height.
    void KeepClearOfBanner();
    void SetText(int bindIndex, std::string_view text);
    void ShowAddEffect(int textIndex, const BigInteger& delta);
    void OnLevelChanged(int index, int level);
    void OnGoldChanged(const BigInteger& gold);
    void PunchGoldIcon();
    void RefreshFirstUpgradeHand();
    void OnDiamondChanged(const BigInteger& diamond);
    // A screen button: shown only when asked for and its screen is in this build.
    void SetScreenButtonShown(int bindIndex, bool shown);
    // The watched video of the remembered boost: buys it.
    void OnBoostVideoSuccess();

    std::array<UpgradeButton*, 3> m_UpgradeButtons{};
    // Double coin, double speed, squad.
    std::array<TimedBoostButton*, 3> m_BoostButtons{};
    std::array<UpgradeItemData, 3> m_UpgradeItemDatas{};
    ThemeProgressItem* m_ThemeProgress = nullptr;
    HPBar* m_BossHPBar = nullptr;
    Image* m_SoundFace = nullptr;
    bool m_HasMapForm = false;
    bool m_HasCraftForm = false;

    NumberCounter m_GoldCounter;
    // The amount on the counter, so a rise punches the coin.
    BigInteger m_ShownGold;
    Tween m_GoldPunch;
    FirstUpgradeHand m_FirstUpgradeHand;
    NumberCounter m_DiamondCounter;
    bool m_EnableGoldRefresh = true;
    bool m_EnableDiamondRefresh = true;
    BigInteger m_CachedGoldDelta;
    BigInteger m_CachedDiamondDelta;
    BoostId m_CachedBoostId = BoostId::TimedBoostDoubleCoin;

    Subscription m_GoldChanged, m_DiamondChanged, m_SpeedChanged, m_CountChanged, m_CapacityChanged;
    float m_BannerClearance = 0.f;
};

} // namespace tc::game
