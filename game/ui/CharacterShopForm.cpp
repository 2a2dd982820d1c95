/*
 * Runs the character shop: a scrolling list with one row per character level, each bought with
 * diamonds or by watching a video ad. OnInit builds the rows once, and OnOpen slides the panel in
 * and refreshes them. A click acts on the state stored by the last refresh, and both ways of
 * paying end in SpawnCharater, which runs the buy command and tells the merge board which cell was
 * filled. Rows and their data share one index, which is also the character level. A counter raised
 * at each opening lets slide callbacks from an earlier opening be ignored.
 */
#include "game/ui/CharacterShopForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/data/Constant.h"
#include "game/data/DRFeller.h"
#include "game/data/FlurryId.h"
#include "game/data/UISoundId.h"
#include "game/economy/BuyCharacterCommand.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/MergePrices.h"
#include "game/economy/MergeSlot.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"

#include <string>

namespace tc::game {

// Looked up in the scene on each call and null when no such service is registered, so callers test
// the result before using it.
CharacterMergeManager* CharacterShopForm::Manager() const {
    return GetScene().Service<CharacterMergeManager>();
}

// An empty text shows nothing. Without a hint component the text goes to the log instead, so a
// refusal still leaves a trace.
void CharacterShopForm::ShowHint(std::string_view text) const {
    if (text.empty())
        return;
    if (GameEntry::Hint != nullptr)
        GameEntry::Hint->ShowHint(text);
    else
        Log::Info("Hint: {}", text);
}

void CharacterShopForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Bind<Button>(BtnClose))
        close->AddListener([this] { OnCloseBtnClick(); });

    CharacterMergeManager* manager = Manager();
    if (manager == nullptr)
        Log::Error("CharacterShopForm has no merge manager; the shop stays empty.");
    auto* context = GetScene().Service<EngineContext>();
    std::shared_ptr<const Prefab> itemTemplate =
        context != nullptr ? context->resources.LoadPrefab(ItemTemplate) : nullptr;
    SpriteLibrary* sprites = nullptr;
    if (auto* ui = GetScene().Service<UISystem>()) {
        sprites = &ui->Sprites();
        sprites->Collection(CharacterMergeManager::SpriteCollection);
    }
    RectTransform* content = Bind<RectTransform>(TransContent);
    if (content != nullptr) {
        if (auto* layout = content->GetObject().GetComponent<LayoutGroup>())
            m_Spacing = layout->Spacing();
    }

    // Without a manager the count is 0, so the loop builds no rows and the later size and refresh
    // steps have nothing to work on.
    const int count = manager != nullptr ? manager->CharacterCount() : 0;
    if (itemTemplate != nullptr && content != nullptr) {
        for (int level = 0; level < count; ++level) {
            SceneObject* object = GetScene().Instantiate(*itemTemplate, &content->GetTransform());
            object->GetTransform().SetLocalScale(glm::vec3(1.f));
            auto* item = object->GetComponent<CharacterShopItem>();
            // The check comes before either push_back, so stopping here leaves m_ItemData and
            // m_Items equally long and their indices still matching.
            if (item == nullptr) {
                Log::Error("'{}' has no CharacterShopItem", ItemTemplate);
                break;
            }
            // The first row's height stands for all rows, both in the content size below and in
            // the scroll position set by RefereshShopItemState.
            if (level == 0)
                if (RectTransform* rect = RectTransform::Of(*object))
                    m_ItemHeight = rect->SizeDelta().y;
            CharacterShopItemData data;
            data.skinIndex = level;
            m_ItemData.push_back(data);
            const Sprite* sprite = nullptr;
            if (const DRFeller* row = manager->CharacterRow(level); row != nullptr && sprites != nullptr)
                sprite = sprites->Find(std::string(CharacterMergeManager::SpriteCollection) + "#" +
                                       row->sprite_name);
            item->OnInit(level, sprite, [this](int index) { OnShopItemClickListener(index); });
            m_Items.push_back(item);
        }
    }
    if (content != nullptr && !m_Items.empty()) {
        const float n = static_cast<float>(m_Items.size());
        // There is one gap fewer than there are rows: three rows of height 200 with spacing 10
        // give 3 * 200 + 2 * 10 = 620.
        content->SetSizeDelta({content->SizeDelta().x, m_ItemHeight * n + m_Spacing * (n - 1.f)});
    }
    // Kept as a member so that each ad request can pass the same callback. It takes no level,
    // which is why the click handler stores that in m_VideoItemIndex.
    m_OnFreeCharacterVideoSuccess = [this] {
        OnFreeCharacterVideoSuccessListener();
    };
    if (SceneObject* give = BindObject(ImgGive))
        give->SetActive(false);
}

void CharacterShopForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The back key stays off until the opening slide ends, so the form cannot be closed with it
    // halfway in.
    m_HardwareButtonEnabled = false;
    m_CloseClicked = false;
    // The slide's callback keeps this number and compares it with m_Opening, so a callback left
    // from an earlier opening cannot enable the back key during a later one.
    const int opening = ++m_Opening;
    if (SceneObject* background = BindObject(TransBackground)) {
        Transform& t = background->GetTransform();
        glm::vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, HiddenY, p.z});
        if (auto* tweens = GetScene().Service<TweenManager>()) {
            // Ends a slide still running on this transform, such as a closing one, which would
            // otherwise compete with the new slide over the same y.
            tweens->Kill(&t);
            tweens->MoveLocalY(t, 0.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this, opening] {
                if (opening == m_Opening)
                    m_HardwareButtonEnabled = true;
            });
        } else {
            // With no tween service the panel goes straight to its final place, and the back key
            // is enabled at once because no callback will do it.
            t.SetLocalPosition({p.x, 0.f, p.z});
            m_HardwareButtonEnabled = true;
        }
    } else {
        m_HardwareButtonEnabled = true;
    }
    RefereshShopItemState(true);
}

void CharacterShopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (m_HardwareButtonEnabled && input != nullptr && input->BackPressed()) {
        input->ResetInputAxes();
        OnCloseBtnClick();
    }
}

// Works out each row's state afresh from the player's progress and passes it to the row. With
// refreshPos the list also jumps to the quick-buy level; purchases pass false so that the list
// stays where the player scrolled it.
void CharacterShopForm::RefereshShopItemState(bool refreshPos) {
    CharacterMergeManager* manager = Manager();
    if (manager == nullptr)
        return;
    PlayerData& player = manager->Player();
    const int maximum = player.MaxUnlockedSkinLevel();
    const int quick = MergePrices::QuickBuySkinIndex(maximum);
    for (std::size_t i = 0; i < m_ItemData.size(); ++i) {
        CharacterShopItemData& data = m_ItemData[i];
        const int level = data.skinIndex;
        // The order of the tests matters, as the first match wins. With quick 2 and maximum 6,
        // levels 0 to 2 cost diamonds, 3 is offered for a video, 4 to 6 are unavailable and 7
        // upwards are locked. Level quick + 1 is tested before the maximum, so it gets the video
        // offer even when it lies above it.
        if (level <= quick) {
            data.currentState = CharacterShopItemState::Diamond;
            data.price = manager->GetCharacterPrice(level);
            data.isPurchasable = BuyCharacterCommand(*manager, level, CharacterMergeManager::Payment::Diamond)
                                     .QueryPayment() == CommandStatus::Ok;
        } else if (level == quick + 1) {
            data.currentState = CharacterShopItemState::VideoAD;
        } else if (level <= maximum) {
            data.currentState = CharacterShopItemState::Unavailable;
        } else {
            data.currentState = CharacterShopItemState::Lock;
        }
        if (i < m_Items.size())
            m_Items[i]->RefreshItem(data);
    }
    if (refreshPos) {
        if (SceneObject* content = BindObject(TransContent)) {
            Transform& t = content->GetTransform();
            glm::vec3 p = t.LocalPosition();
            // Moves the content up by one row and one gap for each level below the quick-buy one:
            // quick 2 with height 200 and spacing 10 gives y = 420.
            t.SetLocalPosition({p.x, static_cast<float>(quick) * (m_ItemHeight + m_Spacing), p.z});
        }
    }
}

// Chooses the way of paying from the row's stored state. Unavailable and locked rows play the
// click sound and do nothing else.
void CharacterShopForm::OnShopItemClickListener(int itemIndex) {
    PlayUISound(UISoundId::ButtonClickSoundId);
    CharacterMergeManager* manager = Manager();
    if (manager == nullptr || itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= m_ItemData.size())
        return;
    const CharacterShopItemData& data = m_ItemData[static_cast<std::size_t>(itemIndex)];
    switch (data.currentState) {
    case CharacterShopItemState::VideoAD: {
        const CommandStatus status =
            BuyCharacterCommand(*manager, itemIndex, CharacterMergeManager::Payment::Video,
                                Platform::IsVideoAdsReady())
                .Query();
        if (status == CommandStatus::Ok) {
            // Set before the ad is requested, because the success callback reads it to learn which
            // level was earned.
            m_VideoItemIndex = itemIndex;
            Platform::ShowVideoAds(m_OnFreeCharacterVideoSuccess, FlurryId::VideoShopCharacter);
            RefereshShopItemState(false);
        } else {
            ShowHint(RefusalHint(status));
        }
        break;
    }
    case CharacterShopItemState::Diamond: {
        // The shown state may be stale: a row shown unaffordable is refused as such, and the
        // query checks the wallet as it is now.
        const CommandStatus status =
            data.isPurchasable
                ? BuyCharacterCommand(*manager, itemIndex, CharacterMergeManager::Payment::Diamond).Query()
                : CommandStatus::NotEnoughDiamonds;
        if (status == CommandStatus::Ok) {
            // The refresh, animation and logged event follow only a completed purchase;
            // SpawnCharater can still fail after the query has passed.
            if (SpawnCharater(itemIndex, false)) {
                RefereshShopItemState(false);
                AfterPurchase(itemIndex);
                Platform::FlurryLogEventMap(FlurryId::CharacterBought, std::to_string(itemIndex + 1));
            }
        } else {
            ShowHint(RefusalHint(status));
        }
        break;
    }
    case CharacterShopItemState::Unavailable:
    case CharacterShopItemState::Lock:
        break;
    }
}

void CharacterShopForm::OnFreeCharacterVideoSuccessListener() {
    const int level = m_VideoItemIndex;
    // Cleared before the character is granted, so a repeated callback for the same ad finds -1 and
    // gives nothing.
    m_VideoItemIndex = -1;
    if (level < 0)
        return;
    Platform::FlurryLogEventMap(FlurryId::CharacterByVideo, std::to_string(level + 1));
    if (SpawnCharater(level, true)) {
        RefereshShopItemState(false);
        AfterPurchase(level);
    }
}

void CharacterShopForm::AfterPurchase(int skinIndex) {
    if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= m_Items.size())
        return;
    CharacterShopItem* item = m_Items[static_cast<std::size_t>(skinIndex)];
    item->DoGiveCharacterAnimation();
    if (Image* image = item->ImgCharacter()) {
        // The row's picture lies inside the scrolled content, so its world position is converted
        // to the form's local space, which GiveCharacterAnimation uses to place the flying image.
        const glm::vec3 local = GetTransform().InverseTransformPoint(image->GetTransform().Position());
        GiveCharacterAnimation(image->GetSprite(), local);
    }
}

// Shorthand for a purchase paid with diamonds.
bool CharacterShopForm::SpawnCharater(int skinIndex) {
    return SpawnCharater(skinIndex, false);
}

// Runs the buy command and returns true only if it succeeded. Refreshing the rows and playing the
// animation are left to the caller.
bool CharacterShopForm::SpawnCharater(int skinIndex, bool byVideo) {
    CharacterMergeManager* manager = Manager();
    if (manager == nullptr)
        return false;
    const auto payment =
        byVideo ? CharacterMergeManager::Payment::Video : CharacterMergeManager::Payment::Diamond;
    // The video, when there was one, has been watched.
    BuyCharacterCommand buy(*manager, skinIndex, payment, true);
    if (RunCommand(buy) != CommandStatus::Ok)
        return false;
    // The slot is read only after an Ok status, since it is dereferenced below for the board view.
    MergeSlot* slot = buy.Slot();
    // Buying the quick-buy level changes that level's price. It is recalculated before the view is
    // notified, so the board can show the new value.
    if (skinIndex == manager->CurrentQuickBuySkinIndex)
        manager->CalculateCurrentQuickBuySkinPrice(skinIndex);
    if (MergeBoardView* view = manager->View())
        view->OnShopCharacterSpawned(skinIndex, *slot);
    return true;
}

// Shows a copy of the bought character at pos, in local space, then over half a second raises it
// by 100, enlarges it to 1.2 and fades it out.
void CharacterShopForm::GiveCharacterAnimation(const Sprite* sprite, const glm::vec3& pos) {
    auto* give = Bind<Image>(ImgGive);
    if (give == nullptr)
        return;
    give->GetObject().SetActive(true);
    give->SetSprite(sprite);
    // Restores full opacity, since the previous run's fade left the image transparent; the scale
    // is reset below for the same reason.
    give->SetColor(glm::vec4(1.f));
    Transform& t = give->GetTransform();
    t.SetLocalPosition(pos);
    t.SetLocalScale(glm::vec3(1.f));
    auto* tweens = GetScene().Service<TweenManager>();
    if (tweens == nullptr)
        return;
    tweens->Kill(&t);
    // The move and scale run on the transform but the fade runs on the image, so both targets are
    // stopped when a second purchase comes within the half second.
    tweens->Kill(give);
    tweens->Fade(
        TweenTarget::Of(*give), [give] { return give->Alpha(); },
        [give](const float& a) { give->SetAlpha(a); }, 0.f, 0.5f);
    tweens->MoveLocalY(t, pos.y + 100.f, 0.5f);
    tweens->Scale(t, 1.2f, 0.5f);
}

void CharacterShopForm::OnCloseBtnClick() {
    if (m_CloseClicked)
        return;
    // Blocks further clicks while the panel slides out, so the sound and the slide start once;
    // OnOpen clears it.
    m_CloseClicked = true;
    m_HardwareButtonEnabled = false;
    PlayUISound(UISoundId::ButtonClickSoundId);
    const int opening = m_Opening;
    SceneObject* background = BindObject(TransBackground);
    auto* tweens = GetScene().Service<TweenManager>();
    if (background == nullptr || tweens == nullptr) {
        Close();
        return;
    }
    Transform& t = background->GetTransform();
    tweens->Kill(&t);
    // The form closes only when the slide out has ended, and not at all if it was opened again
    // meanwhile, because m_Opening then no longer matches.
    tweens->MoveLocalY(t, HiddenY, 0.3f).OnComplete([this, opening] {
        if (opening == m_Opening)
            Close();
    });
}

} // namespace tc::game
