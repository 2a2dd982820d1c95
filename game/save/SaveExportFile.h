#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// The text file a save is carried in: JSON with the format's name and version, when it was
// written, every key with its kind and value as text, and the SHA-256 of those keys.
//   {"format": "timbercrew-save", "version": 1, "exported": "2026-12-25T14:32:00Z",
//    "keys": [{"key": "Gold", "kind": "string", "value": "1200"}, ...], "sha256": "..."}
// Reading checks everything (format, version, checksum, each key's kind and value, the
// game's own kind of every key it knows) before it gives anything back.
class SaveExportFile {
public:
    static constexpr std::string_view Format = "timbercrew-save";
    static constexpr int Version = 1;
    // Larger files are refused unread.
    static constexpr std::size_t MaxBytes = 16u << 20;

    struct Parsed {
        std::vector<PreferenceStore::Entry> entries; // in key order; empty when error is set
        std::string exported;                        // the time the file says it was written
        std::string error;                           // why the file can't be imported
    };

    // The file's text for these entries. Empty, with error set, when a value can't be carried
    // (a string that is not UTF-8).
    static std::string Write(const std::vector<PreferenceStore::Entry>& entries, std::string_view exportedAt,
                             std::string& error);
    static Parsed Parse(std::string_view text);
    // The checksum the file carries for these entries.
    static std::string Checksum(const std::vector<PreferenceStore::Entry>& entries);
    static std::string ValueText(const PreferenceStore::Entry& entry);
};

} // namespace tc::game
