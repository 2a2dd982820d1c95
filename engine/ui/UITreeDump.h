#pragma once

#include <string>
#include <string_view>

namespace tc {

class Scene;

// A text picture of what the interface shows, for end-to-end tests and bug reports: one line per
// active object with a rect, in drawing order —
//   <path> <centre x> <centre y> <width> <height>[ form=<asset>][ sprite=<name>][ text="<text>"][ button=off]
// in reference pixels with the origin bottom left, the same space the touches use.
class UITreeDump {
public:
    // Every UI root of the scene (objects at the top that carry a rect).
    static std::string Write(const Scene& scene);
    // Whether an active object with a rect has a path that ends with this one
    // ("GameFinishForm/Container/Get" matches ".../UI Group - Dialog/GameFinishForm/Container/Get").
    static bool Shows(const Scene& scene, std::string_view path);
};

} // namespace tc
