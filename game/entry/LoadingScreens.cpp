/*
 * Drives two progress bars that act as one across a scene change. The launcher's bar starts
 * loading "Main", holds back its activation and fills to a random percentage, which it also stores
 * in the preferences. The cover in the main scene reads that number, goes on from there to 100 and
 * fades out. Both bars follow elapsed time, not the real state of the loading.
 */
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBindList.h"
#include "game/entry/FakeLoading.h"
#include "game/entry/Loading.h"
#include "game/platform/Platform.h"
#include "game/save/SaveKey.h"

#include "engine/scene/PrefabFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

namespace {
constexpr int kSplashFrame = 11;
} // namespace

void Loading::Load(const PrefabFields& fields) {
    m_LoadingDuration = fields.Value("loadingDuration", 1.f);
}

void Loading::Start() {
    if (auto* binds = GetObject().GetComponent<UIBindList>())
        m_slider_progressBar = binds->Get<Slider>(0);
    auto& context = *GetScene().Service<EngineContext>();
    m_asyncOperation = context.scenes.LoadSceneAsync("Main");
    // Held back until Update has run the bar's full time; otherwise the main scene could take over
    // while the bar is still filling.
    m_asyncOperation->allowSceneActivation = false;
    m_RandomTarget = context.random.Range(80, 91);
    // Stored before the main scene may activate, because FakeLoading::Show reads it there as its
    // starting point.
    context.Prefs().SetInt(Constant::SaveKey::LoadingPercent, m_RandomTarget);
    m_FakeLoadingFrameCount = 0;
}

void Loading::Update() {
    auto& clock = GetScene().GetClock();
    if (!m_HideFakeLoading) {
        if (++m_FakeLoadingFrameCount >= kSplashFrame) {
            m_HideFakeLoading = true;
            Log::Info("Loading: splash hidden on launcher frame {}", m_FakeLoadingFrameCount);
            Platform::HideFakeLoading();
            // The fill is timed from here, so the frames spent waiting for the splash don't count
            // towards it.
            m_TimeOfLoadingStart = clock.Time();
        }
        return;
    }
    // With a target of 84 and a duration of 1 s, half a second gives t = 0.5 and 42 %. Once t
    // passes 1 the bar keeps its last value and the scene is let go.
    float t = (clock.Time() - m_TimeOfLoadingStart) / m_LoadingDuration;
    if (t <= 1.f)
        SetLoadingPercentage(static_cast<int>(static_cast<float>(m_RandomTarget) * t));
    else if (m_asyncOperation)
        m_asyncOperation->allowSceneActivation = true;
}

void Loading::SetLoadingPercentage(int displayProgress) {
    m_Progress = static_cast<float>(displayProgress) / 100.f;
    if (m_slider_progressBar)
        m_slider_progressBar->SetValue(m_Progress);
}

void FakeLoading::Load(const PrefabFields& fields) {
    m_FakeLoadingDuration = fields.Value("fakeLoadingDuration", 1.f);
}

// Update does nothing until this has set m_Enabled. With no stored percentage the bar starts from
// 0.
void FakeLoading::Show() {
    if (auto* binds = GetObject().GetComponent<UIBindList>()) {
        m_rimg_LoadingBG = binds->Get(0);
        m_slider_progressBar = binds->Get<Slider>(1);
    }
    auto& context = *GetScene().Service<EngineContext>();
    m_StartProgress = context.Prefs().GetInt(Constant::SaveKey::LoadingPercent, 0);
    SetLoadingPercentage(m_StartProgress);
    m_Enabled = true;
    m_TimeOfFakeLoadingStart = GetScene().GetClock().Time();
}

void FakeLoading::ShowBanner() {
    if (m_ShowBanner)
        return;
    m_ShowBanner = true;
    Platform::ShowAdsBanner();
}

void FakeLoading::SetLoadingPercentage(int displayProgress) {
    m_Progress = static_cast<float>(displayProgress) / 100.f;
    if (m_slider_progressBar)
        m_slider_progressBar->SetValue(m_Progress);
}

void FakeLoading::Update() {
    // Tested before m_Enabled, which is already false by the time the fade begins.
    if (m_Fading) {
        FadeOut();
        return;
    }
    if (!m_Enabled)
        return;
    float t = (GetScene().GetClock().Time() - m_TimeOfFakeLoadingStart) / m_FakeLoadingDuration;
    if (t <= 1.f) {
        float start = static_cast<float>(m_StartProgress);
        // Covers the part that is left: from a start of 80, t = 0.5 gives 80 + 20 * 0.5 = 90 %.
        SetLoadingPercentage(static_cast<int>(start + (100.f - start) * t));
        return;
    }
    m_Enabled = false;
    // Set outright, since the last frame with t <= 1 may have stopped short of 100.
    SetLoadingPercentage(100);
    ShowBanner();
    Log::Info("FakeLoading finished at {}%", static_cast<int>(m_Progress * 100.f + 0.5f));
    m_Fading = true;
    m_FadeElapsed = 0.f;
}

void FakeLoading::FadeOut() {
    // Real time: a level that pauses the game at its start must not hold the cover up.
    m_FadeElapsed += GetScene().GetClock().UnscaledDeltaTime();
    // Falls from 1 and can drop below 0 on the last frame, hence the clamp below. Without a
    // CanvasGroup nothing fades, but the object is still destroyed after the same time.
    float alpha = 1.f - m_FadeElapsed / kFadeOutSeconds;
    if (auto* group = GetObject().GetComponent<CanvasGroup>())
        group->SetAlpha(std::max(alpha, 0.f));
    if (alpha <= 0.f)
        GetScene().Destroy(&GetObject());
}

} // namespace tc::game
