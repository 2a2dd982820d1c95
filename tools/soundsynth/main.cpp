// tc-soundsynth: synthesises every sound and tune of the game into <out>/<name>.wav. Run by
// the build; the recipes are code, so the files change only when this tool does.
#include "tools/soundsynth/Recipes.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sounds and music"};
    fs::path outDir;
    fs::path stamp;
    bool list = false;
    app.add_option("--out", outDir, "Folder the .wav files go to");
    app.add_option("--stamp", stamp, "File touched when every sound is written");
    app.add_flag("--list", list, "Print each sound's name and length instead of writing");
    // The macro returns from main itself on a bad argument or --help.
    CLI11_PARSE(app, argc, argv);

    // Handled before the --out check, so listing needs no folder. Each sound is still synthesised
    // in full, because its length is known only from the finished buffer.
    if (list) {
        for (const auto& recipe : tc::soundsynth::Recipes()) {
            auto buffer = recipe.make();
            std::printf("%s.wav %.2f s%s\n", std::string(recipe.name).c_str(), buffer.Seconds(),
                        buffer.Loop() ? " (loop)" : "");
        }
        return 0;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "tc-soundsynth: --out is required\n");
        return 2;
    }
    std::error_code ec;
    // The error code is not read here; a folder that can't be made shows up as a failed WriteWav
    // below.
    fs::create_directories(outDir, ec);
    for (const auto& recipe : tc::soundsynth::Recipes()) {
        const fs::path file = outDir / (std::string(recipe.name) + ".wav");
        // Written under a temporary name and then renamed, so a failed write never leaves a
        // partial file under the final .wav name.
        fs::path tmp = file;
        tmp += ".tmp";
        if (!recipe.make().WriteWav(tmp.string())) {
            std::fprintf(stderr, "tc-soundsynth: can't write %s\n", tmp.string().c_str());
            return 1;
        }
        fs::rename(tmp, file, ec);
        if (ec) {
            std::fprintf(stderr, "tc-soundsynth: can't write %s: %s\n", file.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // Reached only after every rename succeeded; an earlier failure returns 1 and leaves the stamp
    // untouched.
    if (!stamp.empty())
        std::ofstream(stamp) << "sounds\n";
    return 0;
}
