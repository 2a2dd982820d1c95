#pragma once

#include "game/ui/MaskGuideForm.h"

namespace tc::game {

// Points at the merge board until the first two equal characters are merged. Given a drag, the
// hand acts it out: it presses on the first character, carries it onto the second, lets go, and
// starts again; the tip text stays where it is.
class MergeWorkerGuideForm : public MaskGuideForm {
public:
    static constexpr float DragCycleSeconds = 1.8f;

    void OnOpen(const std::any& userData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Transform* m_Hand = nullptr;
    glm::vec3 m_HandRest{0.0f};
    MaskGuideArgs m_Args;
    float m_Time = 0.0f;
};

} // namespace tc::game
