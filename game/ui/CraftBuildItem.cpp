/*
 * Shows one build task in a reusable row and plays its arrival, completion and wood-hit effects.
 * Init binds the widgets once; RefreshDisplay then gives the row a task and undoes what an earlier
 * CompleteAnimation left behind, so it has to run before the row is shown again. It also stores
 * whether the build is allowed, and taps are judged by that stored answer. Tweens are optional:
 * without a tween manager ShowAnimation jumps straight to its end state.
 */
#include "game/ui/CraftBuildItem.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBindList.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/data/SoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideMask.h"
#include "game/feedback/SoundExtension.h"
#include "game/numbers/NumberUtility.h"
#include "game/ui/CraftFormFlow.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
constexpr float kCompleteSeconds = 0.5f;
// The fade waits until the completion mark has finished its 0.5 s drop; the whole animation takes
// 0.8 s, and the dialog's spawn delays must stay longer than that.
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeSeconds = 0.3f;
} // namespace

CraftFormFlow* CraftBuildItem::Flow() const {
    return GetScene().Service<CraftFormFlow>();
}

SceneObject* CraftBuildItem::BindObject(int index) const {
    return m_BindList ? m_BindList->Get(index) : nullptr;
}

template <typename T> T* CraftBuildItem::Bind(int index) const {
    return m_BindList ? m_BindList->Get<T>(index) : nullptr;
}

// Looks up a component by a path relative to the row. An empty or unmatched path gives null, so a
// prefab that leaves a field unset just goes without that effect.
template <typename T> T* CraftBuildItem::Find(const std::string& path) const {
    Transform* t = path.empty() ? nullptr : GetTransform().Find(path);
    return t ? t->Object().GetComponent<T>() : nullptr;
}

// Only the paths are stored; they are resolved on each use. A field absent from the prefab keeps
// its current value.
void CraftBuildItem::Load(const PrefabFields& fields) {
    m_GrayBtnPath = fields.Value("m_grayScale_btnBG", m_GrayBtnPath);
    m_GrayWoodPath = fields.Value("m_grayScale_woodIcon", m_GrayWoodPath);
    m_WoodHitPath = fields.Value("m_WoodHitEffect", m_WoodHitPath);
}

void CraftBuildItem::Init(PurchaseListener onPurchase) {
    m_BindList = GetObject().GetComponent<UIBindList>();
    m_OnPurchaseClickAction = std::move(onPurchase);
    if (auto* button = Bind<Button>(BtnPurchase))
        button->AddListener([this] { OnPurchaseButtonClick(); });
}

// With an unknown task id the icon, name and price stay as they were, but the row turns grey and
// refuses taps.
void CraftBuildItem::RefreshDisplay(int buildTaskId) {
    m_BuildTaskId = buildTaskId;
    const DRCraftTaskData* task = DataManager::GetDrCraftTaskDataById(buildTaskId);
    CraftFormFlow* flow = Flow();
    if (task) {
        if (auto* icon = Bind<Image>(ImgTaskIcon)) {
            icon->SetSprite("CraftBuildSprites#" + task->sprite_name);
            icon->SetNativeSize();
        }
        if (auto* name = Bind<Text>(UtmpTaskName))
            name->SetText(task->name_display);
        if (auto* price = Bind<Text>(UtmpPrice))
            price->SetText(NumberUtility::GetDisplayNumber(BigInteger(task->wood_cost)));
    }
    // A snapshot: it isn't updated if the wood changes later, so the dialog still checks the
    // result of the build request.
    m_CanAffordable = task && flow && flow->QueryBuildTask(buildTaskId) == CommandStatus::Ok;
    for (const std::string& path : {m_GrayBtnPath, m_GrayWoodPath})
        if (auto* image = Find<Image>(path))
            image->SetGreyScale(m_CanAffordable ? 0.f : 1.f);
    if (SceneObject* button = BindObject(BtnPurchase))
        button->SetActive(true);
    if (SceneObject* complete = BindObject(TransComplete))
        complete->SetActive(false);
    auto* tweens = GetScene().Service<TweenManager>();
    // Order matters: a fade still running would overwrite the alpha. Completing it first leaves
    // its end value, 0 after a completion, and the lines below then restore a visible row that
    // takes taps.
    if (auto* group = Bind<CanvasGroup>(GroupBackground)) {
        if (tweens)
            tweens->Complete(group);
        group->SetAlpha(1.f);
        group->SetBlocksRaycasts(true);
    }
    // The same for the scale, which a completion would leave at 0.7.
    if (tweens)
        tweens->Complete(&GetTransform());
    GetTransform().SetLocalScale(glm::vec3(1.f));
}

void CraftBuildItem::OnPurchaseButtonClick() {
    GuideComponent* guide = GameEntry::Guide;
    // Done before the affordability check, so a tap ends the guide even when the build is refused.
    if (guide && guide->HasGuideForm(GuideFormID::CraftBuildGuideForm)) {
        guide->HideGuide(GuideFormID::CraftBuildGuideForm);
        if (GuideMask* mask = guide->CurrentGuideMask())
            mask->Close();
    }
    if (!m_CanAffordable)
        return;
    if (SceneObject* button = BindObject(BtnPurchase))
        if (Transform* child = button->GetTransform().GetChild(0))
            child->SetLocalScale(glm::vec3(1.f));
    if (m_OnPurchaseClickAction)
        m_OnPurchaseClickAction(*this);
}

// Fades the row in while it grows from nothing. The caller places the row; only alpha and scale
// change here.
void CraftBuildItem::ShowAnimation() {
    auto* tweens = GetScene().Service<TweenManager>();
    auto* group = Bind<CanvasGroup>(GroupBackground);
    if (group)
        group->SetBlocksRaycasts(true);
    if (!tweens) {
        if (group)
            group->SetAlpha(1.f);
        GetTransform().SetLocalScale(glm::vec3(1.f));
        return;
    }
    if (group) {
        group->SetAlpha(0.f);
        // The group is the tween's key, by which RefreshDisplay finds and completes the fade.
        tweens->Fade(
            TweenTarget(group, group->GetObject()), [group] { return group->Alpha(); },
            [group](const float& a) { group->SetAlpha(a); }, 1.f, ShowSeconds);
    }
    GetTransform().SetLocalScale(glm::vec3(0.f));
    tweens->Scale(GetTransform(), 1.f, ShowSeconds);
}

// Marks the task as built, then fades and shrinks the row. The row object stays active afterwards,
// ready for reuse through RefreshDisplay.
void CraftBuildItem::CompleteAnimation() {
    if (auto* hit = Find<UIParticleSystem>(m_WoodHitPath))
        hit->Play();
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::BuildItemComplete);
    if (SceneObject* button = BindObject(BtnPurchase))
        button->SetActive(false);
    auto* group = Bind<CanvasGroup>(GroupBackground);
    // The fading row must not catch taps meant for the row moving up into its place.
    if (group)
        group->SetBlocksRaycasts(false);
    SceneObject* complete = BindObject(TransComplete);
    auto* tweens = GetScene().Service<TweenManager>();
    if (complete) {
        complete->SetActive(true);
        // The mark starts at double size and bounces down to normal; without tweens it is set to
        // normal size at once.
        complete->GetTransform().SetLocalScale(glm::vec3(2.f));
        if (tweens)
            tweens->Scale(complete->GetTransform(), 1.f, kCompleteSeconds).SetEase(Ease::OutBounce);
        else
            complete->GetTransform().SetLocalScale(glm::vec3(1.f));
    }
    if (!tweens)
        return;
    if (group)
        tweens
            ->Fade(
                TweenTarget(group, group->GetObject()), [group] { return group->Alpha(); },
                [group](const float& a) { group->SetAlpha(a); }, 0.f, kFadeSeconds)
            .SetDelay(kFadeDelay);
    tweens->Scale(GetTransform(), 0.7f, kFadeSeconds).SetDelay(kFadeDelay);
}

void CraftBuildItem::ShakeButton() {
    if (auto* hit = Find<UIParticleSystem>(m_WoodHitPath))
        hit->Play();
    SceneObject* button = BindObject(BtnPurchase);
    auto* tweens = GetScene().Service<TweenManager>();
    if (!button || !tweens)
        return;
    // Wood pieces land 0.2 s apart, so the previous punch may still be running. Completing it
    // first makes the new one start from the resting scale instead of a stretched one.
    tweens->Complete(&button->GetTransform());
    tweens->PunchScale(button->GetTransform(), glm::vec3(0.25f), 0.3f, 8, 1.f);
}

// Uses the icon's reference position, whereas BuildButtonReferencePos takes the centre of the
// button's rectangle. Both return the zero vector when unbound.
glm::vec2 CraftBuildItem::PurchaseButtonReferencePos() const {
    SceneObject* o = BindObject(TransWoodIcon);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->ReferencePosition() : glm::vec2(0.f);
}

glm::vec2 CraftBuildItem::BuildButtonReferencePos() const {
    SceneObject* o = BindObject(BtnPurchase);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

// Null when the area isn't bound; the dialog then opens no guide.
RectTransform* CraftBuildItem::BuildButtonGuideArea() const {
    SceneObject* o = BindObject(TransBuildButtonGuideArea);
    return o ? RectTransform::Of(*o) : nullptr;
}

// Stays true after the row has faded out, until RefreshDisplay hides the mark.
bool CraftBuildItem::IsCompleteShown() const {
    SceneObject* o = BindObject(TransComplete);
    return o && o->ActiveSelf();
}

} // namespace tc::game
