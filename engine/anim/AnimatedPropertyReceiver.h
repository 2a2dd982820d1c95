#pragma once

#include <span>
#include <string_view>

namespace tc {

// Implemented by components whose own values clips may animate besides the transform (a canvas
// group's "alpha", an image's "color"). Returns false when the property is not its own, so the
// next component of the object is asked.
class AnimatedPropertyReceiver {
public:
    virtual ~AnimatedPropertyReceiver() = default;
    virtual bool SetAnimatedProperty(std::string_view property, std::span<const float> values) = 0;
};

} // namespace tc
