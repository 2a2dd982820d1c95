#include "game/ui/UIFormTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/TransitionForm.h"
#include "game/ui/UGuiGroupHelper.h"

namespace tc::game {

void RegisterUIFormTypes(ComponentRegistry& registry) {
    registry.Register<UGuiGroupHelper>("UGuiGroupHelper");
    registry.Register<TransitionForm>("TransitionForm");
}

} // namespace tc::game
