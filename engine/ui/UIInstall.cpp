/*
 * Ties one UISystem to a context: resources and options first, then scene, component registry and
 * per-frame hook.
 */
#include "engine/ui/UIInstall.h"

#include "engine/app/EngineContext.h"

namespace tc {

std::unique_ptr<UISystem> InstallUI(EngineContext& context, UISystem::Options options) {
    // Replaces any reference resolution the caller set in the options.
    options.referenceResolution = context.ReferenceScreen();
    auto ui = std::make_unique<UISystem>(&context.resources, options);
    ui->Install(context.scene);
    UISystem::RegisterComponents(context.scene.Registry());
    UISystem* raw = ui.get();
    // The hook holds a raw pointer and a reference, so it must not run after either object is
    // gone.
    raw->KeepStageHook(context.AddStageHook(
        FrameStage::UI, [raw, &context] { raw->Update(context.input, context.clock.UnscaledDeltaTime()); }));
    return ui;
}

} // namespace tc
