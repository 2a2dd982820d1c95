#include "game/ui/SaveMovedForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
        ok->AddListener([this] { Answer(false); });
    if (auto* restore = Bind<Button>(BtnRestore))
        restore->AddListener([this] { Answer(true); });
}

void SaveMovedForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    std::string message;
    const auto* offer = std::any_cast<Offer>(&userData);
    if (offer) {
        message = offer->message + "\n\n" + offer->question;
        m_Answer = offer->answer;
    } else if (const auto* text = std::any_cast<std::string>(&userData)) {
        message = *text;
    }
    if (auto* text = Bind<Text>(UtmpMessage))
        text->SetText(BreakLongPaths(message));
    if (auto* label = Bind<Text>(UtmpOkLabel))
        label->SetText(offer ? "START OVER" : "OK");
    // With an offer the two answers stand side by side; alone, OK stands in the middle.
    constexpr float kButtonY = -220.f, kButtonX = 150.f;
    if (SceneObject* restore = BindObject(BtnRestore))
        restore->SetActive(offer != nullptr);
    if (SceneObject* ok = BindObject(BtnOk))
        if (auto* rect = ok->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({offer ? kButtonX : 0.f, kButtonY});
}

void SaveMovedForm::Answer(bool restore) {
    auto answer = std::exchange(m_Answer, nullptr);
    Close();
    if (answer)
        answer(restore);
}

void SaveMovedForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (input && input->BackPressed()) {
        input->ResetInputAxes();
        Answer(false);
    }
}

} // namespace tc::game
