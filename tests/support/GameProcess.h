#pragma once

// Runs the built game and tools as a player's machine would, for end-to-end tests. The test
// target defines TC_GAME_BINARY and TC_TOOLS_BINARY.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tc::testing {

struct GameRun {
    int exitCode;
    std::string output;
};

inline GameRun RunTool(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline GameRun RunGame(const std::string& args) {
    // The test environment silences log files; the game under test writes its own.
    return RunTool("env -u TC_NO_LOG_FILE " + std::string(TC_GAME_BINARY) + " " + args);
}

inline std::string Tools() {
    return TC_TOOLS_BINARY;
}

// "save dump" of a profile.
inline std::string Dump(const std::filesystem::path& profile) {
    return RunTool(Tools() + " save dump --profile " + profile.string()).output;
}

// One numeric field of every row of a table, in row order.
inline std::vector<long long> TableColumn(const std::string& table, const std::string& field) {
    std::vector<long long> out;
    const std::string rows = RunTool(Tools() + " table " + table).output;
    const std::regex cell("\"" + field + "\":(-?[0-9]+)");
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), cell); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoll((*it)[1]));
    return out;
}

// An empty profile folder of its own for one test.
inline std::filesystem::path FreshProfile(const std::string& name) {
    auto profile = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    return profile;
}

// How to put the game in a window here: "" with a display, the xvfb-run prefix without one, or
// "-" when neither is there (the windowed test skips itself).
inline std::string WindowedPrefix() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return "";
    if (RunTool("command -v xvfb-run").exitCode == 0)
        return "xvfb-run -a -s '-screen 0 720x1280x24' ";
    return "-";
}

// Writes a timeline file into the profile and returns its path.
inline std::filesystem::path WriteTimeline(const std::filesystem::path& profile, const std::string& text) {
    auto file = profile / "play.timeline";
    std::ofstream(file) << text;
    return file;
}

// One object of a probe's interface dump: "<path> <x> <y> <w> <h>[ key=value]...".
struct ShownObject {
    std::string path;
    float x = 0, y = 0, width = 0, height = 0;
    std::string sprite;
    std::string text;
    bool buttonOff = false;
};

// What a timeline probe saw: the objects of the interface, in drawing order.
class ProbeView {
public:
    // The probe with this label in a game's output; empty when the output has none.
    static ProbeView Of(const std::string& output, const std::string& label) {
        ProbeView view;
        std::istringstream lines(output);
        std::string line;
        bool inside = false;
        const std::string begin = "probe " + label + " frame ", end = "end probe " + label;
        while (std::getline(lines, line)) {
            if (!inside) {
                inside = line.rfind(begin, 0) == 0;
                view.m_Found = view.m_Found || inside;
                continue;
            }
            if (line.rfind(end, 0) == 0)
                break;
            if (auto object = Parse(line))
                view.m_Objects.push_back(*object);
        }
        return view;
    }

    bool Found() const { return m_Found; }
    // The first shown object whose path ends with this one ("Board/MergeSlot 0/Fade").
    std::optional<ShownObject> Find(const std::string& tail) const {
        for (const auto& o : m_Objects)
            if (o.path == tail || (o.path.size() > tail.size() && o.path.ends_with("/" + tail)))
                return o;
        return std::nullopt;
    }
    bool Shows(const std::string& tail) const { return Find(tail).has_value(); }
    std::string TextOf(const std::string& tail) const {
        auto o = Find(tail);
        return o ? o->text : "<not shown: " + tail + ">";
    }
    std::string SpriteOf(const std::string& tail) const {
        auto o = Find(tail);
        return o ? o->sprite : "<not shown: " + tail + ">";
    }

private:
    static std::optional<ShownObject> Parse(const std::string& line) {
        static const std::regex shape(
            R"re(^(.*) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)((?: form=\S+)?(?: sprite=\S+)?)(?: text="((?:[^"\\]|\\.)*)")?( button=off)?$)re");
        std::smatch m;
        if (!std::regex_match(line, m, shape))
            return std::nullopt;
        ShownObject o;
        o.path = m[1];
        o.x = std::stof(m[2]);
        o.y = std::stof(m[3]);
        o.width = std::stof(m[4]);
        o.height = std::stof(m[5]);
        std::string extras = m[6];
        if (auto at = extras.find(" sprite="); at != std::string::npos)
            o.sprite = extras.substr(at + 8);
        o.text = m[7];
        o.buttonOff = m[8].matched;
        return o;
    }

    std::vector<ShownObject> m_Objects;
    bool m_Found = false;
};

} // namespace tc::testing
