/*
 * Moves a save between the store and its export file. Export turns the store's entries into text
 * and puts it in place through a temporary file. Import works in two steps: Read loads and checks
 * the file without needing a store, then its result goes to Import, which backs up the current
 * save before replacing it. Failures of the steps here come back as an error text.
 */
#include "game/save/SaveTransfer.h"

#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"
#include "engine/prefs/StoreBackups.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace tc::game {
namespace {

namespace fs = std::filesystem;

// Sets text only on success; each failure sets error and leaves text as it was.
bool ReadFile(const fs::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("{} is not a file", file.string());
        return false;
    }
    // If the size can't be read, file_size returns the largest value of its type, so the file is
    // refused here too. The shift turns the limit of 16777216 bytes into the 16 shown in the
    // message.
    if (fs::file_size(file, ec) > SaveExportFile::MaxBytes) {
        error = fmt::format("{} is larger than {} MB", file.string(), SaveExportFile::MaxBytes >> 20);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that did not open. An empty file passes and is left for Parse to judge.
    if (!in && !in.eof()) {
        error = fmt::format("can't read {}", file.string());
        return false;
    }
    text = bytes.str();
    return true;
}

} // namespace

fs::path SaveTransfer::ProfileExportFile(const fs::path& profileDir) {
    return profileDir / "timbercrew-save.json";
}

bool SaveTransfer::Export(const PreferenceStore& store, const fs::path& file, std::string& error) {
    const std::string text = SaveExportFile::Write(store.Dump(), UtcStamp::Iso(std::time(nullptr)), error);
    if (text.empty())
        return false;
    // Appended to the whole name, so the temporary file lies in the same folder and the rename
    // stays on one file system.
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Forces buffered bytes out now, so that a full disk shows in the check below and not
        // unnoticed in the destructor.
        out.flush();
        if (!out) {
            error = fmt::format("can't write {}", part.string());
            std::error_code ec;
            fs::remove(part, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) {
        error = fmt::format("can't write {}: {}", file.string(), ec.message());
        // Reuses ec, so the message above has to be built first.
        fs::remove(part, ec);
        return false;
    }
    Log::Info("Exported the progress to {}", file.string());
    return true;
}

SaveExportFile::Parsed SaveTransfer::Read(const fs::path& file) {
    std::string text;
    SaveExportFile::Parsed parsed;
    if (!ReadFile(file, text, parsed.error))
        return parsed;
    parsed = SaveExportFile::Parse(text);
    if (!parsed.error.empty())
        parsed.error = fmt::format("{} can't be imported: {}", file.string(), parsed.error);
    return parsed;
}

bool SaveTransfer::Import(PreferenceStore& store, const fs::path& profileDir,
                          const SaveExportFile::Parsed& parsed, std::string& error) {
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    // An empty store has nothing to lose, so no backup is taken.
    if (!store.Dump().empty()) {
        std::string why;
        if (!StoreBackups(profileDir).Take(store, why)) {
            error = fmt::format("the current save could not be backed up first ({}), so nothing was imported",
                                why);
            return false;
        }
    }
    store.ReplaceAll(parsed.entries);
    // The store has already been given the new entries here, so false does not mean the old save
    // was kept.
    if (!store.AllSaved()) {
        error = "the imported save is not on the disk yet (the game keeps trying)";
        return false;
    }
    Log::Info("Imported the progress written {}", parsed.exported);
    return true;
}

} // namespace tc::game
