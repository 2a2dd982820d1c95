#pragma once

#include "engine/scene/Component.h"

namespace tc {

// Marks a canvas as receiving the pointer: graphics are hit only below a canvas that has one.
class GraphicRaycaster : public Component {};

} // namespace tc
