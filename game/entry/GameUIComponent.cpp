/*
 * Looks up the UI component when its header exists at compile time and otherwise gives null, so
 * callers must accept null.
 */
#include "game/entry/GameUIComponent.h"

#include "engine/framework/FrameworkComponent.h"

#if __has_include("engine/ui/UIComponent.h")
#include "engine/ui/UIComponent.h"
#define TC_HAS_UI_COMPONENT 1
#endif

namespace tc::game {

UIComponent* LookUpUIComponent(const FrameworkRegistry& registry) {
#ifdef TC_HAS_UI_COMPONENT
    return registry.Get<UIComponent>();
#else
    (void)registry;
    return nullptr;
#endif
}

} // namespace tc::game
