/*
 * Runs one opening of the reward screen, from a staged entrance to a single payout. OnOpen blocks
 * input and starts the entrance; the video button's completion callback lifts the block and starts
 * the timer that OnUpdate uses to reveal the collect button. The collect button, the back key and
 * a finished video all end in Collect, and m_Collected lets just one of them through. m_Opening
 * changes at each open and close, which makes callbacks from an earlier opening recognisable.
 */
#include "game/ui/GameFinishForm.h"

#include "engine/input/Input.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/data/Constant.h"
#include "game/data/DRLevelData.h"
#include "game/data/FlurryId.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/ThemeProgressItem.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tc::game {

namespace {
// RewardText returns a reference, so its fallback must be an object that outlives the call.
const std::string kEmpty;
} // namespace

void GameFinishForm::Load(const PrefabFields& fields) {
    VideoOfferForm::Load(fields);
    m_ConfettiPath = fields.Value("confetti", m_ConfettiPath);
}

// Looked up at each use rather than cached, because the flow can unregister itself while this form
// exists. Callers must handle null.
HudLevelFlow* GameFinishForm::Flow() const {
    return GetScene().Service<HudLevelFlow>();
}

void GameFinishForm::OnInit(const std::any& userData) {
    VideoOfferForm::OnInit(userData);
    InitOffer(BtnVideo, TransTitle);
    if (auto* b = Bind<Button>(BtnGet))
        b->AddListener([this] { OnGetButtonClick(); });
    // Without a path or a matching object the pointer stays null and OnOpen skips the confetti.
    if (!m_ConfettiPath.empty())
        if (Transform* t = GetObject().GetTransform().Find(m_ConfettiPath))
            m_ConfettiEffect = t->Object().GetComponent<UIParticleSystem>();
    HudLevelFlow* flow = Flow();
    // Hidden once at init; no later step in this form shows these two layers again, so the choice
    // holds for each opening.
    if (flow && flow->IsLowEndDevice()) {
        SetShown(TransUiparticleBackgound, false);
        SetShown(TransUiparticleForeground, false);
    }
}

void GameFinishForm::OnOpen(const std::any& userData) {
    VideoOfferForm::OnOpen(userData);
    // Must change before the entrance callback below captures it.
    ++m_Opening;
    m_Collected = false;
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;

    if (m_ConfettiEffect)
        m_ConfettiEffect->Play();
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::GameFinish);
    if (player)
        player->SetHasCachedGameFinishReward(true);

    const DRLevelData* level = flow ? flow->CurrentConfigLevelData() : nullptr;
    // A missing flow or level row shows a reward of 0.
    if (auto* text = Bind<Text>(UtmpDiamond))
        text->SetText(NumberUtility::GetDisplayNumber(BigInteger(level ? level->diamond_reward : 0)));

    SetShown(TransEventBlock, true);
    m_HardwareButtonEnabled = false;
    // The previous close scaled this container out, so a reopened form has to restore full size
    // first.
    if (SceneObject* container = BindObject(TransContainer))
        container->GetTransform().SetLocalScale(glm::vec3(1.f));
    // The collect button starts hidden and its timer stopped; only the entrance callback starts
    // the timer, so the pause is counted from the end of the entrance.
    SetShown(TransGet, false);
    m_EnableGetButtonDelay = false;
    m_GetButtonDelayTimer = 0.f;

    DropTitle(TransTitle);
    ScaleIn(TransMid, 0.3f, nullptr);
    // Captured by value to tell openings apart. The first open makes the counter 1 and its close
    // makes it 2, so a callback still holding 1 returns without touching the form.
    const int opening = m_Opening;
    ScaleIn(TransVideo, 0.6f, [this, opening] {
        if (opening != m_Opening || m_Collected)
            return;
        SetShown(TransEventBlock, false);
        m_EnableGetButtonDelay = true;
        m_GetButtonDelayTimer = 0.f;
        if (HudLevelFlow* f = Flow())
            f->ShowIncreaseProgressEffect();
    });
}

void GameFinishForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    VideoOfferForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    // The back key acts as a tap on the collect button, and is enabled in the same step that shows
    // that button.
    if (m_HardwareButtonEnabled && input && input->BackPressed()) {
        input->ResetInputAxes();
        OnGetButtonClick();
    }
    if (m_EnableGetButtonDelay) {
        m_GetButtonDelayTimer += elapseSeconds;
        // The comparison is strict: with frames of 0.5 s the fourth reaches exactly 2.0 and does
        // nothing, and the fifth, at 2.5, shows the button. The flag is then cleared so this runs
        // once per opening.
        if (m_GetButtonDelayTimer > GetButtonDelaySeconds) {
            m_HardwareButtonEnabled = true;
            SetShown(TransGet, true);
            ScaleIn(TransGet, 0.f, nullptr);
            m_EnableGetButtonDelay = false;
        }
    }
}

void GameFinishForm::OnGetButtonClick() {
    if (m_Collected)
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    Collect(1, 1.f, Constant::CollectEffect::NormalCollectCount, true);
}

// A tap only offers the video. Nothing is paid until OnVideoSuccessListener runs, so the collect
// button can still win in between.
void GameFinishForm::OnVideoButtonClick() {
    if (m_Collected)
        return;
    OfferVideo(FlurryId::VideoLevelReward);
}

void GameFinishForm::OnVideoSuccessListener() {
    // A video reported after the reward was collected (or the form closed) pays nothing.
    if (m_Collected || !Visible())
        return;
    // Three times the reward, counted up over 3 s with 30 pieces, and no interstitial after a
    // video.
    Collect(3, 3.f, 30, false);
}

// Pays the reward and starts closing the form. Callers check m_Collected first; this method does
// not check it again.
void GameFinishForm::Collect(int multiplier, float countSeconds, int pieces, bool withInterstitial) {
    // Set before any other call, so a callback triggered by the steps below cannot start a second
    // payout.
    m_Collected = true;
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    // Level advance, cleared flag, diamonds and wood in one commit.
    std::optional<PreferenceBatch> batch;
    // The batch is a local that lives until the method returns, so the wood step at the end still
    // falls inside it. Player changes moved out of this method would no longer share the commit.
    if (player)
        batch.emplace(player->Batch());
    if (flow)
        flow->RefreshLevelProgress();
    if (player)
        player->SetHasCachedGameFinishReward(false);

    const DRLevelData* level = flow ? flow->CurrentConfigLevelData() : nullptr;
    // The cast makes the product 64-bit: a row of 1,000,000,000 times 3 gives 3,000,000,000, which
    // a 32-bit int could not hold.
    const BigInteger reward(level ? level->diamond_reward * static_cast<std::int64_t>(multiplier) : 0);
    MainMenuForm* menu = MainMenu();
    // Must run before AddDiamond, because it takes the old balance as its start. With 200 diamonds
    // and a reward of 150, it receives 200 and 150.
    if (menu && player)
        menu->CountDiamondEffect(player->Diamond(), reward, countSeconds);
    if (player)
        player->AddDiamond(reward);

    // Stops the back key and the pending reveal, so the collect button does not pop in while the
    // form shrinks.
    m_HardwareButtonEnabled = false;
    m_EnableGetButtonDelay = false;
    // The condition passed along holds only for this opening while it is visible, so a form closed
    // and reopened meanwhile does not match it.
    if (SceneObject* container = BindObject(TransContainer))
        ScaleOutAndClose(container, ScaleOutSeconds,
                         [this, opening = m_Opening] { return opening == m_Opening && Visible(); });

    if (flow)
        flow->StartGameFinishRewardRoutine();

    // The interstitial check waits until the diamonds arrive; without the effect component it runs
    // directly in the else branch. Without a menu the pieces fly to the local origin.
    if (GameEntry::CollecEffect) {
        const glm::vec3 start = LocalPosOf(TransDiamondPipe);
        glm::vec3 end = menu ? menu->GetDiamondLocalPos() : glm::vec3(0.f);
        std::function<void()> onArrived;
        if (withInterstitial)
            onArrived = [this] {
                if (HudLevelFlow* f = Flow())
                    f->CheckToShowInterstitial();
            };
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Diamond, start, end, pieces,
                                                   std::move(onArrived));
    } else if (withInterstitial && flow) {
        flow->CheckToShowInterstitial();
    }

    if (flow)
        flow->AddPendingWoodReward();
}

// Lifts the main menu's progress bar one step above this form, so the progress animation is
// visible over it. Runs again at each depth change to keep that distance.
void GameFinishForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    VideoOfferForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    MainMenuForm* menu = MainMenu();
    ThemeProgressItem* bar = menu ? menu->ThemeProgressUI() : nullptr;
    if (!bar)
        return;
    Canvas* canvas = bar->GetObject().GetComponent<Canvas>();
    // Added on first need and kept; OnClose only resets its sorting order.
    if (!canvas)
        canvas = bar->GetObject().AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Depth() + 1);
}

void GameFinishForm::OnClose(bool isShutdown, const std::any& userData) {
    // Invalidates the entrance callback if the form closes before it has run.
    ++m_Opening;
    // On shutdown the menu is left alone; otherwise the bar goes back to the menu's own depth.
    if (!isShutdown) {
        MainMenuForm* menu = MainMenu();
        if (ThemeProgressItem* bar = menu ? menu->ThemeProgressUI() : nullptr) {
            if (Canvas* canvas = bar->GetObject().GetComponent<Canvas>())
                canvas->SetSortingOrder(menu->Depth());
            bar->ResetAnimation();
        }
    }
    VideoOfferForm::OnClose(isShutdown, userData);
}

glm::vec2 GameFinishForm::GetButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnGet));
}

glm::vec2 GameFinishForm::VideoButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnVideo));
}

bool GameFinishForm::IsGetButtonShown() const {
    SceneObject* o = BindObject(TransGet);
    return o && o->ActiveSelf();
}

bool GameFinishForm::IsEventBlockShown() const {
    SceneObject* o = BindObject(TransEventBlock);
    return o && o->ActiveSelf();
}

const std::string& GameFinishForm::RewardText() const {
    auto* text = Bind<Text>(UtmpDiamond);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
