#pragma once

#include "engine/scene/Component.h"

namespace tc {
class Slider;
}

namespace tc::game {

// The main scene's loading bar: continues from the launcher's target to 100 % in
// m_FakeLoadingDuration seconds, requests the banner once, then fades out over the first frames
// of play (its canvas group) and destroys itself.
class FakeLoading : public Component {
public:
    static constexpr float kFadeOutSeconds = 0.3f;

    void Load(const PrefabFields& fields) override;
    // Starts the fill from the stored "LoadingPercent".
    void Show();
    // Requests the banner advert once.
    void ShowBanner();
    void SetLoadingPercentage(int displayProgress);

    float Progress() const { return m_Progress; }
    int StartProgress() const { return m_StartProgress; }
    float FakeLoadingDuration() const { return m_FakeLoadingDuration; }
    bool BannerShown() const { return m_ShowBanner; }
    bool Fading() const { return m_Fading; }

protected:
    void Update() override;

private:
    void FadeOut();

    SceneObject* m_rimg_LoadingBG = nullptr;
    Slider* m_slider_progressBar = nullptr;
    float m_Progress = 0.f;
    int m_StartProgress = 0;
    bool m_Enabled = false;
    float m_TimeOfFakeLoadingStart = 0.f;
    float m_FakeLoadingDuration = 1.f;
    bool m_ShowBanner = false;
    bool m_Fading = false;
    float m_FadeElapsed = 0.f;
};

} // namespace tc::game
