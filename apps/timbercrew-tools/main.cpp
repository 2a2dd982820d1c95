/*
 * Lets each registered command add itself to the CLI app, then parses the arguments; the chosen
 * command's callback runs inside parse and leaves its result in exitCode.
 */
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    tc::Log::Init(true);
    CLI::App app{"timbercrew-tools: designer and save tools for Timbercrew"};
    app.require_subcommand(1);
    int exitCode = 0;
    auto& commands = tc::tools::ToolCommand::All();
    // Registration order depends on static initialization across source files; sorting gives the
    // help a stable order.
    std::sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (auto& command : commands)
        command.setup(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here too, as a ParseError for which exit returns 0.
        return app.exit(e);
    }
    return exitCode;
}
