/*
 * Runs the dialog that offers a felled tree's bonus for a video. OnOpen resets the state and
 * starts the entrance, OnUpdate pauses the game and later reveals the refusal button, and either a
 * refusal or a watched video settles the dialog, resumes the game and closes it. Two members hold
 * this together: m_Opening numbers the openings so that callbacks from an earlier one can be told
 * apart, and m_IsNoThankButtonClicked marks the dialog as settled.
 */
#include "game/ui/VideoTreeForm.h"

#include "engine/input/Input.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/VideoTreeFlow.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
const std::string kEmpty;
constexpr float kGoldCountSeconds = 1.f;
} // namespace

void VideoTreeForm::Load(const PrefabFields& fields) {
    VideoOfferForm::Load(fields);
    m_NoThanksDelay = fields.Value("noThanksDelay", m_NoThanksDelay);
}

VideoTreeFlow* VideoTreeForm::Flow() const {
    return GetScene().Service<VideoTreeFlow>();
}

void VideoTreeForm::OnInit(const std::any& userData) {
    VideoOfferForm::OnInit(userData);
    InitOffer(BtnVideo, TransTitle);
    if (auto* b = Bind<Button>(BtnNoThanks))
        b->AddListener([this] { OnNoThanksButtonClick(); });
}

void VideoTreeForm::OnOpen(const std::any& userData) {
    VideoOfferForm::OnOpen(userData);
    ++m_Opening;
    // The pause waits for the first OnUpdate instead of happening here.
    m_PausePending = true;
    SetShown(TransEventBlock, true);
    m_HardwareButtonEnabled = false;
    m_IsNoThankButtonClicked = false;
    // A refusal shrinks the container to nothing, and the same instance may be opened again, so
    // its full size is restored first.
    if (SceneObject* container = BindObject(TransContainer))
        container->GetTransform().SetLocalScale(glm::vec3(1.f));
    VideoTreeFlow* flow = Flow();
    if (auto* text = Bind<Text>(UtmpCoin))
        text->SetText(NumberUtility::GetDisplayNumber(flow ? flow->CurrentVideoTreeReward() : BigInteger(0)));
    SetShown(BtnNoThanks, false);
    m_EnableNoThanksButtonDelay = false;
    m_NoThanksButtonTimer = 0.f;

    DropTitle(TransTitle);
    ScaleIn(TransMid, 0.3f, nullptr);
    // The number is copied into the callback because the entrance may outlast this opening. Opened
    // as 3, closed to 4 and opened again as 5, the form ignores the callback that still holds 3,
    // and the new entrance keeps its input block.
    const int opening = m_Opening;
    ScaleIn(TransVideo, 0.6f, [this, opening] {
        if (opening != m_Opening)
            return;
        SetShown(TransEventBlock, false);
        m_EnableNoThanksButtonDelay = true;
        m_NoThanksButtonTimer = 0.f;
    });
}

void VideoTreeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    VideoOfferForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_PausePending) {
        m_PausePending = false;
        // A dialog already refused is on its way out and has had its Resume, so pausing now would
        // stop the game again behind it.
        if (VideoTreeFlow* flow = Flow(); flow && !m_IsNoThankButtonClicked) {
            flow->PauseGame();
            m_Paused = true;
        }
    }
    // Runs from the end of the video button's entrance, not from the opening, so the refusal
    // appears m_NoThanksDelay seconds after the offer can be pressed.
    if (m_EnableNoThanksButtonDelay) {
        m_NoThanksButtonTimer += elapseSeconds;
        if (m_NoThanksButtonTimer > m_NoThanksDelay) {
            m_EnableNoThanksButtonDelay = false;
            m_HardwareButtonEnabled = true;
            SetShown(BtnNoThanks, true);
            if (auto* text = Bind<Text>(UtmpNoThanks)) {
                glm::vec4 color = text->Color();
                // Starts the label transparent and fades it to full; without a tween manager it is
                // set to full at once, so it cannot stay invisible.
                text->SetColor({color.r, color.g, color.b, 0.f});
                if (auto* tweens = GetScene().Service<TweenManager>())
                    tweens->Fade(
                        TweenTarget::Of(*text), [text] { return text->Color().a; },
                        [text](const float& a) {
                            glm::vec4 c = text->Color();
                            text->SetColor({c.r, c.g, c.b, a});
                        },
                        1.f, NoThanksFadeSeconds);
                else
                    text->SetColor({color.r, color.g, color.b, 1.f});
            }
        }
    }
    auto* input = GetScene().Service<Input>();
    // The back button stands for the refusal button and works no earlier than that button is
    // shown. The input is reset before acting, so that this press is not taken twice.
    if (m_HardwareButtonEnabled && IsNoThanksButtonShown() && input && input->BackPressed()) {
        input->ResetInputAxes();
        OnNoThanksButtonClick();
    }
}

// Undoes this form's own pause and no other. m_Paused makes a second call harmless, which matters
// because both the buttons' handlers and OnClose call it.
void VideoTreeForm::Resume() {
    if (!m_Paused)
        return;
    m_Paused = false;
    if (VideoTreeFlow* flow = Flow())
        flow->ResumeGame();
}

void VideoTreeForm::OnNoThanksButtonClick() {
    if (m_IsNoThankButtonClicked)
        return;
    m_IsNoThankButtonClicked = true;
    m_HardwareButtonEnabled = false;
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (SceneObject* container = BindObject(TransContainer))
        ScaleOutAndClose(container, ScaleOutSeconds,
                         [this, opening = m_Opening] { return opening == m_Opening && Visible(); });
    // The game runs on while the panel is still shrinking.
    Resume();
}

void VideoTreeForm::OnVideoButtonClick() {
    if (m_IsNoThankButtonClicked)
        return;
    OfferVideo(VideoFlurryId);
}

void VideoTreeForm::OnVideoSuccessListener() {
    // Declined, already paid, or reported after the dialog closed: nothing more to pay.
    if (m_IsNoThankButtonClicked || !Visible())
        return;
    // Set on payment as well as on refusal: it keeps a second report from paying again and both
    // buttons from acting.
    m_IsNoThankButtonClicked = true;
    m_HardwareButtonEnabled = false;
    m_EnableNoThanksButtonDelay = false;
    VideoTreeFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    // Read once, so that the amount counted up on the menu is the amount paid.
    const BigInteger reward = flow ? flow->CurrentVideoTreeReward() : BigInteger(0);
    MainMenuForm* menu = MainMenu();
    // Has to come before AddGold, as the count starts from the gold held until now: with 500 held
    // and a reward of 200 it is given 500 and 200. After AddGold it would be given 700. Without a
    // menu the gold is still paid, just not animated.
    if (menu && player)
        menu->CountGoldEffect(player->Gold(), reward, kGoldCountSeconds);
    if (player)
        player->AddGold(reward);
    if (GameEntry::CollecEffect) {
        const glm::vec3 start = LocalPosOf(TransGoldCoinPipe);
        const glm::vec3 end = menu ? menu->GetGoldLocalPos() : glm::vec3(0.f);
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Coin, start, end, CollectCoinCount,
                                                   nullptr);
    }
    Resume();
    Close();
}

void VideoTreeForm::OnClose(bool isShutdown, const std::any& userData) {
    // Makes callbacks of the closed opening stale at once, even if the form is never opened again.
    ++m_Opening;
    m_PausePending = false;
    // However the dialog goes, the crowd it paused runs again.
    if (!isShutdown)
        Resume();
    VideoOfferForm::OnClose(isShutdown, userData);
}

glm::vec2 VideoTreeForm::NoThanksButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnNoThanks));
}

glm::vec2 VideoTreeForm::VideoButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnVideo));
}

bool VideoTreeForm::IsNoThanksButtonShown() const {
    SceneObject* o = BindObject(BtnNoThanks);
    return o && o->ActiveInHierarchy();
}

bool VideoTreeForm::IsVideoButtonShown() const {
    // Shown once its entrance has ended and lifted the input block.
    SceneObject* o = BindObject(TransVideo);
    SceneObject* block = BindObject(TransEventBlock);
    // A layout without the block counts as lifted.
    return o && o->ActiveInHierarchy() && !(block && block->ActiveSelf());
}

const std::string& VideoTreeForm::RewardText() const {
    auto* text = Bind<Text>(UtmpCoin);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
