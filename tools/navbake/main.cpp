// tc-navbake: bakes the navigation graph of every level file it is given into
// <out>/<path_asset>.bytes. Run by the build; writes a file only when its bytes change, and
// removes graphs it wrote before that no level asks for any more.
#include "engine/core/Log.h"
#include "engine/nav/NavBaker.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty vector, the same as an empty file, so a caller that
// cares must check for existence itself.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns true when the file already holds these bytes, leaving its timestamp alone so that later
// build steps see no change. Otherwise the bytes go to a temporary file beside the target, which
// is then renamed over it, so a failed write leaves the old graph in place.
bool WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && ReadFile(path) == bytes)
        return true;
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename; the data is flushed by then, and
        // Windows would refuse to rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// A graph name becomes a file name: refuse anything that could leave the output folder.
bool SafeName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the character check below rules out path
    // separators and drive colons.
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

} // namespace

// Bakes every level into memory first and writes only when none has failed. A bad level is logged
// and skipped, so one run reports the problems of all levels before it returns 1.
int main(int argc, char** argv) {
    tc::Log::Init();
    CLI::App app{"Bakes the levels' navigation graphs"};
    fs::path outDir;
    fs::path stamp;
    std::vector<fs::path> levels;
    fs::path levelRoot;
    tc::NavBakeSettings settings;
    app.add_option("--out", outDir, "folder of the graphs (the PathfindingGraph asset folder)")->required();
    app.add_option("--root", levelRoot,
                   "the level folder; names levels without \"path_asset\" by their path below it");
    app.add_option("--stamp", stamp, "file listing the graphs written, for the build and for clean-up");
    app.add_option("--cell-size", settings.cellSize, "voxel size on the x-z plane");
    app.add_option("--tile-cells", settings.tileCells, "tile edge in voxels (8-255)");
    app.add_option("--agent-radius", settings.agentRadius, "radius the walkable area is eroded by");
    app.add_option("levels", levels, "level files (JSON)");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    fs::create_directories(outDir, ec);
    // Graph name to the level that first asked for it and the encoded bytes; the level is kept for
    // the clash message.
    std::map<std::string, std::pair<fs::path, std::vector<std::uint8_t>>> graphs;
    std::set<std::string> clashes;
    int failures = 0;
    for (auto& level : levels) {
        nlohmann::json json;
        try {
            std::ifstream in(level);
            json = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            tc::Log::Error("{}: not valid JSON ({})", level.string(), e.what());
            ++failures;
            continue;
        }
        std::string error;
        // Without a root, "maps/forest.json" falls back to "forest".
        std::string fallback =
            levelRoot.empty() ? level.stem().string() : tc::NavLevelInput::DefaultGraphName(level, levelRoot);
        auto input = tc::NavLevelInput::FromLevelJson(json, fallback, &error);
        if (!input) {
            // An empty error means that the level has no navigation block, which is allowed; only
            // a filled one counts as a failure.
            if (error.empty()) {
                tc::Log::Warning("{}: no \"navigation\" block; no graph baked.", level.string());
            } else {
                tc::Log::Error("{}: {}", level.string(), error);
                ++failures;
            }
            continue;
        }
        if (!SafeName(input->pathAsset)) {
            tc::Log::Error("{}: \"path_asset\" '{}' is not a plain file name.", level.string(),
                           input->pathAsset);
            ++failures;
            continue;
        }
        auto graph = tc::NavBaker::Bake(*input, settings, &error);
        if (!graph) {
            tc::Log::Error("{}: baking failed: {}", level.string(), error);
            ++failures;
            continue;
        }
        auto bytes = tc::NavGraphFormat::Encode(*graph);
        auto [it, added] = graphs.emplace(input->pathAsset, std::make_pair(level, bytes));
        // Levels may share a graph name as long as their bytes are equal; the graph is then
        // written once.
        if (!added && it->second.second != bytes) {
            // Neither level may walk on the other's ground; the game logs the missing graph.
            tc::Log::Error(
                "{} and {} both name the graph '{}' with different ground; neither is baked. Give each "
                "level its own \"path_asset\".",
                it->second.first.string(), level.string(), input->pathAsset);
            // Only noted here and erased after the loop. If the entry were erased at once, a third
            // level with the same name would be added as if nothing had clashed. A clash does not
            // count as a failure, so the other graphs are still written.
            clashes.insert(input->pathAsset);
        }
    }
    for (auto& name : clashes)
        graphs.erase(name);
    // Leaving here keeps the graphs and the stamp of the previous run untouched.
    if (failures > 0)
        return 1;

    std::set<std::string> written;
    for (auto& [name, entry] : graphs) {
        fs::path file = outDir / (name + ".bytes");
        if (!WriteIfChanged(file, entry.second)) {
            tc::Log::Error("cannot write {}", file.string());
            return 1;
        }
        // Unchanged files are listed too; otherwise the clean-up below would delete them.
        written.insert(file.filename().string());
    }
    if (!stamp.empty()) {
        // Graphs listed by the previous run and not written now belong to levels that are gone.
        std::ifstream previous(stamp);
        // The stamp is a file on disk, so its lines pass the same name check before they are used
        // for deleting. Files that it doesn't list are never touched, and without a stamp nothing
        // is removed.
        for (std::string line; std::getline(previous, line);)
            if (SafeName(line) && !written.count(line))
                fs::remove(outDir / line, ec);
        // The old list must be read to the end and closed before the same file is truncated for
        // the new one.
        previous.close();
        std::ofstream out(stamp, std::ios::trunc);
        for (auto& name : written)
            out << name << '\n';
    }
    tc::Log::Info("navbake: {} graph(s) in {}", written.size(), outDir.string());
    return 0;
}
