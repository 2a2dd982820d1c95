// timbercrew-tools save export FILE [--profile DIR] and save import FILE [--profile DIR]: carry
// a save in one text file. Export reads the store only, so it works while a game runs; import
// checks the whole file first, keeps the save it replaces as a backup and is refused while a
// game runs on the profile.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/ProfileStore.h"
#include "game/save/SaveTransfer.h"

#include <iostream>

namespace {

struct TransferRequest {
    std::string file;
    std::string profile;

    std::filesystem::path Dir() const {
        return profile.empty() ? tc::ProfilePaths::DefaultProfileDir() : std::filesystem::path(profile);
    }
};

int Export(const TransferRequest& r) {
    auto opened = tc::SqlitePreferenceStore::OpenReadOnly(tc::ProfilePaths::PrefsFile(r.Dir()));
    if (!opened.store) {
        std::cerr << "save export: " << opened.error << "\n";
        return 1;
    }
    std::string error;
    if (!tc::game::SaveTransfer::Export(*opened.store, r.file, error)) {
        std::cerr << "save export: " << error << "\n";
        return 1;
    }
    std::cout << "Exported " << opened.store->Dump().size() << " keys to " << r.file << "\n";
    return 0;
}

int Import(const TransferRequest& r) {
    // Checked whole before the profile is opened: a refused file leaves every file as it was.
    auto parsed = tc::game::SaveTransfer::Read(r.file);
    if (!parsed.error.empty()) {
        std::cerr << "save import: " << parsed.error << ". Nothing was changed.\n";
        return 2;
    }
    const auto dir = r.Dir();
    auto opened = tc::ProfileStore::Open(dir);
    if (!opened.store) {
        std::cerr << "save import: " << opened.error << "\n";
        return 1;
    }
    if (!opened.userMessage.empty())
        std::cerr << opened.userMessage << "\n";
    std::string error;
    if (!tc::game::SaveTransfer::Import(*opened.store, dir, parsed, error)) {
        std::cerr << "save import: " << error << "\n";
        return 1;
    }
    std::cout << "Imported " << parsed.entries.size() << " keys from " << r.file << " (written "
              << parsed.exported << ")\n";
    return 0;
}

void AddTransfer(CLI::App& save, const char* name, const char* description,
                 int (*run)(const TransferRequest&), int& exitCode) {
    auto* command = save.add_subcommand(name, description);
    auto request = std::make_shared<TransferRequest>();
    command->add_option("file", request->file, "The export file")->required();
    command->add_option("--profile", request->profile, "Profile folder (default: $XDG_DATA_HOME/timbercrew)");
    command->callback([request, run, &exitCode] { exitCode = run(*request); });
}

tc::tools::ToolCommand s_SaveTransfer("save transfer", [](CLI::App& root, int& exitCode) {
    auto& save = tc::tools::ToolCommand::Group(root, "save", "Inspect and prepare saved progress");
    AddTransfer(save, "export", "Write the whole save to one text file (versioned, with a checksum)", Export,
                exitCode);
    AddTransfer(
        save, "import",
        "Replace the save with an export file's, after checking it whole; the old save is kept as a backup",
        Import, exitCode);
});

} // namespace
