/*
 * Shows the offline gold and pays it at most once per opening, either as offered or three times
 * over after a video. OnOpen pauses the level, fills the texts and starts the scale-in tweens; the
 * end of the body's tween starts the timer that OnUpdate counts before it reveals the collect
 * button. Both ways of collecting set m_CollectClicked, then go through CloseBody, which resumes
 * the level and shrinks the dialog, and GiveOfflineReward, which starts the effects and pays.
 * m_Opening numbers the openings, so a tween callback left from an earlier one does nothing.
 */
#include "game/ui/OfflineRewardForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/FlurryId.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/ui/CharacterMergeForm.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MapForm.h"
#include "game/ui/MapThemeItem.h"
#include "game/ui/OfflineRewardFlow.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>

namespace tc::game {

namespace {
// AmountText returns a reference, so its fallback has to outlive the call.
const std::string kEmpty;
constexpr float kBodySeconds = 0.4f;
constexpr float kButtonSeconds = 0.3f;
// Equal to kBodySeconds, so the video button starts to grow as the body's tween ends: body 0 to
// 0.4 s, video button 0.4 to 0.7 s, collect button from about 1.4 s.
constexpr float kVideoDelay = 0.4f;
constexpr int kVideoMultiplier = 3;
} // namespace

// Looked up at each use and null when the scene has no such service, so callers check it.
OfflineRewardFlow* OfflineRewardForm::Flow() const {
    return GetScene().Service<OfflineRewardFlow>();
}

void OfflineRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Bind<Button>(BtnGet))
        b->AddListener([this] { OnGetButtonClick(); });
    if (auto* b = Bind<Button>(BtnVideo))
        b->AddListener([this] { OnGetTripleButtonClick(); });
    OnVideoSuccessAction = [this] {
        OnVideoSuccessListener();
    };
}

// Rounds down and drops the smaller units: 3900 s gives 1 hour and 300 / 60 = 5 minutes, "1 h 5
// min"; 7230 s gives "2 h"; 90 s gives "1 min". Seconds show only below one minute.
std::string OfflineRewardForm::AwayText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60;
    if (hours > 0)
        return minutes > 0 ? fmt::format("{} h {} min", hours, minutes) : fmt::format("{} h", hours);
    if (minutes > 0)
        return fmt::format("{} min", minutes);
    return fmt::format("{} s", seconds);
}

// Rewards {100, 0, 50} give two theme lines, since a theme that earned nothing is skipped. The
// index still counts it, so the third reward keeps the third theme's name.
std::string OfflineRewardForm::DetailsText(const std::vector<BigInteger>& themeRewards, bool capped,
                                           std::int64_t paidSeconds) {
    const auto* themes = DataManager::DrThemeDataList();
    std::string text;
    for (std::size_t t = 0; t < themeRewards.size(); ++t) {
        if (!(themeRewards[t] > BigInteger(0)))
            continue;
        const std::string name = themes && t < themes->size()
                                     ? MapThemeItem::DisplayName((*themes)[t].theme_directory)
                                     : fmt::format("THEME {}", t + 1);
        // The break goes before a line and only when text is already there, so the result never
        // ends in an empty line.
        if (!text.empty())
            text += "\n";
        text += fmt::format("{}: +{}", name, NumberUtility::GetDisplayNumber(themeRewards[t]));
    }
    if (capped) {
        if (!text.empty())
            text += "\n";
        text += fmt::format("(paid for at most {})", AwayText(paidSeconds));
    }
    return text;
}

void OfflineRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The callbacks below capture this number and compare it with m_Opening, which tells them
    // whether the form was opened again since.
    const int opening = ++m_Opening;
    OfflineRewardFlow* flow = Flow();
    m_EnableDelayTimer = false;
    m_DelayTimer = 0.f;
    // The pause is counted, so it needs exactly one matching resume; CloseBody makes it.
    if (flow)
        flow->PauseGame();
    m_HardwareButtonEnabled = false;
    m_CollectClicked = false;

    auto* tweens = GetScene().Service<TweenManager>();
    if (SceneObject* body = BindObject(TransBody)) {
        Transform& t = body->GetTransform();
        if (tweens) {
            // A tween still running on this transform, such as the shrink from CloseBody, would
            // fight the new one over the scale.
            tweens->Kill(&t);
            t.SetLocalScale(glm::vec3(0.f));
            tweens->Scale(t, 1.f, kBodySeconds).SetEase(Ease::OutBack).OnComplete([this, opening] {
                if (opening == m_Opening && !m_CollectClicked)
                    m_EnableDelayTimer = true;
            });
        } else {
            // Without tweens there is no completion callback, so the timer that brings the collect
            // button starts here.
            t.SetLocalScale(glm::vec3(1.f));
            m_EnableDelayTimer = true;
        }
    }
    SetShown(TransGet, false);
    ScaleIn(TransVideo, kVideoDelay);

    const BigInteger reward = flow ? flow->OfflineReward() : BigInteger(0);
    if (auto* text = Bind<Text>(UtmpAmount))
        text->SetText(NumberUtility::GetDisplayNumber(reward));
    if (auto* text = Bind<Text>(UtmpAway))
        text->SetText(flow ? "You were away for " + AwayText(flow->AwaySeconds()) : std::string());
    if (auto* text = Bind<Text>(UtmpDetails))
        text->SetText(flow ? DetailsText(flow->ThemeRewards(), flow->Capped(), flow->PaidSeconds())
                           : std::string());
}

// Grows the bound object from nothing to full size after the delay. Without a tween manager it is
// put at full size at once, so the button stays usable.
void OfflineRewardForm::ScaleIn(int bindIndex, float delay) {
    SceneObject* o = BindObject(bindIndex);
    if (!o)
        return;
    Transform& t = o->GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens) {
        t.SetLocalScale(glm::vec3(1.f));
        return;
    }
    tweens->Kill(&t);
    t.SetLocalScale(glm::vec3(0.f));
    tweens->Scale(t, 1.f, kButtonSeconds).SetEase(Ease::OutBack).SetDelay(delay);
}

void OfflineRewardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (m_HardwareButtonEnabled && input && input->BackPressed()) {
        input->ResetInputAxes();
        OnGetButtonClick();
    }
    // The wait counts from the end of the body's tween. The back key is enabled together with the
    // button, so it can't collect before the button is there.
    if (m_EnableDelayTimer) {
        m_DelayTimer += elapseSeconds;
        if (m_DelayTimer > GetButtonDelaySeconds) {
            SetShown(TransGet, true);
            m_HardwareButtonEnabled = true;
            m_EnableDelayTimer = false;
            ScaleIn(TransGet, 0.f);
        }
    }
}

void OfflineRewardForm::OnGetButtonClick() {
    if (m_CollectClicked)
        return;
    // Set before anything else happens, so a second click, a back press or a late video report
    // can't pay again.
    m_CollectClicked = true;
    m_HardwareButtonEnabled = false;
    PlayUISound(UISoundId::ButtonClickSoundId);
    CloseBody();
    GiveOfflineReward(false);
}

void OfflineRewardForm::OnGetTripleButtonClick() {
    if (m_CollectClicked)
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    // m_CollectClicked stays false here: until the video reports success, the plain collect button
    // still works, and whichever comes first decides the payment.
    if (Platform::IsVideoAdsReady()) {
        Platform::ShowVideoAds(OnVideoSuccessAction, FlurryId::VideoOfflineReward);
        return;
    }
    if (GameEntry::Hint)
        GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
}

void OfflineRewardForm::OnVideoSuccessListener() {
    // A video reported after a choice (or once the form closed) pays nothing more.
    if (m_CollectClicked || !Visible())
        return;
    m_CollectClicked = true;
    m_HardwareButtonEnabled = false;
    CloseBody();
    GiveOfflineReward(true);
}

void OfflineRewardForm::CloseBody() {
    // Otherwise the collect button could still pop up while the dialog shrinks.
    m_EnableDelayTimer = false;
    // The level runs again as soon as the choice is made, not after the shrink.
    if (OfflineRewardFlow* flow = Flow())
        flow->ResumeGame();
    SceneObject* body = BindObject(TransBody);
    auto* tweens = GetScene().Service<TweenManager>();
    if (!body || !tweens) {
        Close();
        return;
    }
    Transform& t = body->GetTransform();
    tweens->Kill(&t);
    const int opening = m_Opening;
    tweens->Scale(t, 0.f, kBodySeconds).SetEase(Ease::InBack).OnComplete([this, opening] {
        if (opening == m_Opening && Visible())
            Close();
    });
}

// Reads the offer again from the flow and multiplies it. With 2000 gold and an offer of 500, a
// video makes the amount 1500, and the counter is handed 2000 and 1500.
void OfflineRewardForm::GiveOfflineReward(bool isVideo) {
    OfflineRewardFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (!flow || !player)
        return;
    const BigInteger amount = flow->OfflineReward() * BigInteger(isVideo ? kVideoMultiplier : 1);
    const int pieces =
        isVideo ? Constant::CollectEffect::VideoCollectCount : Constant::CollectEffect::NormalCollectCount;
    // A tenth of a second per coin: 10 pieces would count for 1 second.
    const float countSeconds = static_cast<float>(pieces) * 0.1f;

    // The gold counts up where the player looks: the merge board, else the map, else the HUD.
    glm::vec3 target(0.f);
    // A form that isn't open fails its cast and the next one is tried. If none is found, the
    // target stays at zero and no counter runs.
    if (auto* merge = dynamic_cast<CharacterMergeForm*>(
            UIExtension::GetUIForm(GameEntry::UI, UIFormId::CharacterMergeForm))) {
        merge->CountGoldEffect(player->Gold(), amount, countSeconds);
        target = merge->GetGoldLocalPos();
    } else if (auto* map = dynamic_cast<MapForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::MapForm))) {
        map->CountGoldEffect(player->Gold(), amount, countSeconds);
        target = map->GetGoldLocalPos();
    } else if (MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI)) {
        menu->CountGoldEffect(player->Gold(), amount, countSeconds);
        target = menu->GetGoldLocalPos();
    }
    if (GameEntry::CollecEffect) {
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Coin, LocalPosOf(TransCoinOrigin),
                                                   target, pieces, {});
    }
    // Paid last, because the counters above need the gold as it was before the payment. It is paid
    // even when there was no form or effect to show it.
    flow->PayOfflineReward(amount);
}

glm::vec2 OfflineRewardForm::GetButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnGet));
}

glm::vec2 OfflineRewardForm::VideoButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnVideo));
}

// True from the moment the button is activated, even while it is still growing from zero size.
bool OfflineRewardForm::IsGetButtonShown() const {
    SceneObject* o = BindObject(TransGet);
    return o && o->ActiveSelf();
}

const std::string& OfflineRewardForm::AmountText() const {
    auto* text = Bind<Text>(UtmpAmount);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
