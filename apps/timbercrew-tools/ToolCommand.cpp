#include "apps/timbercrew-tools/ToolCommand.h"

#include <algorithm>

namespace tc::tools {

ToolCommand::ToolCommand(std::string name, Setup setup) {
    All().push_back({std::move(name), std::move(setup)});
}

std::vector<ToolCommand::Entry>& ToolCommand::All() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace tc::tools
