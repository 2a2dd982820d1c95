/*
 * Stages the area-complete screen and pays out its diamonds. Opening raises an event block, drops
 * the title in and scales in the middle and the continue button; the block lifts when the button's
 * animation ends. The continue click then moves the saved reward to the player, starts the
 * counting and collect effects on the craft screen, tells the flow to go on and closes. m_Opening
 * and m_Collected keep callbacks and clicks from acting twice or on the wrong opening.
 */
#include "game/ui/AreaCompleteForm.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/DRAreaData.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include "game/economy/CraftObserver.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/ui/CraftForm.h"
#include "game/ui/CraftFormFlow.h"
#include "game/ui/FormEntrance.h"
#include "game/ui/UIExtension.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
// DiamondText returns a reference, so its fallback needs to live as long as the program.
const std::string kEmpty;
constexpr float kMidDelay = 0.3f;
constexpr float kContinueDelay = 0.6f;
} // namespace

CraftFormFlow* AreaCompleteForm::Flow() const {
    return GetScene().Service<CraftFormFlow>();
}

void AreaCompleteForm::Load(const PrefabFields& fields) {
    UGuiForm::Load(fields);
    if (const nlohmann::json* curve = fields.Find("titleCurve"))
        m_AnimationCurve = EaseCurve::FromJson(*curve);
}

void AreaCompleteForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* button = Bind<Button>(BtnContinue))
        button->AddListener([this] { OnContinueButtonClick(); });
    // The resting height is read once, before a drop has moved the title, so that later openings
    // aim at the same place.
    if (SceneObject* title = BindObject(TransTitle))
        m_TitleY = title->GetTransform().LocalPosition().y;
}

void AreaCompleteForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Numbers this opening. The callback below keeps its own copy, so one left over from opening 1
    // finds m_Opening at 2 and doesn't lift the newer opening's block early.
    const int opening = ++m_Opening;
    m_Collected = false;
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::AreaComplete);
    SetShown(TransEventBlock, true);
    if (SceneObject* container = BindObject(TransContainer))
        container->GetTransform().SetLocalScale(glm::vec3(1.f));
    FormEntrance::DropIn(GetScene(), BindObject(TransTitle), m_TitleY, TitleDropHeight, m_AnimationCurve);
    FormEntrance::ScaleIn(GetScene(), BindObject(TransMid), kMidDelay, {});
    FormEntrance::ScaleIn(GetScene(), BindObject(TransContinue), kContinueDelay, [this, opening] {
        if (opening == m_Opening)
            SetShown(TransEventBlock, false);
    });
    if (auto* form = dynamic_cast<CraftForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftForm)))
        form->ShowTopButtons();
    CraftFormFlow* flow = Flow();
    const DRAreaData* area = flow ? flow->CurrentAreaData() : nullptr;
    // The label shows the reward from the area's data row; the amount paid later is the saved one
    // read in OnContinueButtonClick.
    if (auto* text = Bind<Text>(UtmpDiamond))
        text->SetText(area ? NumberUtility::GetDisplayNumber(BigInteger(area->diamond_reward))
                           : std::string());
}

void AreaCompleteForm::OnContinueButtonClick() {
    // A second click, or one made while the entrance is still playing, must not pay.
    if (m_Collected || IsEventBlockShown())
        return;
    CraftFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    // Leaves before m_Collected is set, so a click without player data doesn't use up the payment.
    if (!player)
        return;
    m_Collected = true;
    const BigInteger owed = player->CachedAreaCompleteDiamond();
    auto* form = dynamic_cast<CraftForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftForm));
    // Started before the diamonds are added, because it needs the old balance: with 100 owned and
    // 20 owed it gets 100 as the start and 20 as the delta.
    if (form)
        form->CountDiamondEffect(player->Diamond(), owed, CountSeconds);
    {
        // Paid and cleared in one commit: a kill pays it once, here or at the next start.
        auto batch = player->Batch();
        // Both changes sit inside the batch's scope, which ends before the observer is told.
        player->AddDiamond(owed);
        player->SetCachedAreaCompleteDiamond(BigInteger(0));
    }
    auto* observer = GetScene().Service<CraftObserver>();
    if (observer && owed > BigInteger(0)) {
        // The flow can't be null here, as the player was obtained through it. An area without a
        // data row is reported with id -1.
        const DRAreaData* area = flow->CurrentAreaData();
        observer->OnAreaRewardPaid(area ? area->id : -1, owed, false);
    }
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (GameEntry::CollecEffect && form) {
        const glm::vec3 start = LocalPosOf(Bind<RectTransform>(TransDiamondPipe));
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Diamond, start,
                                                   form->GetDiamondLocalPos(),
                                                   Constant::CollectEffect::NormalCollectCount, {});
    }
    flow->AreaComplete();
    Close();
}

bool AreaCompleteForm::IsEventBlockShown() const {
    // A layout without the block object counts as not blocked, so the continue button still works
    // there.
    SceneObject* o = BindObject(TransEventBlock);
    return o && o->ActiveSelf();
}

// Gives the button's centre, or (0, 0) when the button or its rectangle is missing.
glm::vec2 AreaCompleteForm::ContinueButtonReferencePos() const {
    SceneObject* o = BindObject(BtnContinue);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

const std::string& AreaCompleteForm::DiamondText() const {
    auto* text = Bind<Text>(UtmpDiamond);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
