#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace tc::game {

// Registered with the framework so the entry object can find it.
class CollectEffectComponent : public FrameworkComponent {};

} // namespace tc::game
