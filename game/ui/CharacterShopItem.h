#pragma once

#include "engine/core/BigInteger.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace tc {
class Button;
class Image;
class Sprite;
class Text;
} // namespace tc

namespace tc::game {

// How the shop offers one character level.
enum class CharacterShopItemState { Diamond = 0, VideoAD = 1, Unavailable = 2, Lock = 3 };

struct CharacterShopItemData {
    int skinIndex = 0;
    BigInteger price;
    CharacterShopItemState currentState = CharacterShopItemState::Lock;
    bool isPurchasable = false;
};

// One row of the character shop. Parts are children found by name (prefab fields override):
//   "Button" (Button) with "Button/Text", and its backgrounds "Button/Diamond", "Button/Video",
//   "Button/Lock"; "LevelBg" (Image, greyed when locked) with "LevelBg/Text"; "Character" (Image).
class CharacterShopItem : public Component {
public:
    using ItemClick = std::function<void(int)>;

    static constexpr glm::vec4 NormalLevelColor{0.49f, 0.25f, 0.76f, 1.f};
    static constexpr glm::vec4 LockLevelColor{0.45f, 0.45f, 0.45f, 1.f};
    static constexpr glm::vec4 LockCharacterColor{1.f, 1.f, 1.f, 0.51f};

    void OnInit(int skinIndex, const Sprite* skinSprite, ItemClick onShopItemClickListener);
    void RefreshItem(const CharacterShopItemData& data);
    void SetState(CharacterShopItemState state);
    void SetDiamondButtonState(const BigInteger& price);
    // The punch a bought character's icon gets.
    void DoGiveCharacterAnimation();

    Image* ImgCharacter() const { return m_Character; }
    int ItemIndex() const { return m_ItemIndex; }
    CharacterShopItemState State() const { return m_State; }
    Button* PurchaseButton() const { return m_Button; }
    const std::string& ButtonText() const;
    const std::string& LevelText() const;
    // Which button background is showing: "Diamond", "Video" or "Lock".
    std::string ShownBackground() const;
    Image* LevelBackground() const { return m_LevelBg; }
    Text* LevelLabel() const { return m_LevelText; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    void ShowBackground(SceneObject* shown);

    std::string m_ButtonPath = "Button";
    std::string m_ButtonTextPath = "Button/Text";
    std::string m_DiamondPath = "Button/Diamond";
    std::string m_VideoPath = "Button/Video";
    std::string m_LockPath = "Button/Lock";
    std::string m_LevelBgPath = "LevelBg";
    std::string m_LevelTextPath = "LevelBg/Text";
    std::string m_CharacterPath = "Character";

    Button* m_Button = nullptr;
    Text* m_ButtonText = nullptr;
    SceneObject* m_DiamondBg = nullptr;
    SceneObject* m_VideoBg = nullptr;
    SceneObject* m_LockBg = nullptr;
    Image* m_LevelBg = nullptr;
    Text* m_LevelText = nullptr;
    Image* m_Character = nullptr;

    int m_ItemIndex = 0;
    CharacterShopItemState m_State = CharacterShopItemState::Lock;
    ItemClick m_OnClick;
    int m_ButtonListener = 0;
};

} // namespace tc::game
