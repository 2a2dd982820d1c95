// timbercrew-tools save set KEY KIND VALUE [--profile DIR]: writes one preference key, to put a
// profile into a state worth testing or to mend a save by hand. Refused while a game runs on the
// profile (it holds the lock), so the game never reads a store changed under it.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/ProfileStore.h"
#include "game/save/SaveKeyKind.h"

#include <charconv>
#include <iostream>

namespace {

struct SetRequest {
    std::string profile;
    std::string key;
    std::string kind;
    std::string value;
};

template <typename T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

int Set(const SetRequest& r) {
    // A bad value is refused before the profile is touched. A game key written as another kind
    // than the game saves it would read back converted or as its default.
    if (auto known = tc::game::SaveKeyKind::Of(r.key); known && r.kind != "delete") {
        const char* wanted = tc::game::SaveKeyKind::Name(*known);
        if (r.kind != wanted) {
            std::cerr << "save set: " << r.key << " is saved as " << wanted << ", not " << r.kind << "\n";
            return 2;
        }
    }
    int i = 0;
    float f = 0;
    if ((r.kind == "int" && !ParseNumber(r.value, i)) || (r.kind == "float" && !ParseNumber(r.value, f))) {
        std::cerr << "'" << r.value << "' is not " << (r.kind == "int" ? "an int" : "a float") << "\n";
        return 2;
    }
    const std::filesystem::path dir =
        r.profile.empty() ? tc::ProfilePaths::DefaultProfileDir() : std::filesystem::path(r.profile);
    auto opened = tc::ProfileStore::Open(dir);
    if (!opened.store) {
        std::cerr << opened.error << "\n";
        return 1;
    }
    if (!opened.userMessage.empty())
        std::cerr << opened.userMessage << "\n";
    auto& store = *opened.store;
    if (r.kind == "int")
        store.SetInt(r.key, i);
    else if (r.kind == "float")
        store.SetFloat(r.key, f);
    else if (r.kind == "string")
        store.SetString(r.key, r.value);
    else
        store.DeleteKey(r.key);
    store.Save();
    return 0;
}

tc::tools::ToolCommand s_SaveSet("save set", [](CLI::App& root, int& exitCode) {
    auto& save = tc::tools::ToolCommand::Group(root, "save", "Inspect and prepare saved progress");
    auto* set = save.add_subcommand("set", "Write one preference key (kind: int, float, string, or delete)");
    auto request = std::make_shared<SetRequest>();
    set->add_option("key", request->key, "Preference key")->required();
    set->add_option("kind", request->kind, "int, float, string, or delete")
        ->required()
        ->check(CLI::IsMember({"int", "float", "string", "delete"}));
    set->add_option("value", request->value, "The value (none for delete)");
    set->add_option("--profile", request->profile, "Profile folder (default: $XDG_DATA_HOME/timbercrew)");
    set->callback([request, &exitCode] {
        if (request->kind != "delete" && request->value.empty() && request->kind != "string") {
            std::cerr << "save set: a value is needed\n";
            exitCode = 2;
            return;
        }
        exitCode = Set(*request);
    });
});

} // namespace
