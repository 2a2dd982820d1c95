#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// A scripted input, one event per line (blank lines and '#' comments skip):
//   <frame> down <x> <y>     touch begins at screen pixel (x, y), origin bottom left
//   <frame> move <x> <y>
//   <frame> up <x> <y>
//   <frame> click <x> <y>    down on this frame, up on the next
//   <frame> drag <x1> <y1> <x2> <y2> <frames>   down, a straight move over the frames, up
//   <frame> back             the back key
//   <frame> key <name>       a named key ("F1", "1", "Space"; the window's SDL key names)
//   <frame> quit             the application is asked to quit
//   <frame> kill             the process dies at once (crash tests)
//   <frame> probe <label>    the runner reports what the screen shows (end-to-end tests)
//   <frame> screenshot <file>  a windowed runner saves a PNG of that frame
//   await <what>             the script waits until the game shows <what> (the runner decides
//                            what that means: for the game, a path of the interface)
//   await !<what>            ... until it no longer shows it
// A frame is a frame number, or +N: N frames after the last await was met (or after the start).
// Absolute frames may not follow an await, since nobody knows when it is met.
// Files are bounded (MaxFileBytes, MaxFrame, MaxDragFrames, MaxEvents) so that no file can
// overflow a frame, exhaust memory or hang the reader.
class InputTimeline {
public:
    static constexpr std::int64_t MaxFrame = 1'000'000'000; // 190 days at 60 frames a second
    static constexpr int MaxDragFrames = 36'000;            // ten minutes
    static constexpr std::size_t MaxEvents = 1'000'000;
    static constexpr std::size_t MaxFileBytes = 16u << 20;

    enum class Action { Down, Move, Up, Back, Key, Quit, Kill, Probe, Screenshot };
    struct Event {
        std::int64_t frame; // within its part: frames after the part's await was met
        Action action;
        glm::vec2 position{0.f};
        std::string label;
    };
    // Answers an await: does the game show this now?
    using Shows = std::function<bool(std::string_view what)>;

    // Parses the text; returns nothing and sets the error (with its line) when a line is bad.
    static std::optional<InputTimeline> Parse(const std::string& text, std::string* error = nullptr);
    // Reads a regular file of at most MaxFileBytes (a FIFO or a device is refused, not read).
    static std::optional<InputTimeline> Load(const std::string& file, std::string* error = nullptr);

    // Adds an event to the last part.
    void Add(Event e);
    // Feeds the events of this frame to the input; returns the non-input events of the frame. An
    // await is checked once the part before it has played, from the next frame on.
    std::vector<Event> Apply(std::int64_t frame, Input& input, const Shows& shows = {});
    // What the timeline waits for now, if it waits.
    std::optional<std::string> Waiting() const;
    bool Finished() const;

private:
    // Appends to the last part; Parse sorts each part once at the end (stable, so events of one
    // frame keep the file's order).
    void Append(Event e) { m_Parts.back().events.push_back(std::move(e)); }
    void SortParts();

    struct Part {
        std::string await;         // empty for the first part, which starts at frame 0
        std::vector<Event> events; // sorted by frame, stable
        std::size_t next = 0;
        std::int64_t start = -1; // the frame the await was met
    };
    std::vector<Part> m_Parts{Part{{}, {}, 0, 0}};
    std::size_t m_Current = 0;
};

} // namespace tc
