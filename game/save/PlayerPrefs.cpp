/*
 * Turns big numbers, booleans, 64-bit values and arrays into int and string entries of a
 * PreferenceStore and reads them back. Array setters encode a byte block and store it with one
 * SetString; array getters test HasKey first, so defaults serve only a missing key, while a
 * present but damaged text goes through its decoder and comes back empty. Encoders and decoders
 * must agree on the byte layout and the type constants: a change to either makes arrays in
 * existing saves unreadable.
 */
#include "game/save/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "game/save/Base64.h"

#include <algorithm>

namespace tc::game {
namespace {

constexpr std::uint8_t kIntArrayType = 1;
constexpr std::uint8_t kBoolArrayType = 2;
constexpr std::uint8_t kStringArrayType = 3;
// A string's length is stored in one byte, so 255 is the largest that fits.
constexpr std::size_t kMaxStringLength = 255;

// Appends four bytes, lowest first, whatever the machine's byte order: 258 becomes 02 01 00 00.
// The unsigned copy makes a negative value a plain bit pattern, so -2 becomes FE FF FF FF.
void PutInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Rebuilds the value from the highest byte down, undoing PutInt32. There is no bounds test here:
// the caller must have checked that four bytes exist from at on.
std::int32_t GetInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | bytes[at + static_cast<std::size_t>(k)];
    return static_cast<std::int32_t>(v);
}

void Corrupt(std::string_view key) {
    Log::Error("Corrupt preference file for {}", key);
}

std::string LongKey(std::string_view key, std::string_view half) {
    std::string out(key);
    out += half;
    return out;
}

// The shared part of both string-array setters; entry(i) is null for a null entry.
template <typename Entry>
bool WriteStringArray(PreferenceStore& store, std::string_view key, std::size_t count, Entry entry) {
    // The block holds the type byte and then one length byte per string; the characters follow in
    // joined without separators. The strings 0 and -1 give the bytes 03 01 02 and are stored as
    // AwEC|0-1.
    std::vector<std::uint8_t> block{kStringArrayType};
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* s = entry(i);
        // Returning from inside the loop leaves the key's earlier value in place, since the store
        // is written only after the last entry has passed.
        if (!s) {
            Log::Error("Can't save null entries in the string array when setting {}", key);
            return false;
        }
        if (s->size() > kMaxStringLength) {
            Log::Error("Strings cannot be longer than 255 characters when setting {}", key);
            return false;
        }
        block.push_back(static_cast<std::uint8_t>(s->size()));
        joined += *s;
    }
    store.SetString(key, Base64::Encode(block) + "|" + joined);
    return true;
}

} // namespace

BigInteger PlayerPrefs::GetBigInteger(const PreferenceStore& store, std::string_view key,
                                      std::string_view defaultText) {
    const BigInteger fallback = BigInteger::ParseOr(defaultText, BigInteger());
    if (!store.HasKey(key))
        return fallback;
    const std::string text = store.GetString(key, defaultText);
    if (auto value = BigInteger::Parse(text))
        return std::move(*value);
    Log::Error("Preference {} holds \"{}\", which is not a whole number; using {} until it changes", key,
               text.substr(0, 64), fallback.ToString());
    return fallback;
}

void PlayerPrefs::SetBigInteger(PreferenceStore& store, std::string_view key, const BigInteger& value) {
    store.SetString(key, value.ToString());
}

bool PlayerPrefs::GetBool(const PreferenceStore& store, std::string_view key, bool defaultValue) {
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefs::SetBool(PreferenceStore& store, std::string_view key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

std::int64_t PlayerPrefs::GetLong(const PreferenceStore& store, std::string_view key,
                                  std::int64_t defaultValue) {
    const auto bits = static_cast<std::uint64_t>(defaultValue);
    // Both halves become unsigned before they are joined; a negative low half would otherwise
    // extend its sign over the high half. 4294967295 is stored as low -1 and high 0 and must not
    // come back as -1.
    const auto low = static_cast<std::uint32_t>(
        store.GetInt(LongKey(key, "_lowBits"), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))));
    const auto high = static_cast<std::uint32_t>(store.GetInt(
        LongKey(key, "_highBits"), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

void PlayerPrefs::SetLong(PreferenceStore& store, std::string_view key, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // The halves are two separate writes, so a caller that needs them saved together must have a
    // batch open.
    store.SetInt(LongKey(key, "_lowBits"), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    store.SetInt(LongKey(key, "_highBits"),
                 static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::string PlayerPrefs::EncodeIntArray(std::span<const int> values) {
    std::vector<std::uint8_t> block{kIntArrayType};
    block.reserve(1 + values.size() * 4);
    for (int v : values)
        PutInt32(block, v);
    return Base64::Encode(block);
}

std::vector<int> PlayerPrefs::DecodeIntArray(std::string_view key, std::string_view text) {
    auto block = Base64::Decode(text);
    // The empty test comes before size() - 1, which would wrap for size 0. A valid block has 1 +
    // 4n bytes: 9 for two elements, and 1 for an empty array, which is stored and so differs from
    // a missing key.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        Corrupt(key);
        return {};
    }
    if ((*block)[0] != kIntArrayType) {
        Log::Error("{} is not a Int32 array", key);
        return {};
    }
    std::vector<int> out;
    out.reserve((block->size() - 1) / 4);
    for (std::size_t at = 1; at < block->size(); at += 4)
        out.push_back(GetInt32(*block, at));
    return out;
}

std::vector<int> PlayerPrefs::GetIntArray(const PreferenceStore& store, std::string_view key,
                                          int defaultValue, int defaultSize) {
    // A negative defaultSize is raised to 0 before the cast, which would otherwise ask for a huge
    // vector. Callers can't count on defaultSize elements: a stored array keeps its own length.
    if (!store.HasKey(key))
        return std::vector<int>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    return DecodeIntArray(key, store.GetString(key));
}

void PlayerPrefs::SetIntArray(PreferenceStore& store, std::string_view key, std::span<const int> values) {
    store.SetString(key, EncodeIntArray(values));
}

std::string PlayerPrefs::EncodeBoolArray(const std::vector<bool>& values) {
    std::vector<std::uint8_t> block{kBoolArrayType};
    // The bits are padded to whole bytes, so the exact count has to be stored before them.
    PutInt32(block, static_cast<std::int32_t>(values.size()));
    // Ten values need 5 + 17 / 8 = 7 bytes. The added bytes are zero, so only true values have to
    // set a bit: value 9 goes to byte 6, bit 1.
    block.resize(5 + (values.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            block[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return Base64::Encode(block);
}

std::vector<bool> PlayerPrefs::DecodeBoolArray(std::string_view key, std::string_view text) {
    auto block = Base64::Decode(text);
    if (!block || block->size() < 5) {
        Corrupt(key);
        return {};
    }
    if ((*block)[0] != kBoolArrayType) {
        Log::Error("{} is not a boolean array", key);
        return {};
    }
    const std::int32_t count = GetInt32(*block, 1);
    // A count the packed bytes cannot hold would read past the block.
    if (count < 0 || 5 + (static_cast<std::size_t>(count) + 7) / 8 > block->size()) {
        Corrupt(key);
        return {};
    }
    std::vector<bool> out(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = ((*block)[5 + i / 8] >> (i % 8)) & 1u;
    return out;
}

std::vector<bool> PlayerPrefs::GetBoolArray(const PreferenceStore& store, std::string_view key,
                                            bool defaultValue, int defaultSize) {
    if (!store.HasKey(key))
        return std::vector<bool>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    return DecodeBoolArray(key, store.GetString(key));
}

void PlayerPrefs::SetBoolArray(PreferenceStore& store, std::string_view key,
                               const std::vector<bool>& values) {
    store.SetString(key, EncodeBoolArray(values));
}

std::vector<std::string> PlayerPrefs::DecodeStringArray(std::string_view key, std::string_view text) {
    const std::size_t bar = text.find('|');
    // The first bar is the separator even when a string holds one, because Base64 text never
    // contains it. One byte already encodes to four characters, so a bar before position 4 leaves
    // no room for a type byte.
    if (bar == std::string_view::npos || bar < 4) {
        Corrupt(key);
        return {};
    }
    auto block = Base64::Decode(text.substr(0, bar));
    if (!block || block->empty()) {
        Corrupt(key);
        return {};
    }
    if ((*block)[0] != kStringArrayType) {
        Log::Error("{} is not a string array", key);
        return {};
    }
    std::vector<std::string> out;
    out.reserve(block->size() - 1);
    // Walks the joined text by the stored lengths: for AwEC|0-1 it starts at 5, takes one
    // character, then two from 6. Text left after the last string is ignored.
    std::size_t at = bar + 1;
    for (std::size_t i = 1; i < block->size(); ++i) {
        const std::size_t length = (*block)[i];
        if (at + length > text.size()) {
            Corrupt(key);
            return {};
        }
        out.emplace_back(text.substr(at, length));
        at += length;
    }
    return out;
}

std::vector<std::string> PlayerPrefs::GetStringArray(const PreferenceStore& store, std::string_view key,
                                                     std::string_view defaultValue, int defaultSize) {
    if (!store.HasKey(key))
        return std::vector<std::string>(static_cast<std::size_t>(std::max(defaultSize, 0)),
                                        std::string(defaultValue));
    return DecodeStringArray(key, store.GetString(key));
}

bool PlayerPrefs::SetStringArray(PreferenceStore& store, std::string_view key,
                                 std::span<const std::optional<std::string>> values) {
    return WriteStringArray(store, key, values.size(),
                            [&](std::size_t i) { return values[i] ? &*values[i] : nullptr; });
}

bool PlayerPrefs::SetStringArray(PreferenceStore& store, std::string_view key,
                                 std::span<const std::string> values) {
    return WriteStringArray(store, key, values.size(), [&](std::size_t i) { return &values[i]; });
}

} // namespace tc::game
