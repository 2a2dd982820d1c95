/*
 * Puts a guide's tip on the point handed over at opening and bobs it there every frame, until
 * closing destroys the whole form object.
 */
#include "game/ui/MaskGuideForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

namespace tc::game {

void MaskGuideForm::Awake() {
    GuideFormBase::Awake();
    m_Tips = GetObject().GetTransform().Find("Tips");
    if (!m_Tips)
        Log::Warning("Guide form '{}' has no 'Tips'.", GetObject().Name());
}

void MaskGuideForm::OnOpen(const std::any& userData) {
    GuideFormBase::OnOpen(userData);
    // The pointer form of any_cast yields null for other data instead of throwing, so the tip then
    // keeps the position it had.
    if (const auto* args = std::any_cast<MaskGuideArgs>(&userData))
        m_TipsPosition = args->position;
    m_Time = 0.0f;
    if (m_Tips)
        m_Tips->SetLocalPosition(m_TipsPosition);
}

void MaskGuideForm::OnClose(const std::any& userData) {
    GuideFormBase::OnClose(userData);
    GetScene().Destroy(&GetObject());
}

void MaskGuideForm::Update() {
    if (!m_Tips)
        return;
    auto* context = GetScene().Service<EngineContext>();
    m_Time += context ? context->clock.UnscaledDeltaTime() : 0.0f;
    // The hand taps towards the control: down and back once per period, in real time so a
    // paused level does not freeze it.
    float phase = std::fmod(m_Time, BobSeconds) / BobSeconds;
    // The cosine turns the phase into a smooth 0, 1, 0: the offset is 0 at the start, 18 after 0.4
    // s and 0 again at 0.8 s, so cycles join without a jump.
    float lift = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
    m_Tips->SetLocalPosition(m_TipsPosition + glm::vec3(0.0f, BobHeight * lift, 0.0f));
}

} // namespace tc::game
