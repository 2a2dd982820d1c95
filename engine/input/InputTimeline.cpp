/*
 * Turns a text script into timed input and plays it back frame by frame. Load checks and reads a
 * file and hands its text to Parse, which splits the events into parts, one for the start and one
 * more per await, and sorts them at the end. Apply walks the parts in order: it waits for a part's
 * condition, stamps the frame it was met, then sends due events to Input or returns them to the
 * caller. The play position lives in the timeline, so Apply needs frames that don't go backwards.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tc {

namespace {

// The rest of the line without the spaces around it: paths and file names may hold spaces.
std::string RestOfLine(std::istream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    return rest;
}

} // namespace

// Needs the part sorted already, as Parse leaves it. The search lands behind events of the same
// frame, so those play in the order they were added.
void InputTimeline::Add(Event e) {
    auto& events = m_Parts.back().events;
    auto it = std::upper_bound(events.begin(), events.end(), e.frame,
                               [](std::int64_t f, const Event& ev) { return f < ev.frame; });
    events.insert(it, std::move(e));
}

void InputTimeline::SortParts() {
    for (Part& part : m_Parts)
        std::stable_sort(part.events.begin(), part.events.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

std::optional<InputTimeline> InputTimeline::Parse(const std::string& text, std::string* error) {
    InputTimeline timeline;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::size_t events = 0;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands, so labels and file names can't hold one.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first))
            continue;
        if (first == "await") {
            std::string what = RestOfLine(in);
            if (what.empty())
                return fail("'await' needs what to wait for");
            // The -1 marks the await as not yet met. Events of later lines go to this part until
            // the next await.
            timeline.m_Parts.push_back(Part{what, {}, 0, -1});
            continue;
        }
        bool relative = first[0] == '+';
        std::int64_t frame = 0;
        try {
            std::size_t used = 0;
            frame = std::stoll(relative ? first.substr(1) : first, &used);
            // stoll stops at the first character it can't use, so "12x" uses 2 of 3 and is
            // refused. For "+5" the plus is left out of both counts.
            if (used != first.size() - (relative ? 1 : 0))
                return fail("expected '<frame> <action>' with frame >= 1, or '+N <action>'");
        } catch (const std::exception&) {
            // stoll throws when there is no number at all or when it doesn't fit.
            return fail("expected '<frame> <action>' with frame >= 1, or '+N <action>'");
        }
        std::string verb;
        // "+0" is allowed, since it means the very frame the await was met; absolute frames start
        // at 1.
        if (!(in >> verb) || (relative ? frame < 0 : frame < 1))
            return fail("expected '<frame> <action>' with frame >= 1, or '+N <action>'");
        // A click or drag ends frames after its start; none may pass the last frame.
        if (frame > MaxFrame)
            return fail("frame " + first + " is past the last frame a timeline can name (" +
                        std::to_string(MaxFrame) + ")");
        // More than one part means an await has been read. Before that, N and +N name the same
        // frame, as the first part starts at 0.
        if (!relative && timeline.m_Parts.size() > 1)
            return fail("after an await, frames are '+N' (frames after it was met)");
        float x = 0, y = 0;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "click") {
            if (!(in >> x >> y))
                return fail("'" + verb + "' needs x and y");
            if (verb == "click") {
                timeline.Append({frame, Action::Down, {x, y}});
                timeline.Append({frame + 1, Action::Up, {x, y}});
            } else {
                Action a = verb == "down" ? Action::Down : verb == "move" ? Action::Move : Action::Up;
                timeline.Append({frame, a, {x, y}});
            }
        } else if (verb == "drag") {
            float x2, y2;
            long long frames;
            if (!(in >> x >> y >> x2 >> y2 >> frames) || frames < 1)
                return fail("'drag' needs x1 y1 x2 y2 frames");
            if (frames > MaxDragFrames)
                return fail("a drag lasts at most " + std::to_string(MaxDragFrames) + " frames, not " +
                            std::to_string(frames));
            // Checked before the loop, so a drag over the limit appends nothing. The 2 stands for
            // its down and up, which are counted at the end of the line.
            if (events + static_cast<std::size_t>(frames) + 2 > MaxEvents)
                return fail("more than " + std::to_string(MaxEvents) + " events");
            events += static_cast<std::size_t>(frames);
            timeline.Append({frame, Action::Down, {x, y}});
            for (long long i = 1; i <= frames; ++i) {
                // t ends at 1, so the last move lands on the end point. A drag from x 0 to 100
                // over 4 frames from frame 10 moves to 25, 50, 75 and 100 on frames 11 to 14 and
                // lifts on 15.
                float t = static_cast<float>(i) / static_cast<float>(frames);
                timeline.Append({frame + i, Action::Move, {x + (x2 - x) * t, y + (y2 - y) * t}});
            }
            timeline.Append({frame + frames + 1, Action::Up, {x2, y2}});
        } else if (verb == "back") {
            timeline.Append({frame, Action::Back, {}});
        } else if (verb == "key") {
            std::string name;
            if (!(in >> name))
                return fail("'key' needs a key name");
            timeline.Append({frame, Action::Key, {}, name});
        } else if (verb == "quit") {
            timeline.Append({frame, Action::Quit, {}});
        } else if (verb == "kill") {
            timeline.Append({frame, Action::Kill, {}});
        } else if (verb == "probe") {
            std::string label;
            if (!(in >> label))
                return fail("'probe' needs a label");
            timeline.Append({frame, Action::Probe, {}, label});
        } else if (verb == "screenshot") {
            std::string file = RestOfLine(in);
            if (file.empty())
                return fail("'screenshot' needs a file");
            timeline.Append({frame, Action::Screenshot, {}, file});
        } else {
            return fail("unknown action '" + verb + "'");
        }
        // Two is the most a line other than a drag appends (a click), so the count never falls
        // below the real number of events.
        if ((events += 2) > MaxEvents)
            return fail("more than " + std::to_string(MaxEvents) + " events");
    }
    // A drag's events run ahead of later lines that name earlier frames, so file order isn't frame
    // order yet.
    timeline.SortParts();
    return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Opening a FIFO would wait for a writer and a device may never end: only plain files.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
        return fail("can't open " + file);
    if (!std::filesystem::is_regular_file(status))
        return fail(file + " is not a regular file");
    const auto size = std::filesystem::file_size(file, ec);
    // On an error file_size yields the largest value. Testing ec first keeps that from being
    // reported as a file too large; the check after the open reports it instead.
    if (!ec && size > MaxFileBytes)
        return fail(file + " is larger than " + std::to_string(MaxFileBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    if (ec || !in)
        return fail("can't open " + file);
    // Read no more than the bound even if the file grows meanwhile.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank since its size was taken gives fewer bytes; the zeros left over are cut
    // off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, error);
}

std::vector<InputTimeline::Event> InputTimeline::Apply(std::int64_t frame, Input& input, const Shows& shows) {
    std::vector<Event> other;
    while (m_Current < m_Parts.size()) {
        Part& part = m_Parts[m_Current];
        if (part.start < 0) {
            // Met on this frame: its "+0" events play now.
            bool negated = part.await[0] == '!';
            // Without a shows callback no await is met. Otherwise it holds while the answer equals
            // negated: "!menu" waits as long as menu shows.
            if (!shows || shows(std::string_view(part.await).substr(negated ? 1 : 0)) == negated)
                break;
            part.start = frame;
        }
        // An await met on frame 200 plays its "+5" event on 205. Thanks to <=, events of skipped
        // frames are caught up rather than lost.
        while (part.next < part.events.size() && part.start + part.events[part.next].frame <= frame) {
            const Event& e = part.events[part.next++];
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
            case Action::Key:
                input.KeyPress(e.label);
                break;
            default:
                other.push_back(e);
                break;
            }
        }
        // Events still lie ahead, so the part stays current. Once it has played out, the loop goes
        // on to the next await only if the part's last frame is already past: a script that opens
        // with an await has it checked on frame 1.
        if (part.next < part.events.size())
            break;
        // The next await is looked at from the next frame, after the screen took this part's input.
        if (++m_Current < m_Parts.size() &&
            part.start + (part.events.empty() ? 0 : part.events.back().frame) >= frame)
            break;
    }
    return other;
}

std::optional<std::string> InputTimeline::Waiting() const {
    if (m_Current < m_Parts.size() && m_Parts[m_Current].start < 0)
        return m_Parts[m_Current].await;
    return std::nullopt;
}

bool InputTimeline::Finished() const {
    return m_Current >= m_Parts.size();
}

} // namespace tc
