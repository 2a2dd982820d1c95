#pragma once

#include "engine/scene/Component.h"

namespace tc {

// Clips the drawing and the pointer hits of everything below to this element's rectangle
// (its bounding box in reference pixels). Scroll view viewports carry one.
class RectMask : public Component {};

} // namespace tc
