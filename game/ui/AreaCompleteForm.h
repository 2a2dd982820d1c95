#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/ui/UGuiForm.h"

#include <glm/glm.hpp>

#include <memory>

namespace tc {
class EaseCurve;
}

namespace tc::game {

class CraftFormFlow;

// Celebrates a finished craft area and pays its diamonds: the owed reward stays saved until the
// continue button pays it, then the area replays on the craft screen.
// Prefab field: {"titleCurve": {"keys": [[t, v], ...]}}, the ease of the title's drop.
class AreaCompleteForm : public UGuiForm {
public:
    enum BindIndex : int {
        BtnContinue,
        TransContainer,
        TransContinue,
        TransDiamondPipe,
        TransEventBlock,
        TransMid,
        TransTitle,
        TransUiparticleForeground,
        UtmpDiamond,
        BindCount
    };
    static constexpr float TitleDropHeight = 200.f;
    static constexpr float CountSeconds = 1.f;

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    void OnContinueButtonClick();

    bool IsEventBlockShown() const;
    glm::vec2 ContinueButtonReferencePos() const;
    const std::string& DiamondText() const;

private:
    CraftFormFlow* Flow() const;

    std::shared_ptr<const EaseCurve> m_AnimationCurve;
    float m_TitleY = 0.f;
    bool m_Collected = false;
    int m_Opening = 0;
};

} // namespace tc::game
