#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/EventBus.h"
#include "engine/scene/Handle.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/ui/AmountDisplay.h"
#include "game/ui/CharacterViewer.h"
#include "game/ui/MergeBoardDrag.h"
#include "game/ui/MergeFormTutorial.h"
#include "game/ui/MergeParachute.h"
#include "game/ui/ShopDropAnimation.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace tc {
class Image;
class PreferenceStore;
class RenderTexture;
class Sprite;
class SpriteLibrary;
class Text;
class Transform;
struct PointerEventData;
} // namespace tc

namespace tc::game {

class MergeFormFlow;
class MergeSlot;

// The merge board screen: the turnable view of the chosen character level with its four stat
// bars and arrows, the 12 cells (drag a character onto a cell to move, swap or merge it, onto
// the trash can to sell it back), the quick buy, the shop, the diamond parachute, gold and
// diamonds, the first-play tutorials, and the start button back to the level. The board's rules
// are the merge manager's; the level controller's MergeFormFlow service answers the rest.
class CharacterMergeForm : public UGuiForm, public MergeBoardView {
public:
    // Bind list of the layout, in this order.
    enum BindIndex : int {
        BtnStart,
        BtnLeft,
        BtnRight,
        BtnQuickBuy,
        BtnShop,
        BtnParachute,
        TransBackground,
        TransLeftAnchor,
        TransRightAnchor,
        TransTopAnchor,
        RimgCharacter,
        TransDragArea,
        UtmpLevel,
        ImgSpeedBar,
        ImgWorkersBar,
        ImgCapacityBar,
        ImgDamageBar,
        TransBoard,
        ImgTrashCan,
        ImgQuickBuyIcon,
        UtmpQuickBuyPrice,
        UtmpGoldAmount,
        UtmpDiamondAmount,
        TransGoldIcon,
        TransDiamondIcon,
        ImgDragImage,
        ImgDropTemplate,
        TransParachuteEnd,
        UtmpParachuteReward,
        TransParachuteDiamond,
        TransHand,
        TransEventBlock,
        TransQuickBuyArea,
        TransMergeArea,
        TransStartArea,
        BindCount
    };

    static constexpr float DelayedCloseSeconds = 0.5f;
    static constexpr glm::vec4 ArrowDisabledColor{0.572f, 0.572f, 0.572f, 1.0f};

    // --- Used by other screens.
    const std::shared_ptr<RenderTexture>& CharacterTexture() const { return m_Viewer.Texture(); }
    // The id of that texture, as raw images show it (0: none); the new-level dialog shows it.
    int CharacterRenderTextureId() const;
    // The shop bought a character of that level into the cell: new quick-buy price when it is
    // the quick-buy level, and the drop animation to the cell.
    void OnShopCharacterSpawned(int level, MergeSlot& slot);
    // A character bought in the shop drops from the top edge to its cell; worldPos is the
    // cell's icon in world space.
    void DoSapwnFromShopAnimation(const Sprite* sprite, const glm::vec3& worldPos);
    void RefreshQuickBuyPrice();
    bool GetEmptySlot(MergeSlot*& slot) const;
    void CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration);
    glm::vec3 GetGoldLocalPos() const;
    glm::vec3 GetDiamondLocalPos() const;

    // --- Buttons and pointer.
    void OnStartGameButtonClick();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void OnQuickBuyButtonClick();
    void OnShopButtonClickListener();
    void OnParachuteVideoButtonClick();
    void OnSlotClick(MergeSlot& slot);
    void OnCharacterDragAction(PointerEventData& data);
    // The end of a drag at a reference-pixel point (the release of the primary button).
    void DropAt(glm::vec2 referencePoint);

    // --- Board view.
    void OnMaxUnlockSkinLevelChanged(int level) override;
    void OnCharactersMerged(MergeSlot& target) override;
    void OnSkinChangeListener(int level);
    void RefreshCurrentQuickBuySkinIndex(int maxUnlockedSkinLevel);

    // --- State, for the level controller and tests.
    int SelectedLevel() const { return m_SelectedLevel; }
    bool IsDragging() const { return m_Drag.IsDragging(); }
    MergeSlot* DraggedSlot() const { return m_Drag.DraggedSlot(); }
    bool IsBackKeyEnabled() const { return m_EnableBackKey; }
    bool IsStartClicked() const { return m_StartClicked; }
    bool IsDelayedClosing() const { return m_DelayClose; }
    bool IsParachuteActive() const { return m_Parachute.IsActive(); }
    bool IsParachuteCheckEnabled() const { return m_Parachute.IsCheckEnabled(); }
    bool IsHandShown() const;
    const std::vector<glm::vec3>& ParachutePath() const { return m_Parachute.Path(); }
    const std::vector<MergeSlot*>& Slots() const { return m_Slots; }
    const CharacterViewer& Viewer() const { return m_Viewer; }
    SceneObject* Bound(int index) const { return BindObject(index); }
    const std::string& GoldText() const;
    const std::string& DiamondText() const;

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnOpenAnimationComplete();
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnDestroy() override;

private:
    MergeFormFlow* Flow() const;
    CharacterMergeManager* Manager() const;
    PlayerData* Player() const;
    PreferenceStore* Prefs() const;
    float GameTime() const;
    void SetText(int bindIndex, std::string_view text);
    void SlideBackground(bool in);

    bool TryStartTutorial();
    void CheckQuickBuyHint();
    void OnParachuteVideoSuccess();

    MergeFormFlow* m_Flow = nullptr;
    std::vector<MergeSlot*> m_Slots;
    CharacterViewer m_Viewer;
    MergeBoardDrag m_Drag;
    MergeFormTutorial m_Tutorial;
    MergeParachute m_Parachute;
    float m_CellWidth = 150.0f;
    float m_CellHeight = 150.0f;
    int m_ParachuteSegments = 4;
    std::string m_TrashCanNormal = "UI/Sprites/Merge#trash_can";
    std::string m_TrashCanActive = "UI/Sprites/Merge#trash_can_open";

    int m_SelectedLevel = 0;
    bool m_FirstShow = true;
    int m_LastClickedLockedSlot = -1;
    bool m_StartClicked = false;
    bool m_DelayClose = false;
    float m_DelayCloseTimer = 0.0f;
    bool m_EnableBackKey = false;

    AmountDisplay m_Gold;
    AmountDisplay m_Diamond;
    Subscription m_GoldChanged, m_DiamondChanged;

    ShopDropAnimation m_ShopDrop;
};

} // namespace tc::game
