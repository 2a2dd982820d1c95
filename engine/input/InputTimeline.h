#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tc {

// A scripted input for headless runs, one event per line (blank lines and '#' comments skip):
//   <frame> down <x> <y>     touch begins at screen pixel (x, y), origin bottom left
//   <frame> move <x> <y>
//   <frame> up <x> <y>
//   <frame> click <x> <y>    down on this frame, up on the next
//   <frame> drag <x1> <y1> <x2> <y2> <frames>   down, a straight move over the frames, up
//   <frame> back             the back key
//   <frame> quit             the application is asked to quit
//   <frame> kill             the process dies at once (crash tests)
class InputTimeline {
public:
    enum class Action { Down, Move, Up, Back, Quit, Kill };
    struct Event {
        std::int64_t frame;
        Action action;
        glm::vec2 position{0.f};
    };

    // Parses the text; returns nothing and sets the error (with its line) when a line is bad.
    static std::optional<InputTimeline> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<InputTimeline> Load(const std::string& file, std::string* error = nullptr);

    void Add(Event e);
    // Feeds the events of this frame to the input; returns the non-input actions of the frame.
    std::vector<Action> Apply(std::int64_t frame, Input& input);
    const std::vector<Event>& Events() const { return m_Events; }
    std::int64_t LastFrame() const { return m_Events.empty() ? 0 : m_Events.back().frame; }

private:
    std::vector<Event> m_Events; // sorted by frame, stable
    std::size_t m_Next = 0;
};

} // namespace tc
