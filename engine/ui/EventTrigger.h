#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <functional>

namespace tc {

// Pointer events as callbacks, for elements that are not buttons (merge cells, drag areas).
// Only the kinds with a callback are taken.
class EventTrigger : public Component, public UIPointerHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

    unsigned HandledPointerEvents() const override {
        return (onPointerDown ? Down : 0u) | (onPointerUp ? Up : 0u) | (onPointerClick ? Click : 0u) |
               (onBeginDrag ? BeginDrag : 0u) | (onDrag ? Drag : 0u) | (onEndDrag ? EndDrag : 0u);
    }
    void OnPointerDown(PointerEventData& e) override { Call(onPointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Call(onPointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Call(onPointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Call(onEndDrag, e); }

private:
    static void Call(const Callback& cb, PointerEventData& e) {
        if (cb)
            cb(e);
    }
};

} // namespace tc
