#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace tc {
class Slider;
struct AsyncOperation;
} // namespace tc

namespace tc::game {

// The launcher scene's loading bar. It waits ten frames, tells the host to hide its native
// splash on the 11th, then fills to a random 80-90 % in m_LoadingDuration seconds and lets the
// main scene activate.
class Loading : public Component {
public:
    void Load(const PrefabFields& fields) override;
    // Sets the bar to displayProgress / 100.
    void SetLoadingPercentage(int displayProgress);

    float Progress() const { return m_Progress; }
    int RandomTarget() const { return m_RandomTarget; }
    bool SplashHidden() const { return m_HideFakeLoading; }
    float LoadingDuration() const { return m_LoadingDuration; }

protected:
    void Start() override;
    void Update() override;

private:
    Slider* m_slider_progressBar = nullptr;
    std::shared_ptr<AsyncOperation> m_asyncOperation;
    float m_Progress = 0.f;
    int m_RandomTarget = 0;
    float m_TimeOfLoadingStart = 0.f;
    float m_LoadingDuration = 1.f;
    bool m_HideFakeLoading = false;
    int m_FakeLoadingFrameCount = 0;
};

} // namespace tc::game
