/*
 * Turns pointer and key events into state the game polls: edges last at most until the next
 * BeginFrame, while the held flag and the position carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace tc {

void Input::BeginFrame() {
    m_PressedThisFrame = false;
    m_ReleasedThisFrame = false;
    m_BackPressed = false;
    m_KeysPressed.clear();
    m_PreviousPosition = m_Position;
}

void Input::PointerDown(glm::vec2 position) {
    m_Down = true;
    m_PressedThisFrame = true;
    m_Position = position;
    // A new touch starts with no movement, however far it lands from the last one.
    m_PreviousPosition = position;
}

void Input::PointerMove(glm::vec2 position) {
    m_Position = position;
}

void Input::PointerUp(glm::vec2 position) {
    // An up without a held touch, for instance after ResetInputAxes, makes no release edge.
    if (!m_Down)
        return;
    m_Down = false;
    m_ReleasedThisFrame = true;
    m_Position = position;
}

bool Input::KeyPressed(std::string_view name) const {
    return std::find(m_KeysPressed.begin(), m_KeysPressed.end(), name) != m_KeysPressed.end();
}

void Input::ResetInputAxes() {
    m_Down = false;
    m_PressedThisFrame = false;
    m_ReleasedThisFrame = false;
    m_BackPressed = false;
    m_KeysPressed.clear();
}

} // namespace tc
