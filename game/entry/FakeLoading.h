#pragma once

#include "engine/scene/Component.h"

namespace tc {
class Slider;
}

namespace tc::game {

// The main scene's loading bar: continues from the launcher's target to 100 % in
// m_FakeLoadingDuration seconds, requests the banner once and destroys itself.
class FakeLoading : public Component {
public:
    void Load(const nlohmann::json& fields) override;
    // Starts the fill from the stored "LoadingPercent".
    void Show();
    // Requests the banner advert once.
    void ShowBanner();
    void SetLoadingPercentage(int displayProgress);

    float Progress() const { return m_Progress; }
    int StartProgress() const { return m_StartProgress; }
    bool BannerShown() const { return m_ShowBanner; }

protected:
    void Update() override;

private:
    SceneObject* m_rimg_LoadingBG = nullptr;
    Slider* m_slider_progressBar = nullptr;
    float m_Progress = 0.f;
    int m_StartProgress = 0;
    bool m_Enabled = false;
    float m_TimeOfFakeLoadingStart = 0.f;
    float m_FakeLoadingDuration = 1.f;
    bool m_ShowBanner = false;
};

} // namespace tc::game
