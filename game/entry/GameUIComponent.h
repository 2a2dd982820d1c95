#pragma once

namespace tc {
class FrameworkRegistry;
class UIComponent;
} // namespace tc

namespace tc::game {

// The framework's UI form manager, once the UI library provides it.
UIComponent* LookUpUIComponent(const FrameworkRegistry& registry);

} // namespace tc::game
