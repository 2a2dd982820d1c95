#pragma once

#include "game/feedback/GuideFormBase.h"

#include <glm/glm.hpp>

namespace tc {
class Transform;
}

namespace tc::game {

// Where a guide's tip goes: the target control's position in the local space of the form that
// opens the guide (guide forms are made over that form, so the tip lands on the control).
struct MaskGuideArgs {
    glm::vec3 position{0.0f};
    // A drag to show instead of a tap (same space): the hand moves from one point to the other.
    bool drag = false;
    glm::vec3 dragFrom{0.0f};
    glm::vec3 dragTo{0.0f};
};

// A guide form that puts its tip (the child "Tips": a pointing hand or a text) on the target
// and bobs it gently; closing the guide destroys the instance.
class MaskGuideForm : public GuideFormBase {
public:
    static constexpr float BobHeight = 18.0f;
    static constexpr float BobSeconds = 0.8f;

    void OnOpen(const std::any& userData) override;
    void OnClose(const std::any& userData) override;

    Transform* Tips() const { return m_Tips; }
    glm::vec3 TipsPosition() const { return m_TipsPosition; }

protected:
    void Awake() override;
    void Update() override;

private:
    Transform* m_Tips = nullptr;
    glm::vec3 m_TipsPosition{0.0f};
    float m_Time = 0.0f;
};

} // namespace tc::game
