#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tc::tools {

// A subcommand of timbercrew-tools. Each command lives in its own source file and registers
// itself with a static ToolCommand object:
//   static tc::tools::ToolCommand s_Command("csv", [](CLI::App& app, int& exitCode) { ... });
// The setup function adds the subcommand (and its options and callback) to the app; the
// callback writes the process exit code.
class ToolCommand {
public:
    using Setup = std::function<void(CLI::App& root, int& exitCode)>;
    ToolCommand(std::string name, Setup setup);

    struct Entry {
        std::string name;
        Setup setup;
    };
    static std::vector<Entry>& All();

    // The subcommand group NAME of root ("save" of "save dump" and "save set"), added by
    // whichever command's setup comes first.
    static CLI::App& Group(CLI::App& root, const std::string& name, const std::string& description);
};

} // namespace tc::tools
