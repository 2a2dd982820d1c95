/*
 * Drives one boost button: finds its parts by path, switches between its video and boost faces,
 * slides it, and writes its timers and texts. Resolve does the lookup once, and the public calls
 * that change the button run it first, so they work before or after Awake, as long as Load has set
 * the paths. Parts that were not found stay null and are skipped. The slides share the object's
 * Transform as tween target, which lets a new slide cancel a running one and lets IsSettled detect
 * either.
 */
#include "game/ui/TimedBoostButton.h"

#include "engine/scene/PrefabFields.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonOrderController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {
// Returned by ContentText and SecondsText when there is no label. They return references, so the
// string has to outlive the call.
const std::string kEmpty;

void Play(ClipPlayer* player, bool playing) {
    if (!player)
        return;
    if (playing) {
        // A running clip is left alone, so setting the same state again does not restart it.
        if (!player->IsPlaying())
            player->Play();
        return;
    }
    // Back to the first frame, so a button that takes no click rests in its plain pose.
    if (const AnimationClip* clip = player->DefaultClip())
        player->Sample(clip->Name(), 0.f);
    player->Stop();
}
} // namespace

void TimedBoostButton::Load(const PrefabFields& fields) {
    Component::Load(fields);
    m_BoostID = static_cast<BoostId>(fields.Value("boostId", static_cast<int>(m_BoostID)));
    m_ButtonPath = fields.Value("button", m_ButtonPath);
    m_BoostFacePath = fields.Value("boostFace", m_BoostFacePath);
    m_BarFillPath = fields.Value("barFill", m_BarFillPath);
    m_ClockFillPath = fields.Value("clockFill", m_ClockFillPath);
    m_ClockHandPath = fields.Value("clockHand", m_ClockHandPath);
    m_SecondsPath = fields.Value("seconds", m_SecondsPath);
    m_VideoFacePath = fields.Value("videoFace", m_VideoFacePath);
    m_VideoFillPath = fields.Value("videoFill", m_VideoFillPath);
    m_LightPath = fields.Value("light", m_LightPath);
    m_ContentPath = fields.Value("content", m_ContentPath);
}

void TimedBoostButton::Awake() {
    Resolve();
}

// Here an empty path means the button object itself, so Resolve tests the path of an optional part
// before calling; otherwise that part would be taken from this object.
SceneObject* TimedBoostButton::Child(const std::string& path) const {
    if (path.empty())
        return &GetObject();
    Transform* found = GetObject().GetTransform().Find(path);
    if (!found)
        Log::Error("TimedBoostButton '{}' has no child '{}'.", GetObject().Name(), path);
    return found ? &found->Object() : nullptr;
}

// The form calls in before the hidden button has woken, so every entry point resolves first.
void TimedBoostButton::Resolve() {
    if (m_Resolved)
        return;
    // Set before the lookups, so they run once even if a child is missing: the error is not logged
    // again on later calls and the part stays null.
    m_Resolved = true;
    if (SceneObject* o = Child(m_ButtonPath))
        m_Button = o->GetComponent<Button>();
    if (!m_Button)
        Log::Error("TimedBoostButton '{}' has no Button.", GetObject().Name());
    // The button's state decides when its clips play, also when it is shown again.
    m_Animation = GetObject().GetComponent<ClipPlayer>();
    if (m_Animation)
        m_Animation->SetPlayAutomatically(false);
    m_BoostFace = Child(m_BoostFacePath);
    auto image = [this](const std::string& path) -> Image* {
        SceneObject* o = path.empty() ? nullptr : Child(path);
        return o ? o->GetComponent<Image>() : nullptr;
    };
    m_BarFill = image(m_BarFillPath);
    m_ClockFill = image(m_ClockFillPath);
    if (SceneObject* o = m_ClockHandPath.empty() ? nullptr : Child(m_ClockHandPath))
        m_ClockHand = &o->GetTransform();
    if (SceneObject* o = m_SecondsPath.empty() ? nullptr : Child(m_SecondsPath))
        m_Seconds = o->GetComponent<Text>();
    m_VideoFace = Child(m_VideoFacePath);
    m_VideoFill = image(m_VideoFillPath);
    if (SceneObject* o = m_LightPath.empty() ? nullptr : Child(m_LightPath))
        m_LightAnimation = o->GetComponent<ClipPlayer>();
    if (m_LightAnimation)
        m_LightAnimation->SetPlayAutomatically(false);
    if (SceneObject* o = m_ContentPath.empty() ? nullptr : Child(m_ContentPath))
        m_Content = o->GetComponent<Text>();
    if (Transform* parent = GetObject().GetTransform().Parent())
        m_ButtonOrderController = parent->Object().GetComponent<ButtonOrderController>();
}

void TimedBoostButton::Init(ClickAction onButtonClickAction) {
    Resolve();
    m_OnButtonClickAction = std::move(onButtonClickAction);
    if (!m_Button)
        return;
    // Calling Init again replaces the listener, so one click runs the action once. An id of 0
    // stands for no listener yet.
    if (m_ListenerId)
        m_Button->RemoveListener(m_ListenerId);
    m_ListenerId = m_Button->AddListener([this] {
        if (m_OnButtonClickAction)
            m_OnButtonClickAction(m_BoostID);
    });
}

void TimedBoostButton::SetClickState(bool isClickable) {
    Resolve();
    if (m_Button)
        m_Button->SetInteractable(isClickable);
    Play(m_Animation, isClickable);
}

bool TimedBoostButton::IsClickable() const {
    return m_Button && m_Button->Interactable();
}

void TimedBoostButton::SetButtonState(bool isVideoState) {
    Resolve();
    if (m_VideoFace)
        m_VideoFace->SetActive(isVideoState);
    if (m_BoostFace)
        m_BoostFace->SetActive(!isVideoState);
    Play(m_LightAnimation, isVideoState);
}

bool TimedBoostButton::IsVideoState() const {
    return m_VideoFace && m_VideoFace->ActiveSelf();
}

bool TimedBoostButton::IsSettled() const {
    auto* tweens = GetScene().Service<TweenManager>();
    return !tweens || !tweens->IsTweening(&GetObject().GetTransform());
}

// Reads the place on the first call and keeps it. It must be called before anything moves the
// button, or a displaced x would become home for good.
float TimedBoostButton::HomeX() {
    if (!m_HasHomeX) {
        m_HasHomeX = true;
        m_HomeX = GetObject().GetTransform().LocalPosition().x;
    }
    return m_HomeX;
}

// Slides out, swaps the faces at the far point and slides back. With home at 40, x reaches -120
// after 0.3 s, the button turns clickable with the video face there, and it is back at 40 after
// 0.6 s.
void TimedBoostButton::TransitionToVideoState() {
    Resolve();
    auto* tweens = GetScene().Service<TweenManager>();
    Transform& t = GetObject().GetTransform();
    const float home = HomeX();
    if (!tweens) {
        SetClickState(true);
        SetButtonState(true);
        return;
    }
    // Has to come before both new tweens: between them it would cancel the slide out too.
    tweens->Kill(&t);
    tweens->MoveLocalX(t, home - kSlideDistance, kSlideSeconds).SetEase(Ease::InBack).OnComplete([this] {
        SetClickState(true);
        SetButtonState(true);
    });
    tweens->MoveLocalX(t, home, kSlideSeconds).SetDelay(kSlideSeconds);
}

void TimedBoostButton::SlideInFromLeft(float distance) {
    Resolve();
    Transform& t = GetObject().GetTransform();
    const float home = HomeX();
    // Activated first; then both states are set to what they already are, which starts or rests
    // the clips to match now that the button is shown.
    GetObject().SetActive(true);
    SetClickState(IsClickable());
    SetButtonState(IsVideoState());
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens)
        return;
    tweens->Kill(&t);
    glm::vec3 p = t.LocalPosition();
    // With home 40 and distance 200 the button starts at -160; OutBack runs slightly past 40
    // before settling.
    t.SetLocalPosition({home - distance, p.y, p.z});
    tweens->MoveLocalX(t, home, kSlideSeconds).SetEase(Ease::OutBack);
}

// Only acts for a button in a column; elsewhere the call changes no state.
void TimedBoostButton::ShowButton() {
    Resolve();
    if (!m_ButtonOrderController)
        return;
    m_ButtonOrderController->ShowButton(*this);
    SetClickState(true);
    SetButtonState(true);
}

void TimedBoostButton::HideButton() {
    Resolve();
    if (!m_ButtonOrderController)
        return;
    m_ButtonOrderController->HideButton(*this);
    SetClickState(false);
}

bool TimedBoostButton::IsVisible() const {
    if (m_ButtonOrderController)
        return m_ButtonOrderController->IsShown(*this);
    return GetObject().ActiveInHierarchy();
}

void TimedBoostButton::SetContent(std::string_view text) {
    Resolve();
    if (m_Content)
        m_Content->SetText(std::string(text));
}

void TimedBoostButton::RefreshBoostTimer(float percent) {
    Resolve();
    // A share of 0.25 fills a quarter and turns the hand to -90 degrees.
    percent = std::clamp(percent, 0.f, 1.f);
    if (m_BarFill)
        m_BarFill->SetFillAmount(percent);
    if (m_ClockFill)
        m_ClockFill->SetFillAmount(percent);
    // The hand sits on the edge of the clockwise fill.
    if (m_ClockHand)
        m_ClockHand->SetLocalEulerAngles({0.f, 0.f, -percent * 360.f});
}

void TimedBoostButton::RefreshBoostSeconds(float remainSeconds) {
    Resolve();
    if (!m_Seconds)
        return;
    // Rounding up keeps the display above 0:00 until the time is really over: 61.2 gives 62 and
    // "1:02", 0.3 gives "0:01". Negative time shows "0:00".
    const int seconds = std::max(0, static_cast<int>(std::ceil(remainSeconds)));
    m_Seconds->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

void TimedBoostButton::RefreshDisplayTimer(float percent) {
    Resolve();
    if (m_VideoFill)
        m_VideoFill->SetFillAmount(std::clamp(percent, 0.f, 1.f));
}

// Gives 0 when there is no bar image, the same as for an empty bar.
float TimedBoostButton::BoostFill() const {
    return m_BarFill ? m_BarFill->FillAmount() : 0.f;
}

float TimedBoostButton::DisplayFill() const {
    return m_VideoFill ? m_VideoFill->FillAmount() : 0.f;
}

const std::string& TimedBoostButton::ContentText() const {
    return m_Content ? m_Content->GetText() : kEmpty;
}

const std::string& TimedBoostButton::SecondsText() const {
    return m_Seconds ? m_Seconds->GetText() : kEmpty;
}

} // namespace tc::game
