#pragma once

#include "game/ui/DialogForm.h"

namespace tc::game {

// The rating request the level start opens after the third and the sixth level. Rating opens
// the store page through the host and is remembered ("AlreadyRated"), so it is never asked again.
class RateForm : public DialogForm {
public:
    enum BindIndex : int { BtnClose, BtnRate, TransDialog, BindCount };

    void OnInit(const std::any& userData) override;
    void OnRateButtonClick();

protected:
    SceneObject* Dialog() const override { return BindObject(TransDialog); }
};

} // namespace tc::game
