#pragma once

#include "game/ui/UGuiForm.h"

namespace tc::game {

// A dialog over the level that pauses the game for its whole life: the panel scales in from 0
// (0.4 s, out-back), the back key works only once that has finished, and the first close (a
// button or the back key) resumes the game and scales the panel out (0.4 s, in-back) before the
// form closes. Later presses are ignored.
class DialogForm : public UGuiForm {
public:
    static constexpr float ScaleSeconds = 0.4f;

    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnCloseButtonClick();
    bool BackKeyEnabled() const { return m_HardwareButtonEnabled; }
    bool IsCloseButtonClicked() const { return m_IsCloseButtonClicked; }

protected:
    // The panel that scales in and out.
    virtual SceneObject* Dialog() const = 0;
    // Starts leaving: back key off, marked clicked, click sound, game resumed. False (and nothing
    // done) when the dialog is already leaving.
    bool BeginLeaving();

private:
    bool m_HardwareButtonEnabled = false;
    bool m_IsCloseButtonClicked = false;
    int m_Opening = 0;
};

} // namespace tc::game
