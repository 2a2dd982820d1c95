#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers the form base's component types (the group helper and the forms of this folder)
// for layouts and the UI component.
void RegisterUIFormTypes(ComponentRegistry& registry);

} // namespace tc::game
