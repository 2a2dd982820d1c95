#pragma once

#include "game/ui/UGuiForm.h"

namespace tc::game {

// The dialog at start that tells the player their save could not be read and where the old
// file was kept (the text comes as the form's user data, a std::string). OK or back closes it.
class SaveMovedForm : public UGuiForm {
public:
    enum Binding { UtmpMessage = 0, BtnOk = 1 };

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

} // namespace tc::game
