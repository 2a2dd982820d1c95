#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tc {

void InputTimeline::Add(Event e) {
    auto it = std::upper_bound(m_Events.begin(), m_Events.end(), e.frame,
                               [](std::int64_t f, const Event& ev) { return f < ev.frame; });
    m_Events.insert(it, e);
}

std::optional<InputTimeline> InputTimeline::Parse(const std::string& text, std::string* error) {
    InputTimeline timeline;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::int64_t frame;
        std::string verb;
        if (!(in >> frame))
            continue;
        if (!(in >> verb) || frame < 1)
            return fail("expected '<frame> <action>' with frame >= 1");
        float x = 0, y = 0;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "click") {
            if (!(in >> x >> y))
                return fail("'" + verb + "' needs x and y");
            if (verb == "click") {
                timeline.Add({frame, Action::Down, {x, y}});
                timeline.Add({frame + 1, Action::Up, {x, y}});
            } else {
                Action a = verb == "down" ? Action::Down : verb == "move" ? Action::Move : Action::Up;
                timeline.Add({frame, a, {x, y}});
            }
        } else if (verb == "drag") {
            float x2, y2;
            int frames;
            if (!(in >> x >> y >> x2 >> y2 >> frames) || frames < 1)
                return fail("'drag' needs x1 y1 x2 y2 frames");
            timeline.Add({frame, Action::Down, {x, y}});
            for (int i = 1; i <= frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(frames);
                timeline.Add({frame + i, Action::Move, {x + (x2 - x) * t, y + (y2 - y) * t}});
            }
            timeline.Add({frame + frames + 1, Action::Up, {x2, y2}});
        } else if (verb == "back") {
            timeline.Add({frame, Action::Back, {}});
        } else if (verb == "quit") {
            timeline.Add({frame, Action::Quit, {}});
        } else if (verb == "kill") {
            timeline.Add({frame, Action::Kill, {}});
        } else {
            return fail("unknown action '" + verb + "'");
        }
    }
    return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error)
            *error = "can't open " + file;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

std::vector<InputTimeline::Action> InputTimeline::Apply(std::int64_t frame, Input& input) {
    std::vector<Action> other;
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        const Event& e = m_Events[m_Next++];
        switch (e.action) {
        case Action::Down:
            input.PointerDown(e.position);
            break;
        case Action::Move:
            input.PointerMove(e.position);
            break;
        case Action::Up:
            input.PointerUp(e.position);
            break;
        case Action::Back:
            input.BackKey();
            break;
        default:
            other.push_back(e.action);
            break;
        }
    }
    return other;
}

} // namespace tc
