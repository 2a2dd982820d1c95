#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "game/save/SaveExportFile.h"

#include <filesystem>
#include <string>

namespace tc::game {

// Carries a save to and from its export file (SaveExportFile), for the save tools and the
// settings' buttons.
class SaveTransfer {
public:
    // The file the settings' buttons write and read: DIR/timbercrew-save.json.
    static std::filesystem::path ProfileExportFile(const std::filesystem::path& profileDir);

    // Writes every key of store to file (whole or not at all). False, with why, on failure.
    static bool Export(const PreferenceStore& store, const std::filesystem::path& file, std::string& error);

    // Reads and checks an export file without touching any store; error set says why it can't
    // be imported.
    static SaveExportFile::Parsed Read(const std::filesystem::path& file);
    // Keeps a backup of the save it replaces in profileDir's backups, then makes store hold
    // exactly the file's keys, as one commit. A save that can't be backed up first is left as
    // it was; error says why.
    static bool Import(PreferenceStore& store, const std::filesystem::path& profileDir,
                       const SaveExportFile::Parsed& file, std::string& error);
};

} // namespace tc::game
