/*
 * Offers the rating page: close uses the inherited handler, while rate opens the page, writes a
 * preference and closes the dialog at once.
 */
#include "game/ui/RateForm.h"

#include "engine/app/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/platform/Platform.h"
#include "game/save/SaveKey.h"

#include <string>

namespace tc::game {

void RateForm::OnInit(const std::any& userData) {
    DialogForm::OnInit(userData);
    if (auto* b = Bind<Button>(BtnClose))
        b->AddListener([this] { OnCloseButtonClick(); });
    if (auto* b = Bind<Button>(BtnRate))
        b->AddListener([this] { OnRateButtonClick(); });
}

void RateForm::OnRateButtonClick() {
    // When BeginLeaving refuses, nothing below runs, so the page isn't opened and no preference is
    // written.
    if (!BeginLeaving())
        return;
    Platform::Rating();
    if (auto* context = GetScene().Service<EngineContext>())
        context->Prefs().SetInt(Constant::SaveKey::AlreadyRated, 0);
    // No scale-out: the store page takes over.
    Close();
}

} // namespace tc::game
