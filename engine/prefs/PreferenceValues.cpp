/*
 * Holds typed values in a sorted map and converts them on read when the caller asks for another
 * kind. A getter first looks for the key, then for the exact kind, and only then goes through the
 * As... helpers and Converted, which logs and picks the result. Reads never change the stored
 * value, so a mismatched key warns again on each read until it is set with the kind it is read as.
 */
#include "engine/prefs/PreferenceValues.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tc {

namespace {

// The indexes follow the order of the alternatives in Value, so reordering the variant would
// mislabel the warnings.
const char* KindName(const PreferenceValues::Value& value) {
    return value.index() == 0 ? "an int" : value.index() == 1 ? "a float" : "text";
}

// Shortens text for log messages only; 64 bytes pass whole, 65 are cut to 64 plus dots.
std::string ShortText(const std::string& text) {
    return text.size() <= 64 ? text : text.substr(0, 64) + "...";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1".
std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Accepts the text only if the number uses all of it: "12" parses, while "12x", " 12" and an empty
// text give nullopt, as does a number out of range for T.
template <typename T> std::optional<T> ParseWhole(const std::string& text) {
    T out{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return out;
}

// Callers must have ruled out an int already: what is not a float is taken as a string, and
// std::get throws on any other kind.
std::optional<int> AsInt(const PreferenceValues::Value& value) {
    if (const float* f = std::get_if<float>(&value)) {
        // Only a float that is a whole int converts: 2.5 as a level would be a guess.
        if (std::isfinite(*f) && std::trunc(*f) == *f && *f >= -2147483648.f && *f < 2147483648.f)
            return static_cast<int>(*f);
        return std::nullopt;
    }
    return ParseWhole<int>(std::get<std::string>(value));
}

std::optional<float> AsFloat(const PreferenceValues::Value& value) {
    // Large ints can round here, since a float holds whole numbers exactly only up to 16777216:
    // 16777217 becomes 16777216.
    if (const int* i = std::get_if<int>(&value))
        return static_cast<float>(*i);
    auto f = ParseWhole<float>(std::get<std::string>(value));
    // from_chars also accepts "inf" and "nan", so those texts are turned away here.
    return f && std::isfinite(*f) ? f : std::nullopt;
}

// Expects an int or a float; a string would make std::get throw, so ValueText and GetString deal
// with strings first.
std::string AsString(const PreferenceValues::Value& value) {
    if (const int* i = std::get_if<int>(&value))
        return std::to_string(*i);
    return FloatText(std::get<float>(value));
}

std::string ValueText(const PreferenceValues::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return "\"" + ShortText(*s) + "\"";
    return AsString(value);
}

// Every mismatched read ends here, with a warning whether or not the conversion worked. For a
// stored text "abc" read as an int with default 3, converted is empty and 3 is returned.
template <typename T>
T Converted(std::string_view key, const PreferenceValues::Value& value, const char* wanted,
            std::optional<T> converted, T defaultValue) {
    if (converted) {
        Log::Warning("Preference {} holds {} {} where {} is expected; read as {}", key, KindName(value),
                     ValueText(value), wanted, ValueText(PreferenceValues::Value(*converted)));
        return *converted;
    }
    Log::Warning("Preference {} holds {} {} that does not read as {}; using {}", key, KindName(value),
                 ValueText(value), wanted, ValueText(PreferenceValues::Value(defaultValue)));
    return defaultValue;
}

} // namespace

int PreferenceValues::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    if (const int* v = std::get_if<int>(&it->second))
        return *v;
    return Converted(key, it->second, "an int", AsInt(it->second), defaultValue);
}

float PreferenceValues::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    if (const float* v = std::get_if<float>(&it->second))
        return *v;
    return Converted(key, it->second, "a float", AsFloat(it->second), defaultValue);
}

std::string PreferenceValues::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second))
        return *v;
    // Numbers always have a text form, so this conversion never falls back to the default.
    return Converted(key, it->second, "text", std::optional<std::string>(AsString(it->second)),
                     std::string(defaultValue));
}

// The lookup takes the string_view as it is, and a key string is built only for a new key. Setting
// a key that held a number changes its kind to text.
void PreferenceValues::Set(std::string_view key, std::string_view value) {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::string(value));
    else if (auto* s = std::get_if<std::string>(&it->second))
        s->assign(value); // reuses the text's buffer
    else
        it->second = std::string(value);
}

void PreferenceValues::Erase(std::string_view key) {
    if (auto it = m_Values.find(key); it != m_Values.end())
        m_Values.erase(it);
}

namespace {

template <typename V> PreferenceStore::Entry ToEntry(const std::string& key, const V& value) {
    PreferenceStore::Entry e{key, PreferenceStore::Kind::Int};
    if (const int* i = std::get_if<int>(&value)) {
        e.intValue = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        e.kind = PreferenceStore::Kind::Float;
        e.floatValue = *f;
    } else {
        e.kind = PreferenceStore::Kind::String;
        e.stringValue = std::get<std::string>(value);
    }
    return e;
}

} // namespace

// The entry is left untouched when the key is missing. Together with SetEntry it lets a caller
// save a value and put it back with its kind.
bool PreferenceValues::Find(std::string_view key, PreferenceStore::Entry& entry) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return false;
    entry = ToEntry(it->first, it->second);
    return true;
}

void PreferenceValues::SetEntry(const PreferenceStore::Entry& entry) {
    switch (entry.kind) {
    case PreferenceStore::Kind::Int:
        Set(entry.key, entry.intValue);
        break;
    case PreferenceStore::Kind::Float:
        Set(entry.key, entry.floatValue);
        break;
    case PreferenceStore::Kind::String:
        Set(entry.key, std::string_view(entry.stringValue));
        break;
    }
}

std::vector<PreferenceStore::Entry> PreferenceValues::Dump() const {
    std::vector<PreferenceStore::Entry> out;
    out.reserve(m_Values.size());
    for (const auto& [key, value] : m_Values)
        out.push_back(ToEntry(key, value));
    return out;
}

} // namespace tc
