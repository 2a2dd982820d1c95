#pragma once

#include "game/ui/UGuiForm.h"

#include <functional>
#include <string>

namespace tc::game {

// The dialog at start that tells the player their save could not be read and where the old
// file was kept. Its user data is the text (a std::string), or an Offer: then it also asks
// whether to restore the newest backup, with RESTORE beside START OVER. OK, START OVER or back
// closes it.
class SaveMovedForm : public UGuiForm {
public:
    enum Binding { UtmpMessage = 0, BtnOk = 1, BtnRestore = 2, UtmpOkLabel = 3 };

    struct Offer {
        std::string message;
        std::string question;                     // "Restore the save of 14:32?"
        std::function<void(bool restore)> answer; // called once, as the dialog closes
    };

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Answer(bool restore);

    std::function<void(bool)> m_Answer;
};

} // namespace tc::game
