#pragma once

namespace tc {

// The drawing side of a UI group, given by the game (a component on the group's object whose
// type the UI component names). SetDepth receives the group's depth.
class UIGroupHelper {
public:
    virtual ~UIGroupHelper() = default;
    virtual void SetDepth(int depth) = 0;
};

} // namespace tc
