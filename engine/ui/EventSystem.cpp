/*
 * Turns one pointer's press, moves and release into calls on UI handlers. Process maps the touch
 * to reference pixels and passes it to PointerDown, PointerMove and PointerUp. The press picks its
 * targets by ray cast and a walk up the hierarchy, and keeps them as handles; moves and the
 * release work from those handles, checking for null each time.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace tc {

// Climbs from the object to the root and returns the first active, enabled component whose event
// mask includes the kind. When owner is given it is written in both outcomes: the object that
// holds the handler, or null.
UIPointerHandler* EventSystem::FindHandler(SceneObject* object, UIPointerHandler::Kind kind,
                                           SceneObject** owner) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Object().Components()) {
            auto* h = dynamic_cast<UIPointerHandler*>(c.get());
            if (h && c->IsActiveAndEnabled() && (h->HandledPointerEvents() & kind)) {
                if (owner)
                    *owner = &t->Object();
                return h;
            }
        }
    }
    if (owner)
        *owner = nullptr;
    return nullptr;
}

std::vector<UIRaycastResult> EventSystem::RaycastAll(glm::vec2 p) {
    std::vector<UIRaycastResult> hits;
    const auto& items = m_UI.Collect();
    // Walks the list from its end, because what is drawn last lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->raycastable || !g->RaycastTarget() || !g->IsActiveAndEnabled())
            continue;
        // The clip is tested against the unmapped point; the graphic's own rect needs the local
        // point worked out below.
        if (it->clip.enabled && !UIRect{it->clip.x, it->clip.y, it->clip.width, it->clip.height}.Contains(p))
            continue;
        UIAffine inv;
        // A map without an inverse, such as one scaled to zero, has no local point to test.
        if (!it->map.Inverse(inv))
            continue;
        glm::vec2 local = inv.Apply(p);
        if (!it->rect.Contains(local) || !g->IsRaycastLocationValid(local, it->rect))
            continue;
        hits.push_back({&g->GetObject(), g});
    }
    return hits;
}

SceneObject* EventSystem::TopHit(glm::vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverUI(glm::vec2 p) {
    return TopHit(p) != nullptr;
}

bool EventSystem::IsPointerOverUI(const Input& input) {
    return IsPointerOverUI(m_UI.ScreenToReference(input.TouchPosition(), input.ScreenSize()));
}

// Copies the handles into the event data, so it has to run again after they change and before
// handlers read them.
void EventSystem::Refresh() {
    m_Pointer.pointerPress = m_Press.Get();
    m_Pointer.pointerDrag = m_Drag.Get();
    m_Pointer.pointerPressRaycast = m_PressRaycast.Get();
}

void EventSystem::Reset() {
    m_Pressed = false;
    m_Press.Reset();
    m_Drag.Reset();
    m_PressRaycast.Reset();
    m_Click.Reset();
    m_Pointer = PointerEventData{};
}

void EventSystem::PointerDown(glm::vec2 p) {
    // A second press without a release first ends the earlier one at its last position, so that
    // its up handler still runs.
    if (m_Pressed)
        PointerUp(m_Pointer.position);
    m_Pressed = true;
    m_Pointer = PointerEventData{};
    m_Pointer.position = m_Pointer.pressPosition = p;
    SceneObject* hit = TopHit(p);
    m_Pointer.pointerCurrentRaycast = hit;
    m_PressRaycast = hit;
    SceneObject* downOwner = nullptr;
    SceneObject* clickOwner = nullptr;
    SceneObject* dragOwner = nullptr;
    UIPointerHandler* down = FindHandler(hit, UIPointerHandler::Down, &downOwner);
    FindHandler(hit, UIPointerHandler::Click, &clickOwner);
    FindHandler(hit, UIPointerHandler::BeginDrag, &dragOwner);
    // An object that takes Drag but not BeginDrag can still be the drag target.
    if (!dragOwner)
        FindHandler(hit, UIPointerHandler::Drag, &dragOwner);
    // The press goes to the down handler, or failing that to the click handler.
    m_Press = downOwner ? downOwner : clickOwner;
    // Kept apart from m_Press, since the click handler may sit on a different ancestor than the
    // down handler.
    m_Click = clickOwner;
    m_Drag = dragOwner;
    m_Pointer.eligibleForClick = true;
    Refresh();
    if (down)
        down->OnPointerDown(m_Pointer);
}

void EventSystem::PointerMove(glm::vec2 p) {
    if (!m_Pressed)
        return;
    m_Pointer.delta = p - m_Pointer.position;
    m_Pointer.position = p;
    Refresh();
    SceneObject* dragObject = m_Drag.Get();
    if (!dragObject)
        return;
    if (!m_Pointer.dragging) {
        // With the default threshold of 10, a move from (0, 0) to (6, 7) covers about 9.2 and
        // starts no drag; (6, 8) covers exactly 10 and does.
        if (glm::length(p - m_Pointer.pressPosition) < m_DragThreshold)
            return;
        m_Pointer.dragging = true;
        if (auto* h = FindHandler(dragObject, UIPointerHandler::BeginDrag))
            h->OnBeginDrag(m_Pointer);
        // A drag that belongs to another object ends the press: no click afterwards.
        if (SceneObject* press = m_Press.Get(); press && press != dragObject) {
            if (auto* up = FindHandler(press, UIPointerHandler::Up))
                up->OnPointerUp(m_Pointer);
            m_Press.Reset();
            m_Click.Reset();
        }
        // Dragging the pressed object itself rules out the click too.
        m_Pointer.eligibleForClick = false;
        Refresh();
    }
    // Read again because the handlers above may have changed the target. The move that starts a
    // drag also sends its first OnDrag.
    if (SceneObject* drag = m_Drag.Get())
        if (auto* h = FindHandler(drag, UIPointerHandler::Drag))
            h->OnDrag(m_Pointer);
}

void EventSystem::PointerUp(glm::vec2 p) {
    if (!m_Pressed)
        return;
    // A release at a new point counts as a move first, so a quick swipe gets its drag events
    // before the up event.
    if (p != m_Pointer.position)
        PointerMove(p);
    m_Pressed = false;
    SceneObject* hit = TopHit(p);
    m_Pointer.pointerCurrentRaycast = hit;
    Refresh();
    if (SceneObject* press = m_Press.Get())
        if (auto* up = FindHandler(press, UIPointerHandler::Up))
            up->OnPointerUp(m_Pointer);
    SceneObject* clickOwner = nullptr;
    // The click goes by what lies under the release point, and its owner must be the one found at
    // the press.
    UIPointerHandler* click = FindHandler(hit, UIPointerHandler::Click, &clickOwner);
    if (click && m_Pointer.eligibleForClick && m_Click.Is(clickOwner))
        click->OnPointerClick(m_Pointer);
    if (m_Pointer.dragging)
        if (SceneObject* drag = m_Drag.Get())
            if (auto* h = FindHandler(drag, UIPointerHandler::EndDrag))
                h->OnEndDrag(m_Pointer);
    m_Pointer.dragging = false;
    m_Press.Reset();
    m_Drag.Reset();
    m_Click.Reset();
    m_PressRaycast.Reset();
    Refresh();
}

void EventSystem::Process(const Input& input) {
    glm::vec2 p = m_UI.ScreenToReference(input.TouchPosition(), input.ScreenSize());
    if (input.TouchPressedThisFrame())
        PointerDown(p);
    else if (m_Pressed && input.TouchDown())
        PointerMove(p);
    // Tested apart from the press, so a tap that begins and ends within one frame sends both down
    // and up.
    if (input.TouchReleasedThisFrame())
        PointerUp(p);
}

} // namespace tc
