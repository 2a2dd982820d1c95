/*
 * Carries the steps shared by dialogs that pay for a video. A derived form calls InitOffer once in
 * its OnInit, then DropTitle and ScaleIn on each opening and OfferVideo from its button handler; a
 * watched video comes back through OnVideoSuccessListener.
 */
#include "game/ui/VideoOfferForm.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Constant.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"
#include "game/platform/Platform.h"
#include "game/ui/FormEntrance.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void VideoOfferForm::Load(const PrefabFields& fields) {
    UGuiForm::Load(fields);
    if (const nlohmann::json* curve = fields.Find("titleCurve"))
        m_AnimationCurve = EaseCurve::FromJson(*curve);
}

void VideoOfferForm::InitOffer(int videoButton, int title) {
    // The weak token expires with this form, and the capture of this is used only after that test,
    // so a late report from the video does nothing.
    m_OnVideoSuccessAction = [this, life = std::weak_ptr<Object*>(LifeToken())] {
        if (!life.expired())
            OnVideoSuccessListener();
    };
    if (auto* b = Bind<Button>(videoButton))
        b->AddListener([this] { OnVideoButtonClick(); });
    // Read before DropTitle first moves the title; read later, a height from the middle of the
    // drop could become the resting one.
    if (SceneObject* t = BindObject(title))
        m_TitleY = t->GetTransform().LocalPosition().y;
}

void VideoOfferForm::OfferVideo(FlurryId flurryId) {
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (Platform::IsVideoAdsReady()) {
        Platform::ShowVideoAds(m_OnVideoSuccessAction, flurryId);
        return;
    }
    if (GameEntry::Hint)
        GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
}

void VideoOfferForm::DropTitle(int title) {
    FormEntrance::DropIn(GetScene(), BindObject(title), m_TitleY, TitleDropHeight, m_AnimationCurve);
}

void VideoOfferForm::ScaleIn(int bindIndex, float delay, std::function<void()> onComplete) {
    FormEntrance::ScaleIn(GetScene(), BindObject(bindIndex), delay, std::move(onComplete));
}

// Gives nullptr while the main menu is not open, so callers test the result.
MainMenuForm* VideoOfferForm::MainMenu() const {
    return dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::MainMenuForm));
}

} // namespace tc::game
