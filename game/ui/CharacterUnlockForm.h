#pragma once

#include "game/ui/UGuiForm.h"

#include <string>

namespace tc {
class Text;
}

namespace tc::game {

struct DRFeller;

// The dialog that announces a newly reached character level: the model from the merge board's
// viewer, its four stat bars and the gain of each stat over the level below. User data: the
// worker row of the new level (const DRFeller*).
class CharacterUnlockForm : public UGuiForm {
public:
    enum BindIndex : int {
        BtnClose,
        BtnOk,
        RawModel,
        ImgSpeedBar,
        ImgWorkersBar,
        ImgCapacityBar,
        ImgDamageBar,
        TxtSpeedGain,
        TxtWorkersGain,
        TxtCapacityGain,
        TxtDamageGain,
        TxtLevel,
        TransBody,
        BindCount
    };

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Shows "+{0}%" with the gain, or hides the text when the stat did not grow.
    static void RefreshAttribute(Text* text, int from, int to);
    void OnCloseButtonClick();

    bool BackKeyEnabled() const { return m_HardwareButtonEnabled; }

private:
    bool m_HardwareButtonEnabled = false;
    bool m_Closing = false;
    int m_Opening = 0;
};

} // namespace tc::game
