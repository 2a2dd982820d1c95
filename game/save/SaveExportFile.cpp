/*
 * Writes store entries as a JSON text with a SHA-256 checksum and parses such a text back into
 * entries. Write and Checksum both take values through ValueText, and Parse hashes the entries it
 * has rebuilt, not the file's own value texts, so the two sides agree only while ValueText and the
 * kind names stay the same. Parse stops at the first problem and returns just the reason; entries
 * come back only after the checks have passed, and nothing here changes a store.
 */
#include "game/save/SaveExportFile.h"

#include "engine/core/Sha256.h"
#include "game/save/SaveKeyKind.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <set>

namespace tc::game {
namespace {

using Kind = PreferenceStore::Kind;
using Entry = PreferenceStore::Entry;

constexpr std::size_t kMaxKeyLength = 256;

const char* KindName(Kind kind) {
    return SaveKeyKind::Name(kind);
}

// Searches the names KindName gives, so reading and writing share one spelling; kind is left as it
// was when none matches.
bool KindOf(std::string_view name, Kind& kind) {
    for (Kind k : {Kind::Int, Kind::Float, Kind::String})
        if (name == KindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

template <typename T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: 12x stops early, 3000000000 is out of range for a 32-bit
    // int, and an empty text is no number.
    return ec == std::errc() && ptr == end;
}

SaveExportFile::Parsed Refused(std::string why) {
    SaveExportFile::Parsed parsed;
    parsed.error = std::move(why);
    return parsed;
}

} // namespace

std::string SaveExportFile::ValueText(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Int:
        return std::to_string(entry.intValue);
    case Kind::Float:
        // The shortest text that reads back as the same float.
        return fmt::format("{}", entry.floatValue);
    case Kind::String:
        return entry.stringValue;
    }
    return {};
}

std::string SaveExportFile::Checksum(const std::vector<Entry>& entries) {
    // Lengths first, so no choice of texts can make two different lists hash alike.
    Sha256 hash;
    for (const Entry& e : entries) {
        const std::string value = ValueText(e);
        // A key ab of kind K with value 5 is hashed as 2:abK:1:5. Order counts too: the same
        // entries in another order give another digest.
        hash.Update(fmt::format("{}:{}{}:{}:{}", e.key.size(), e.key, KindName(e.kind), value.size(), value));
    }
    return hash.HexDigest();
}

std::string SaveExportFile::Write(const std::vector<Entry>& entries, std::string_view exportedAt,
                                  std::string& error) {
    nlohmann::ordered_json file;
    file["format"] = Format;
    file["version"] = Version;
    file["exported"] = exportedAt;
    // ordered_json keeps its members in a vector, so adding sha256 below may move this array; the
    // reference must not be used after that.
    auto& keys = file["keys"] = nlohmann::ordered_json::array();
    for (const Entry& e : entries)
        keys.push_back({{"key", e.key}, {"kind", KindName(e.kind)}, {"value", ValueText(e)}});
    file["sha256"] = Checksum(entries);
    // dump throws on a string that is not valid UTF-8; the caller then gets an empty text and the
    // reason in error.
    try {
        return file.dump(1) + "\n";
    } catch (const nlohmann::json::exception&) {
        error = "the save holds a text that is not UTF-8";
        return {};
    }
}

SaveExportFile::Parsed SaveExportFile::Parse(std::string_view text) {
    if (text.size() > MaxBytes)
        return Refused(fmt::format("the file is larger than {} MB", MaxBytes >> 20));
    // With exceptions off, bad JSON gives a discarded value instead of a throw.
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object())
        return Refused("the file is not a saved game export (not JSON)");
    if (!file.contains("format") || file["format"] != Format)
        return Refused("the file is not a saved game export (no \"format\": \"timbercrew-save\")");
    if (!file.contains("version") || !file["version"].is_number_integer())
        return Refused("the file has no version");
    const auto version = file["version"].get<std::int64_t>();
    // Tested before the key list, since a newer version may lay that out differently and should be
    // refused for its version.
    if (version > Version)
        return Refused(fmt::format("the file was written by a newer game (version {}, this game reads {})",
                                   version, Version));
    if (version < 1)
        return Refused(fmt::format("the file has an unknown version {}", version));
    if (!file.contains("keys") || !file["keys"].is_array())
        return Refused("the file has no list of keys");
    if (!file.contains("sha256") || !file["sha256"].is_string())
        return Refused("the file has no checksum");

    Parsed parsed;
    std::set<std::string, std::less<>> seen;
    for (const auto& item : file["keys"]) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("kind") || !item["kind"].is_string() || !item.contains("value") ||
            !item["value"].is_string())
            return Refused("an entry of the key list is not {\"key\", \"kind\", \"value\"} texts");
        Entry e;
        e.key = item["key"].get<std::string>();
        const std::string kindName = item["kind"].get<std::string>();
        const std::string value = item["value"].get<std::string>();
        if (e.key.empty() || e.key.size() > kMaxKeyLength)
            return Refused(fmt::format("a key is empty or longer than {} characters", kMaxKeyLength));
        if (!seen.insert(e.key).second)
            return Refused(fmt::format("the key {} is listed twice", e.key));
        if (!KindOf(kindName, e.kind))
            return Refused(fmt::format("{} has the unknown kind '{}'", e.key, kindName));
        // A key without a known kind is accepted with the kind the file gives.
        if (auto known = SaveKeyKind::Of(e.key); known && *known != e.kind)
            return Refused(fmt::format("{} is saved as {}, not {}", e.key, KindName(*known), kindName));
        if ((e.kind == Kind::Int && !ParseWhole(value, e.intValue)) ||
            (e.kind == Kind::Float && !ParseWhole(value, e.floatValue)))
            return Refused(fmt::format("{} holds '{}', which is not {}", e.key, value,
                                       e.kind == Kind::Int ? "a 32-bit int" : "a float"));
        if (e.kind == Kind::String)
            e.stringValue = value;
        parsed.entries.push_back(std::move(e));
    }
    // Must come before the sort, because Write hashed the entries in the order the file lists
    // them.
    if (Checksum(parsed.entries) != file["sha256"].get<std::string>())
        return Refused("the checksum does not match: the file was changed or damaged after it was written");
    // Duplicate keys were refused above, so sorting by key gives exactly one possible order.
    std::sort(parsed.entries.begin(), parsed.entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    if (file.contains("exported") && file["exported"].is_string())
        parsed.exported = file["exported"].get<std::string>();
    return parsed;
}

} // namespace tc::game
