/*
 * Prints a store as text, one entry after another in the order Dump gives them. Write formats the
 * raw value by its kind, then looks a string's key up in ArrayKeys to learn which PlayerPrefs
 * decoder applies, and Decoded renders the elements for a second line. The store is only read.
 */
#include "game/save/SaveDump.h"

#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"

#include <fmt/format.h>

#include <map>
#include <string_view>
#include <vector>

namespace tc::game {

namespace {

namespace Key = Constant::SaveKey;

enum class ArrayForm { Int, Bool, String };

const std::map<std::string_view, ArrayForm>& ArrayKeys() {
    // Built once, on first use. A new array key of the player data must be added here with its
    // form, or the dump shows only its encoded text.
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
    // A text that does not decode shows as [], the same as an empty array; the decoder's log line
    // tells them apart.
    case ArrayForm::Int:
        return fmt::format("[{}]", fmt::join(PlayerPrefs::DecodeIntArray(key, text), ", "));
    case ArrayForm::Bool: {
        std::vector<std::string_view> names;
        for (bool b : PlayerPrefs::DecodeBoolArray(key, text))
            names.push_back(b ? "true" : "false");
        return fmt::format("[{}]", fmt::join(names, ", "));
    }
    case ArrayForm::String: {
        // Quotes keep empty strings and strings with commas readable: the elements 0 and -1 print
        // as ["0", "-1"].
        std::vector<std::string> quoted;
        for (auto& s : PlayerPrefs::DecodeStringArray(key, text))
            quoted.push_back(fmt::format("\"{}\"", s));
        return fmt::format("[{}]", fmt::join(quoted, ", "));
    }
    }
    return {};
}

} // namespace

std::string SaveDump::Write(const PreferenceStore& store) {
    std::string out;
    for (const auto& e : store.Dump()) {
        switch (e.kind) {
        case PreferenceStore::Kind::Int:
            out += fmt::format("{}\tint\t{}\n", e.key, e.intValue);
            break;
        case PreferenceStore::Kind::Float:
            out += fmt::format("{}\tfloat\t{}\n", e.key, e.floatValue);
            break;
        case PreferenceStore::Kind::String:
            out += fmt::format("{}\tstring\t{}\n", e.key, e.stringValue);
            if (auto it = ArrayKeys().find(e.key); it != ArrayKeys().end())
                out += "\t= " + Decoded(e.key, it->second, e.stringValue) + "\n";
            break;
        }
    }
    return out;
}

} // namespace tc::game
