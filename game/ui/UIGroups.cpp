/*
 * Creates the form manager's groups; depths 1 to 4 give canvas orders 10000 to 40000.
 */
#include "game/ui/UIGroups.h"

#include "engine/ui/UIComponent.h"

namespace tc::game {

void UIGroups::SetUp(UIComponent& ui) {
    ui.SetGroupHelperType("UGuiGroupHelper");
    ui.AddUIGroup(Main, 1);
    ui.AddUIGroup(Dialog, 2);
    ui.AddUIGroup(Banner, 3);
    ui.AddUIGroup(Transition, 4);
}

} // namespace tc::game
