// timbercrew-tools save dump [--profile DIR]: every key of a profile's preference store with
// its kind and raw value, and the decoded elements of the player data's array keys.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"

#include <fmt/format.h>

#include <iostream>
#include <map>

namespace {

namespace Key = tc::game::Constant::SaveKey;
using tc::game::PlayerPrefs;

enum class ArrayForm { Int, Bool, String };

const std::map<std::string_view, ArrayForm>& ArrayKeys() {
    static const std::map<std::string_view, ArrayForm> keys{
        {Key::ThemeLevel, ArrayForm::Int},
        {Key::SpeedLevel, ArrayForm::Int},
        {Key::CountLevel, ArrayForm::Int},
        {Key::CapacityLevel, ArrayForm::Int},
        {Key::MergeSlotCharacterIDs, ArrayForm::Int},
        {Key::MergeSlotCharacterPrice, ArrayForm::String},
        {Key::CharacterBuyTimes, ArrayForm::Int},
        {Key::ThemeProgress, ArrayForm::Int},
        {Key::ThemeAreaIndex, ArrayForm::Int},
        {Key::ThemeBossStageState, ArrayForm::Bool},
        {Key::ThemeNormalTreeProgress, ArrayForm::Int},
    };
    return keys;
}

std::string Decoded(std::string_view key, ArrayForm form, std::string_view text) {
    switch (form) {
    case ArrayForm::Int:
        return fmt::format("[{}]", fmt::join(PlayerPrefs::DecodeIntArray(key, text), ", "));
    case ArrayForm::Bool: {
        std::vector<std::string_view> names;
        for (bool b : PlayerPrefs::DecodeBoolArray(key, text))
            names.push_back(b ? "true" : "false");
        return fmt::format("[{}]", fmt::join(names, ", "));
    }
    case ArrayForm::String: {
        std::vector<std::string> quoted;
        for (auto& s : PlayerPrefs::DecodeStringArray(key, text))
            quoted.push_back(fmt::format("\"{}\"", s));
        return fmt::format("[{}]", fmt::join(quoted, ", "));
    }
    }
    return {};
}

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
    for (const auto& e : opened.store->Dump()) {
        switch (e.kind) {
        case tc::PreferenceStore::Kind::Int:
            std::cout << fmt::format("{}\tint\t{}\n", e.key, e.intValue);
            break;
        case tc::PreferenceStore::Kind::Float:
            std::cout << fmt::format("{}\tfloat\t{}\n", e.key, e.floatValue);
            break;
        case tc::PreferenceStore::Kind::String:
            std::cout << fmt::format("{}\tstring\t{}\n", e.key, e.stringValue);
            if (auto it = ArrayKeys().find(e.key); it != ArrayKeys().end())
                std::cout << "\t= " << Decoded(e.key, it->second, e.stringValue) << "\n";
            break;
        }
    }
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
