/*
 * Fills and repaints one row that offers a character level. Awake turns the part paths into plain
 * pointers, so paths read by Load take effect only if Load has run first. OnInit then ties the row
 * to a level index and a click callback, and RefreshItem repaints it as the offer changes. A part
 * that was not found stays null and is skipped wherever it would be used, so an incomplete prefab
 * still gives a working row with less on it.
 */
#include "game/ui/CharacterShopItem.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/numbers/NumberUtility.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
SceneObject* FindObject(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    if (t == nullptr) {
        Log::Warning("CharacterShopItem '{}' has no part '{}'", root.Object().Name(), path);
        return nullptr;
    }
    return &t->Object();
}

// Null means either that the child is absent, which FindObject logs, or that it has no component
// of type T, which is not logged here.
template <typename T> T* FindPart(Transform& root, const std::string& path) {
    SceneObject* o = FindObject(root, path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// The text getters return references, so the fallback must be an object that outlives the call.
const std::string kEmpty;
} // namespace

void CharacterShopItem::Load(const PrefabFields& fields) {
    // Passing the current path as the fallback keeps the default from the header when the prefab
    // has no such field.
    m_ButtonPath = fields.Value("button", m_ButtonPath);
    m_ButtonTextPath = fields.Value("buttonText", m_ButtonTextPath);
    m_DiamondPath = fields.Value("diamondBackground", m_DiamondPath);
    m_VideoPath = fields.Value("videoBackground", m_VideoPath);
    m_LockPath = fields.Value("lockBackground", m_LockPath);
    m_LevelBgPath = fields.Value("levelBackground", m_LevelBgPath);
    m_LevelTextPath = fields.Value("levelText", m_LevelTextPath);
    m_CharacterPath = fields.Value("character", m_CharacterPath);
}

void CharacterShopItem::Awake() {
    Transform& root = GetTransform();
    m_Button = FindPart<Button>(root, m_ButtonPath);
    m_ButtonText = FindPart<Text>(root, m_ButtonTextPath);
    m_DiamondBg = FindObject(root, m_DiamondPath);
    m_VideoBg = FindObject(root, m_VideoPath);
    m_LockBg = FindObject(root, m_LockPath);
    m_LevelBg = FindPart<Image>(root, m_LevelBgPath);
    m_LevelText = FindPart<Text>(root, m_LevelTextPath);
    m_Character = FindPart<Image>(root, m_CharacterPath);
}

// skinIndex counts from zero while the label counts from one: index 0 reads "Lv.1". The callback
// gets the zero-based index.
void CharacterShopItem::OnInit(int skinIndex, const Sprite* skinSprite, ItemClick onShopItemClickListener) {
    m_ItemIndex = skinIndex;
    m_OnClick = std::move(onShopItemClickListener);
    if (m_LevelText != nullptr)
        m_LevelText->SetText(fmt::format("Lv.{}", skinIndex + 1));
    if (m_Character != nullptr)
        m_Character->SetSprite(skinSprite);
    if (m_Button != nullptr) {
        // Zero means no listener was added yet. Dropping the earlier one lets OnInit run again on
        // the same row without one click being reported twice.
        if (m_ButtonListener != 0)
            m_Button->RemoveListener(m_ButtonListener);
        m_ButtonListener = m_Button->AddListener([this] {
            if (m_OnClick)
                m_OnClick(m_ItemIndex);
        });
    }
}

// SetState leaves the button text alone for Diamond, so the price has to be written here. Calling
// SetState alone with Diamond would keep the text of the former state, such as "FREE".
void CharacterShopItem::RefreshItem(const CharacterShopItemData& data) {
    SetState(data.currentState);
    if (data.currentState == CharacterShopItemState::Diamond)
        SetDiamondButtonState(data.price);
}

// Compares pointers, so at most one background stays on. If the wanted part is missing, shown is
// null and the ones that were found are all switched off.
void CharacterShopItem::ShowBackground(SceneObject* shown) {
    for (SceneObject* bg : {m_DiamondBg, m_VideoBg, m_LockBg}) {
        if (bg != nullptr)
            bg->SetActive(bg == shown);
    }
}

void CharacterShopItem::SetState(CharacterShopItemState state) {
    m_State = state;
    // Lock alone greys the row. Unavailable shares the lock background and the empty button text
    // but keeps the normal colours.
    const bool locked = state == CharacterShopItemState::Lock;
    if (m_LevelText != nullptr)
        m_LevelText->SetColor(locked ? LockLevelColor : NormalLevelColor);
    if (m_Character != nullptr) {
        // Both values are written in either case, so a row that leaves Lock gets its normal look
        // back.
        m_Character->SetNegative(locked ? 1.f : 0.f);
        m_Character->SetColor(locked ? LockCharacterColor : glm::vec4(1.f));
    }
    if (m_LevelBg != nullptr)
        m_LevelBg->SetGreyScale(locked ? 1.f : 0.f);
    switch (state) {
    case CharacterShopItemState::Diamond:
        ShowBackground(m_DiamondBg);
        break;
    case CharacterShopItemState::VideoAD:
        ShowBackground(m_VideoBg);
        if (m_ButtonText != nullptr)
            m_ButtonText->SetText("FREE");
        break;
    case CharacterShopItemState::Unavailable:
    case CharacterShopItemState::Lock:
        ShowBackground(m_LockBg);
        if (m_ButtonText != nullptr)
            m_ButtonText->SetText("");
        break;
    }
}

void CharacterShopItem::SetDiamondButtonState(const BigInteger& price) {
    if (m_ButtonText != nullptr)
        m_ButtonText->SetText(NumberUtility::GetDisplayNumber(price));
}

void CharacterShopItem::DoGiveCharacterAnimation() {
    if (m_Character == nullptr)
        return;
    if (auto* tweens = GetScene().Service<TweenManager>()) {
        Transform& t = m_Character->GetTransform();
        // Finishing a punch that is still running brings the icon back to its resting scale.
        // Without it, a second call within 0.6 s would punch from a half-swollen size.
        tweens->Complete(&t);
        tweens->PunchScale(t, glm::vec3(0.15f), 0.6f, 8, 1.f);
    }
}

const std::string& CharacterShopItem::ButtonText() const {
    return m_ButtonText != nullptr ? m_ButtonText->GetText() : kEmpty;
}

const std::string& CharacterShopItem::LevelText() const {
    return m_LevelText != nullptr ? m_LevelText->GetText() : kEmpty;
}

// Tests the backgrounds in a fixed order and gives an empty string when none of those found is
// active.
std::string CharacterShopItem::ShownBackground() const {
    if (m_DiamondBg != nullptr && m_DiamondBg->ActiveSelf())
        return "Diamond";
    if (m_VideoBg != nullptr && m_VideoBg->ActiveSelf())
        return "Video";
    if (m_LockBg != nullptr && m_LockBg->ActiveSelf())
        return "Lock";
    return {};
}

} // namespace tc::game
