/*
 * Keeps the list of commands that static ToolCommand objects fill before main runs, and finds or
 * creates shared subcommand groups.
 */
#include "apps/timbercrew-tools/ToolCommand.h"

#include <algorithm>

namespace tc::tools {

ToolCommand::ToolCommand(std::string name, Setup setup) {
    All().push_back({std::move(name), std::move(setup)});
}

CLI::App& ToolCommand::Group(CLI::App& root, const std::string& name, const std::string& description) {
    // The filter that accepts everything matters: without one, CLI11 returns just the subcommands
    // already parsed, which during setup are none.
    for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name)
            return *sub;
    CLI::App* group = root.add_subcommand(name, description);
    group->require_subcommand(1);
    return *group;
}

std::vector<ToolCommand::Entry>& ToolCommand::All() {
    // A local static is built on first use, so commands can register whichever source file is
    // initialized first.
    static std::vector<Entry> entries;
    return entries;
}

} // namespace tc::tools
