// timbercrew-tools save dump [--profile DIR]: every key of a profile's preference store with
// its kind and raw value, and the decoded elements of the player data's array keys.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/save/SaveDump.h"

#include <iostream>

namespace {

int Dump(const std::string& profile) {
    const std::filesystem::path dir =
        profile.empty() ? tc::ProfilePaths::DefaultProfileDir() : std::filesystem::path(profile);
    const auto file = tc::ProfilePaths::PrefsFile(dir);
    // Read-only: works while a game runs on the profile and never changes the file.
    auto opened = tc::SqlitePreferenceStore::OpenReadOnly(file);
    if (!opened.store) {
        std::cerr << opened.error << "\n";
        return 1;
    }
    std::cout << "# " << file.string() << "\n";
    std::cout << tc::game::SaveDump::Write(*opened.store);
    return 0;
}

tc::tools::ToolCommand s_SaveDump("save", [](CLI::App& root, int& exitCode) {
    auto& save = tc::tools::ToolCommand::Group(root, "save", "Inspect and prepare saved progress");
    auto* dump = save.add_subcommand("dump", "Print every preference key with its kind and value");
    auto profile = std::make_shared<std::string>();
    dump->add_option("--profile", *profile, "Profile folder (default: $XDG_DATA_HOME/timbercrew)");
    dump->callback([profile, &exitCode] { exitCode = Dump(*profile); });
});

} // namespace
