#include "game/ui/SaveMovedForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace tc::game {
namespace {

// A file path is one long word the wrap can't break: start a new line before a '/' once the
// line has grown to the panel's width.
std::string BreakLongPaths(const std::string& text) {
    constexpr std::size_t kLine = 30;
    std::string out;
    std::size_t line = 0;
    for (char c : text) {
        if (c == '/' && line >= kLine) {
            out += '\n';
            line = 0;
        }
        out += c;
        line = c == ' ' || c == '\n' ? 0 : line + 1;
    }
    return out;
}

} // namespace

void SaveMovedForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* ok = Bind<Button>(BtnOk))
        ok->AddListener([this] { Close(); });
}

void SaveMovedForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* message = std::any_cast<std::string>(&userData);
    if (auto* text = Bind<Text>(UtmpMessage))
        text->SetText(message ? BreakLongPaths(*message) : std::string());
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
