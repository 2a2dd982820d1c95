#pragma once

#include "engine/ui/PointerEventData.h"

namespace tc {

// Pointer events a component can take. The event system hands each event to the first
// component on the hit object or its ancestors that takes that kind.
class UIPointerHandler {
public:
    enum Kind : unsigned {
        Down = 1u << 0,
        Up = 1u << 1,
        Click = 1u << 2,
        BeginDrag = 1u << 3,
        Drag = 1u << 4,
        EndDrag = 1u << 5,
    };
    virtual ~UIPointerHandler() = default;
    // The kinds this handler takes.
    virtual unsigned HandledPointerEvents() const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

} // namespace tc
