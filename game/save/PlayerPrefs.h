#pragma once

#include "engine/core/BigInteger.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// The stored forms the saved progress builds on the store's int, float and string values:
// big numbers as decimal text, booleans as 0/1, 64-bit values in two halves, and arrays as
// Base64 blocks that start with a type byte (1 int, 2 bool, 3 string).
class PlayerPrefs {
public:
    // The decimal text under key. Text that is not a decimal integer logs an error naming the
    // key and gives the default for this run; the stored text stays as it is.
    static BigInteger GetBigInteger(const PreferenceStore& store, std::string_view key,
                                    std::string_view defaultText);
    static void SetBigInteger(PreferenceStore& store, std::string_view key, const BigInteger& value);

    // True only when the stored int is exactly 1.
    static bool GetBool(const PreferenceStore& store, std::string_view key, bool defaultValue = false);
    static void SetBool(PreferenceStore& store, std::string_view key, bool value);

    // key + "_lowBits" and key + "_highBits"; a missing half comes from the default's half.
    static std::int64_t GetLong(const PreferenceStore& store, std::string_view key,
                                std::int64_t defaultValue = 0);
    static void SetLong(PreferenceStore& store, std::string_view key, std::int64_t value);

    // Arrays: a missing key gives defaultSize copies of defaultValue; a key that does not decode
    // logs why and gives an empty array.
    static std::vector<int> GetIntArray(const PreferenceStore& store, std::string_view key,
                                        int defaultValue = 0, int defaultSize = 0);
    static void SetIntArray(PreferenceStore& store, std::string_view key, std::span<const int> values);
    static std::vector<bool> GetBoolArray(const PreferenceStore& store, std::string_view key,
                                          bool defaultValue = false, int defaultSize = 0);
    static void SetBoolArray(PreferenceStore& store, std::string_view key, const std::vector<bool>& values);
    static std::vector<std::string> GetStringArray(const PreferenceStore& store, std::string_view key,
                                                   std::string_view defaultValue = {}, int defaultSize = 0);
    // Refuses the whole array (stores nothing, logs why, returns false) when an entry is null
    // or 256 characters or longer.
    static bool SetStringArray(PreferenceStore& store, std::string_view key,
                               std::span<const std::optional<std::string>> values);
    static bool SetStringArray(PreferenceStore& store, std::string_view key,
                               std::span<const std::string> values);

    // The text forms alone (tools and tests). Decoders log with key as the array's name.
    static std::string EncodeIntArray(std::span<const int> values);
    static std::string EncodeBoolArray(const std::vector<bool>& values);
    static std::vector<int> DecodeIntArray(std::string_view key, std::string_view text);
    static std::vector<bool> DecodeBoolArray(std::string_view key, std::string_view text);
    static std::vector<std::string> DecodeStringArray(std::string_view key, std::string_view text);
};

} // namespace tc::game
