#pragma once

#include "engine/core/BigInteger.h"
#include "engine/scene/Component.h"
#include "game/economy/ThemeState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tc {
class Button;
class ClipPlayer;
class Image;
class Text;
} // namespace tc

namespace tc::game {

// One theme's button on the map: five looks (selected, unlocked with its income per second,
// priced with its gold price and an "affordable" pulse, locked, hidden), and the click
// animations. Prefab fields (paths from this object): {"button", "selected", "unlocked", "priced",
// "locked", "mystery", "incomeCoinIcon", "averageIncomes", "unlockPrice", "free", "animator",
// "purchasableHint", "icon", "name"}.
class MapThemeItem : public Component {
public:
    using ClickListener = std::function<void(int)>;

    // A theme's name as the map and the offline dialog write it: "AutumnValley" reads
    // "AUTUMN VALLEY".
    static std::string DisplayName(const std::string& themeDirectory);

    void Init(int themeIndex, ClickListener onClick);
    void SetState(ThemeState state);
    void SetIncomes(const BigInteger& incomes);
    void SetPrice(std::int64_t price);
    void RefreshPurchasableHint(bool enabled);
    void SelectedClick() { PlayClick("SelectedClick"); }
    void LockedClick() { PlayClick("LockedClick"); }
    void MestoryClick() { PlayClick("MestoryClick"); }

    int ThemeIndex() const { return m_ThemeIndex; }
    ThemeState ShownState() const { return m_State; }
    Button* GetButton() const { return m_Button; }
    const std::string& IncomeText() const;
    const std::string& PriceText() const;
    bool IsPurchasableHintOn() const;
    const std::string& LastClick() const { return m_LastClick; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    SceneObject* Child(const std::string& path) const;
    void PlayClick(const char* name);

    std::string m_ButtonPath, m_SelectedPath, m_UnlockedPath, m_PricedPath, m_LockedPath, m_MysteryPath;
    std::string m_IncomeCoinIconPath, m_AverageIncomesPath, m_UnlockPricePath, m_FreePath, m_AnimatorPath;
    std::string m_PurchasableHintPath, m_IconPath, m_NamePath;

    Button* m_Button = nullptr;
    SceneObject* m_Selected = nullptr;
    SceneObject* m_Unlocked = nullptr;
    SceneObject* m_Priced = nullptr;
    SceneObject* m_Locked = nullptr;
    SceneObject* m_Mystery = nullptr;
    SceneObject* m_IncomeCoinIcon = nullptr;
    Text* m_AverageIncomes = nullptr;
    Text* m_UnlockPrice = nullptr;
    SceneObject* m_Free = nullptr;
    ClipPlayer* m_Animator = nullptr;
    ClipPlayer* m_PurchasableHint = nullptr;
    Image* m_Icon = nullptr;
    Text* m_Name = nullptr;
    ClickListener OnButtonClickListener;
    int m_ThemeIndex = -1;
    ThemeState m_State = ThemeState::None;
    std::string m_LastClick;
};

} // namespace tc::game
