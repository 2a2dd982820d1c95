/*
 * Adds the version subcommand, which prints a fixed string and leaves the exit code alone.
 */
#include "apps/timbercrew-tools/ToolCommand.h"

#include <iostream>

namespace {

tc::tools::ToolCommand s_Version("version", [](CLI::App& root, int&) {
    auto* cmd = root.add_subcommand("version", "Print the tools' version");
    cmd->callback([] { std::cout << "timbercrew-tools 0.1.0\n"; });
});

} // namespace
