/*
 * Draws one cell of the merge board: character picture, level badge, video icon, highlight and
 * fade. Load takes the part paths, Awake resolves them to pointers, and OnInit then gives the cell
 * its index and press callback. SpawnFeller stores the sprite and level, then either redraws at
 * once through RefreshSlotState or plays the merge animation, which ends in the same redraw. Parts
 * that were not found stay null and are skipped.
 */
#include "game/economy/MergeSlot.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/EffectId.h"
#include "game/data/SoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/SoundExtension.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tc::game {

namespace {
constexpr float FreezedAlpha = 0.7f;
constexpr glm::vec3 PunchScale{0.15f, 0.15f, 0.15f};
// Where the two images part and meet in the merge animation (local x).
constexpr float MergeImageOutX = 78.9f;
// Both images end their outward flight 100 units from MeetX: -21.1 + 100 = 78.9 and -21.1 - 100 =
// -121.1.
constexpr float CharacterOutX = -121.1f;
constexpr float MeetX = -21.1f;

// Only a missing path is logged; a part that exists but lacks the component gives null silently.
template <typename T> T* FindPart(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    if (t == nullptr) {
        Log::Warning("MergeSlot '{}' has no part '{}'", root.Object().Name(), path);
        return nullptr;
    }
    return t->Object().GetComponent<T>();
}

Transform* FindTransform(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    if (t == nullptr)
        Log::Warning("MergeSlot '{}' has no part '{}'", root.Object().Name(), path);
    return t;
}

void ShowTransform(Transform* t, bool show) {
    if (t != nullptr)
        t->Object().SetActive(show);
}
} // namespace

void MergeSlot::Load(const PrefabFields& fields) {
    // The current path is passed as the fallback, so a prefab names only the parts that differ.
    m_FadePath = fields.Value("fade", m_FadePath);
    m_CharacterPath = fields.Value("character", m_CharacterPath);
    m_MergeImagePath = fields.Value("mergeImage", m_MergeImagePath);
    m_LevelPath = fields.Value("level", m_LevelPath);
    m_LevelTextPath = fields.Value("levelText", m_LevelTextPath);
    m_HighlightPath = fields.Value("highlight", m_HighlightPath);
    m_VideoPath = fields.Value("video", m_VideoPath);
}

void MergeSlot::Awake() {
    FindParts();
}

void MergeSlot::FindParts() {
    Transform& root = GetTransform();
    m_Fade = FindPart<CanvasGroup>(root, m_FadePath);
    m_Character = FindPart<Image>(root, m_CharacterPath);
    m_MergeImage = FindPart<Image>(root, m_MergeImagePath);
    m_Level = FindTransform(root, m_LevelPath);
    m_LevelText = FindPart<Text>(root, m_LevelTextPath);
    m_Highlight = FindTransform(root, m_HighlightPath);
    m_Video = FindTransform(root, m_VideoPath);
    m_Trigger = GetObject().GetComponent<EventTrigger>();
    // A prefab without a trigger gets one here, since OnInit needs it to receive presses.
    if (m_Trigger == nullptr)
        m_Trigger = GetObject().AddComponent<EventTrigger>();
}

TweenManager* MergeSlot::Tweens() const {
    return GetScene().Service<TweenManager>();
}

void MergeSlot::Show(Component* part, bool show) {
    if (part != nullptr)
        part->GetObject().SetActive(show);
}

SceneObject* MergeSlot::LevelBadge() const {
    return m_Level != nullptr ? &m_Level->Object() : nullptr;
}

SceneObject* MergeSlot::VideoIcon() const {
    return m_Video != nullptr ? &m_Video->Object() : nullptr;
}

bool MergeSlot::IsHighlighted() const {
    return m_Highlight != nullptr && m_Highlight->Object().ActiveSelf();
}

void MergeSlot::OnInit(SlotClick onSlotClick, int slotIndex) {
    m_OnSlotClick = std::move(onSlotClick);
    m_SlotIndex = slotIndex;
    m_IsEmpty = true;
    SetHighlighState(false);
    // Awake must have run before this, or there is no trigger to carry the handler.
    if (m_Trigger != nullptr) {
        m_Trigger->onPointerDown = [this](PointerEventData& e) {
            // Other buttons are ignored, and so is a press while no callback is set.
            if (e.button == 0 && m_OnSlotClick)
                m_OnSlotClick(*this);
        };
    }
}

// Hides the character and badge when unlocking as well as when locking, so an occupied cell has to
// be drawn again afterwards. m_IsEmpty is left as it was.
void MergeSlot::RefreshState(bool isLocked) {
    m_IsLocked = isLocked;
    ShowTransform(m_Video, isLocked);
    Show(m_Character, false);
    ShowTransform(m_Level, false);
    Show(m_MergeImage, false);
}

// Records the flag and dims the cell; it does not stop presses.
void MergeSlot::SetIsFreezed(bool value) {
    m_IsFreezed = value;
    if (m_Fade != nullptr)
        m_Fade->SetAlpha(value ? FreezedAlpha : 1.f);
}

void MergeSlot::SpawnFeller(const MergeSlot& from, MergeState mergeState) {
    // Copies the stored sprite and level, which RemoveFeller leaves in place, so the source may
    // already have been emptied.
    SpawnFeller(from.m_SkinSprite, from.m_SkinIndex, mergeState, false);
}

void MergeSlot::SpawnFeller(const Sprite* skinSprite, int level, MergeState mergeState, bool skipAnimation) {
    ShowTransform(m_Video, false);
    Show(m_MergeImage, false);
    // Only a merge into an occupied cell has an old picture to animate; everything else is drawn
    // directly.
    if (mergeState != MergeState::Merge || m_IsEmpty) {
        m_SkinSprite = skinSprite;
        m_SkinIndex = level;
        m_IsEmpty = false;
        RefreshSlotState();
        if (mergeState == MergeState::Empty && !skipAnimation && m_Character != nullptr) {
            if (TweenManager* tweens = Tweens())
                tweens->PunchScale(m_Character->GetTransform(), PunchScale, 0.6f, 8, 1.f);
        }
        return;
    }
    // Kept before the overwrite, because both flying images show the character from before the
    // merge.
    const Sprite* oldSprite = m_SkinSprite;
    m_SkinSprite = skinSprite;
    m_SkinIndex = level;
    m_IsEmpty = false;
    PlayMergeAnimation(oldSprite);
}

void MergeSlot::PlayMergeAnimation(const Sprite* oldSprite) {
    TweenManager* tweens = Tweens();
    // Without the tweens or either image the animation is skipped, but its ending still runs, so
    // the new level appears.
    if (tweens == nullptr || m_Character == nullptr || m_MergeImage == nullptr) {
        OnMergeAnimationMet();
        return;
    }
    Transform& character = m_Character->GetTransform();
    Transform& merge = m_MergeImage->GetTransform();
    // Finishes tweens still running on the images, so the new ones don't start from a half-way
    // position or scale.
    tweens->Complete(&character);
    tweens->Complete(&merge);
    // No presses while the two halves fly; the cell already holds the new level.
    if (m_Trigger != nullptr)
        m_Trigger->SetEnabled(false);
    m_MergeImage->SetSprite(oldSprite);
    m_Character->SetSprite(oldSprite);
    Show(m_MergeImage, true);
    Show(m_Character, true);

    tweens->MoveLocalX(merge, MergeImageOutX, 0.2f).SetEase(Ease::OutCirc);
    tweens->Scale(merge, 1.5f, 0.2f);
    // The delay equals the length of the outward flight, so the return starts when that ends, at
    // 0.2 s, and arrives at 0.4 s.
    tweens->MoveLocalX(merge, MeetX, 0.2f).SetDelay(0.2f).SetEase(Ease::InCirc);
    tweens->Scale(merge, 1.f, 0.2f).SetDelay(0.2f);

    tweens->MoveLocalX(character, CharacterOutX, 0.2f).SetEase(Ease::OutCirc);
    tweens->Scale(character, 1.5f, 0.2f);
    // Both images arrive together, so the callback sits on one of them only and the ending runs
    // once.
    tweens->MoveLocalX(character, MeetX, 0.2f).SetDelay(0.2f).SetEase(Ease::InCirc).OnComplete([this] {
        OnMergeAnimationMet();
    });
    tweens->Scale(character, 1.f, 0.2f).SetDelay(0.2f);
    tweens->Scale(character, 1.f, 0.3f).SetDelay(0.42f).SetEase(Ease::OutBack);
    if (m_Trigger != nullptr)
        m_Trigger->SetEnabled(true);
}

void MergeSlot::OnMergeAnimationMet() {
    // The effect is optional: without the component, the item or its target, the redraw and the
    // sound still follow.
    if (GameEntry::Effect != nullptr) {
        if (EffectItem* item = GameEntry::Effect->ShowEffect(EffectId::CharacterMergeEffectID,
                                                             GetTransform().Position(), &GetTransform())) {
            if (SceneObject* target = item->Target.Get())
                target->GetTransform().SetLocalScale(glm::vec3(1.f));
        }
    }
    RefreshSlotState();
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::Merge);
}

// Hides the pictures and sets the empty flag; the old sprite and level stay stored, so m_IsEmpty
// decides whether they count.
void MergeSlot::RemoveFeller() {
    Show(m_MergeImage, false);
    ShowTransform(m_Video, false);
    Show(m_Character, false);
    ShowTransform(m_Level, false);
    m_IsEmpty = true;
}

void MergeSlot::RefreshSlotState() {
    // Keeps the leftover sprite and level of an emptied cell from being shown again.
    if (m_IsEmpty)
        return;
    Show(m_MergeImage, false);
    if (m_Character != nullptr) {
        m_Character->SetSprite(m_SkinSprite);
        Show(m_Character, true);
    }
    ShowTransform(m_Level, true);
    // Levels count from 0 in the data and from 1 on screen, so level 0 reads "1".
    if (m_LevelText != nullptr)
        m_LevelText->SetText(std::to_string(m_SkinIndex + 1));
}

void MergeSlot::Shake() {
    if (m_Fade == nullptr)
        return;
    TweenManager* tweens = Tweens();
    if (tweens == nullptr)
        return;
    Transform& fade = m_Fade->GetTransform();
    // Ends a shake still in progress first, so repeated calls don't start from a displaced
    // position.
    tweens->Complete(&fade);
    tweens->ShakePosition(fade, 0.6f, glm::vec3(4.f), 10, 90.f, false, true);
}

void MergeSlot::SetHighlighState(bool highlight) {
    ShowTransform(m_Highlight, highlight);
}

glm::vec3 MergeSlot::GetSkinIconWorldPos() const {
    // Falls back to the cell's own position when it has no character image.
    return m_Character != nullptr ? m_Character->GetTransform().Position() : GetTransform().Position();
}

} // namespace tc::game
