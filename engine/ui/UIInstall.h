#pragma once

#include "engine/ui/UISystem.h"

#include <memory>

namespace tc {

class EngineContext;

// Builds the UI of a running game: the UI system as the scene's service, the UI component types
// in the prefab registry, and the UI stage hook that turns this frame's input into pointer events
// and steps scroll views and UI particles. Keep the result alive as long as the context.
std::unique_ptr<UISystem> InstallUI(EngineContext& context, UISystem::Options options);

} // namespace tc
