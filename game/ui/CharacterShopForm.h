#pragma once

#include "game/ui/CharacterShopItem.h"
#include "game/ui/UGuiForm.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tc {
class Prefab;
class Sprite;
} // namespace tc

namespace tc::game {

class CharacterMergeManager;

// The character shop over the merge board: every level in a scrolling list, the low ones for
// diamonds, the one above them for a reward video, the rest shown as not yet available or
// locked. A bought character drops into the board's first free cell. The board comes from the
// scene's CharacterMergeManager service.
class CharacterShopForm : public UGuiForm {
public:
    enum BindIndex : int { BtnClose, TransContent, ImgGive, TransBackground, BindCount };

    static constexpr std::string_view ItemTemplate = "UI/CharacterShopItem";
    static constexpr float HiddenY = -1000.f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefereshShopItemState(bool refreshPos);
    void OnShopItemClickListener(int itemIndex);
    void OnFreeCharacterVideoSuccessListener();
    // Buys the level into the board's first free cell and plays the board's drop animation.
    bool SpawnCharater(int skinIndex);
    // pos is in the shop's local space.
    void GiveCharacterAnimation(const Sprite* sprite, const glm::vec3& pos);
    void OnCloseBtnClick();

    const std::vector<CharacterShopItem*>& Items() const { return m_Items; }
    const std::vector<CharacterShopItemData>& ItemData() const { return m_ItemData; }
    bool BackKeyEnabled() const { return m_HardwareButtonEnabled; }
    float ItemHeight() const { return m_ItemHeight; }
    float Spacing() const { return m_Spacing; }

private:
    CharacterMergeManager* Manager() const;
    bool SpawnCharater(int skinIndex, bool byVideo);
    void AfterPurchase(int skinIndex);
    void ShowHint(std::string_view text) const;

    std::vector<CharacterShopItem*> m_Items;
    std::vector<CharacterShopItemData> m_ItemData;
    std::function<void()> m_OnFreeCharacterVideoSuccess;
    int m_VideoItemIndex = -1;
    float m_ItemHeight = 0.f;
    float m_Spacing = 0.f;
    bool m_HardwareButtonEnabled = false;
    bool m_CloseClicked = false;
    // Bumped at each opening so a slide of an earlier opening does nothing.
    int m_Opening = 0;
};

} // namespace tc::game
