#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <functional>

namespace tc::game {

// An area that passes every drag event over it (begin, each move, end) to one action: the
// merge form's viewer turns its model with it.
class DragTouch : public Component, public UIPointerHandler {
public:
    using Action = std::function<void(PointerEventData&)>;

    void RegisterDragAction(Action action) { m_Action = std::move(action); }
    void ClearDragAction() { m_Action = nullptr; }

    unsigned HandledPointerEvents() const override { return BeginDrag | Drag | EndDrag; }
    void OnBeginDrag(PointerEventData& e) override { Call(e); }
    void OnDrag(PointerEventData& e) override { Call(e); }
    void OnEndDrag(PointerEventData& e) override { Call(e); }

private:
    void Call(PointerEventData& e) {
        if (m_Action)
            m_Action(e);
    }
    Action m_Action;
};

} // namespace tc::game
