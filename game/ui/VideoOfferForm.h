#pragma once

#include "game/data/FlurryId.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace tc {
class EaseCurve;
}

namespace tc::game {

class MainMenuForm;

// The common part of the dialogs that offer a reward for a video (the level finish, the video
// tree): the title drops in on the layout's curve, the parts scale in, the video's success comes
// back only while the form lives, and the reward flies from a point of the form to the main menu.
// Layout field: {"titleCurve": {"keys": [...]}}.
class VideoOfferForm : public UGuiForm {
public:
    static constexpr float TitleDropHeight = 200.f;
    static constexpr float ScaleOutSeconds = 0.4f;

    // What a watched video pays; called only while the form lives.
    virtual void OnVideoSuccessListener() = 0;

    void Load(const PrefabFields& fields) override;

protected:
    // Binds the video button to OnVideoButtonClick and keeps the title's resting height.
    void InitOffer(int videoButton, int title);
    virtual void OnVideoButtonClick() = 0;
    // Click sound, then the video for flurryId, or the hint that there is none.
    void OfferVideo(FlurryId flurryId);
    void DropTitle(int title);
    void ScaleIn(int bindIndex, float delay, std::function<void()> onComplete);
    MainMenuForm* MainMenu() const;

private:
    // The video bridge keeps this action until the next video request, maybe beyond this form's life.
    std::function<void()> m_OnVideoSuccessAction;
    std::shared_ptr<const EaseCurve> m_AnimationCurve;
    float m_TitleY = 0.f;
};

} // namespace tc::game
