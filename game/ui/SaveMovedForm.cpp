#include "game/ui/SaveMovedForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace tc::game {

void SaveMovedForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* ok = Bind<Button>(BtnOk))
        ok->AddListener([this] { Close(); });
}

void SaveMovedForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* message = std::any_cast<std::string>(&userData);
    if (auto* text = Bind<Text>(UtmpMessage))
        text->SetText(message ? *message : std::string());
}

void SaveMovedForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (input && input->BackPressed()) {
        input->ResetInputAxes();
        Close();
    }
}

} // namespace tc::game
