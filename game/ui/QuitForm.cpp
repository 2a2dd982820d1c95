/*
 * Wires the quit dialog's buttons: close and no share the inherited close handler, while yes asks
 * the engine context to quit.
 */
#include "game/ui/QuitForm.h"

#include "engine/app/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/data/Constant.h"
#include "game/data/UISoundId.h"

namespace tc::game {

void QuitForm::OnInit(const std::any& userData) {
    DialogForm::OnInit(userData);
    for (int index : {BtnClose, BtnNo})
        if (auto* b = Bind<Button>(index))
            b->AddListener([this] { OnCloseButtonClick(); });
    if (auto* b = Bind<Button>(BtnYes))
        b->AddListener([this] { OnQuitButtonClick(); });
}

void QuitForm::OnQuitButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    // With no engine context in the scene, the press plays its sound and does nothing else.
    if (auto* context = GetScene().Service<EngineContext>())
        context->Quit();
}

} // namespace tc::game
