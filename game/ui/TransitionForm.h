#pragma once

#include "game/ui/UGuiForm.h"

namespace tc {
class ClipPlayer;
}

namespace tc::game {

// The full-screen cover between levels: its animation fades in, holds and fades out; the form
// closes itself once all three have passed. The level changes while the screen is covered.
class TransitionForm : public UGuiForm {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float KeepSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.5f;

    float AnimationTimer() const { return m_AnimationTimer; }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    ClipPlayer* m_Animation = nullptr;
    float m_AnimationTimer = 0.0f;
};

} // namespace tc::game
