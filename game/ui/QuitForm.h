#pragma once

#include "game/ui/DialogForm.h"

namespace tc::game {

// "Leave the forest?": opened by the back key on the HUD. No, close and the back key resume the
// game; yes quits, as closing the window does.
class QuitForm : public DialogForm {
public:
    enum BindIndex : int { BtnClose, BtnNo, BtnYes, TransDialog, BindCount };

    void OnInit(const std::any& userData) override;
    void OnQuitButtonClick();

protected:
    SceneObject* Dialog() const override { return BindObject(TransDialog); }
};

} // namespace tc::game
