#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Writes between two checkpoints, at most; an idle store is checkpointed once a second.
constexpr std::uint32_t kCheckpointEvery = 256;
constexpr auto kCheckpointPeriod = std::chrono::seconds(1);

// A one-page write that (re)starts the log; the value marks the store's format.
constexpr const char* kRestartLog = "PRAGMA user_version = 1";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kUpsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// Renames the file (and its -wal and -shm, so a stale log never replays into the fresh store)
// to FILE.bad-STAMP, never replacing an existing file. Returns the new name, empty on failure.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = ".bad-" + UtcStamp::Compact(std::time(nullptr));
    fs::path target = WithSuffix(file, base);
    for (int n = 1; fs::exists(target) || fs::exists(WithSuffix(target, "-wal")); ++n)
        target = WithSuffix(file, fmt::format("{}-{}", base, n));
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = fmt::format("Can't move {} aside to {}: {}", file.string(), target.string(), ec.message());
        return {};
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(target, companion), ec);
            if (ec)
                Log::Warning("Can't move {} aside: {}", from.string(), ec.message());
        }
    }
    return target;
}

// Valid and Empty open; Invalid (not a database, malformed, another schema) is set aside;
// Unavailable (locked, full, unreadable...) stops the game and leaves the file alone.
enum class Shape { Valid, Empty, Invalid, Unavailable };

// Only these codes say the file itself is bad; any other failure says nothing about it.
Shape Failure(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Shape::Invalid : Shape::Unavailable;
}

Shape Failed(sqlite3* db, std::string& reason) {
    reason = sqlite3_errmsg(db);
    return Failure(sqlite3_extended_errcode(db));
}

// Checks that the database reads back whole and holds our table, and nothing else called prefs.
Shape CheckShape(sqlite3* db, std::string& reason) {
    {
        Statement check;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr) != SQLITE_OK)
            return Failed(db, reason);
        if (sqlite3_step(check.stmt) != SQLITE_ROW)
            return Failed(db, reason);
        std::string result = ColumnText(check.stmt, 0);
        if (result != "ok") {
            reason = "integrity check failed: " + result;
            return Shape::Invalid;
        }
    }
    Statement tables;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables.stmt,
                           nullptr) != SQLITE_OK ||
        sqlite3_step(tables.stmt) != SQLITE_ROW)
        return Failed(db, reason);
    // A database without tables holds no progress: it is a store whose first write never landed.
    if (sqlite3_column_int(tables.stmt, 0) == 0)
        return Shape::Empty;

    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    static constexpr Column expected[] = {
        {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    Statement info;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.stmt, nullptr) != SQLITE_OK)
        return Failed(db, reason);
    std::size_t count = 0;
    while (sqlite3_step(info.stmt) == SQLITE_ROW) {
        if (count >= std::size(expected)) {
            ++count;
            break;
        }
        const Column& c = expected[count++];
        if (ColumnText(info.stmt, 1) != c.name || ColumnText(info.stmt, 2) != c.type ||
            sqlite3_column_int(info.stmt, 3) != c.notNull || sqlite3_column_int(info.stmt, 5) != c.pk) {
            reason = "unexpected table layout";
            return Shape::Invalid;
        }
    }
    if (count != std::size(expected)) {
        reason = count == 0 ? "no prefs table" : "unexpected table layout";
        return Shape::Invalid;
    }
    return Shape::Valid;
}

// What the player can do about a store that can't be opened.
std::string Advice(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "The disk is full: free some space and start the game again.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "Another program is using the file: close it and start the game again.";
    default:
        return "Check that the file and its folder can be read and written, then start the game again.";
    }
}

std::string Unavailable(const fs::path& file, const std::string& reason, int code) {
    return fmt::format("Can't open the saved progress {} ({}). Nothing was changed. {}", file.string(),
                       reason, Advice(code));
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = fmt::format("{}: {}", sql, message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file) {
    return Open(file, StoreFaults::FromEnvironment());
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file,
                                                              const StoreFaults& faults) {
    OpenResult result;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->m_Path = file;
    store->m_Faults = faults;
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    if (ec) {
        result.error = Unavailable(file, ec.message(), SQLITE_CANTOPEN);
        return result;
    }
    if (exists && !fs::is_regular_file(file, ec)) {
        result.error = fmt::format("{} is not a file", file.string());
        return result;
    }
    if (exists) {
        sqlite3* db = nullptr;
        std::string reason;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK && faults.open == StoreFaults::Open::CantOpen)
            rc = SQLITE_CANTOPEN;
        Shape shape = Shape::Unavailable;
        int code = rc;
        if (rc != SQLITE_OK) {
            reason = db && rc == sqlite3_errcode(db) ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            shape = Failure(rc);
        } else if (faults.open == StoreFaults::Open::Busy) {
            code = SQLITE_BUSY;
            reason = sqlite3_errstr(code);
        } else {
            // A checkpoint of a game that is just closing takes a moment; a lock held longer is
            // another program's.
            sqlite3_busy_timeout(db, 500);
            shape = CheckShape(db, reason);
            code = sqlite3_extended_errcode(db);
        }
        store->m_Db = db;
        if (shape == Shape::Valid && !store->LoadRows(reason)) {
            code = sqlite3_extended_errcode(db);
            shape = Failure(code);
        }
        if (shape == Shape::Unavailable) {
            store->m_Values.Clear();
            result.error = Unavailable(file, reason, code);
            return result;
        }
        if (shape == Shape::Invalid) {
            sqlite3_close(db);
            store->m_Db = nullptr;
            store->m_Values.Clear();
            std::string moveError;
            fs::path moved = MoveAside(file, moveError);
            if (moved.empty()) {
                result.error = fmt::format("The saved progress in {} can't be read ({}), and {}",
                                           file.string(), reason, moveError);
                return result;
            }
            result.userMessage =
                fmt::format("Your saved progress could not be read ({}). The old file was kept "
                            "as {} and a new save was started.",
                            reason, moved.string());
            Log::Error("Preference store {} is not valid ({}); moved it to {} and started a new one",
                       file.string(), reason, moved.string());
        }
    }
    if (!store->m_Db) {
        int rc = sqlite3_open_v2(file.c_str(), &store->m_Db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            result.error = fmt::format("Can't create the preference store {}: {}", file.string(),
                                       store->m_Db ? sqlite3_errmsg(store->m_Db) : sqlite3_errstr(rc));
            return result;
        }
    }
    std::string error;
    if (faults.open == StoreFaults::Open::Full) {
        result.error = Unavailable(file, sqlite3_errstr(SQLITE_FULL), SQLITE_FULL);
        return result;
    }
    if (!store->Prepare(error)) {
        result.error = Unavailable(file, error, sqlite3_extended_errcode(store->m_Db));
        return result;
    }
    store->StartCheckpointer();
    result.store = std::move(store);
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenReadOnly(const fs::path& file) {
    OpenResult result;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->m_Path = file;
    store->m_ReadOnly = true;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        result.error = fmt::format("No preference store at {}", file.string());
        return result;
    }
    int rc = sqlite3_open_v2(file.c_str(), &store->m_Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string reason;
    Shape shape = rc == SQLITE_OK ? CheckShape(store->m_Db, reason) : Shape::Invalid;
    if (rc != SQLITE_OK)
        reason = store->m_Db ? sqlite3_errmsg(store->m_Db) : sqlite3_errstr(rc);
    if (shape == Shape::Invalid || (shape == Shape::Valid && !store->LoadRows(reason))) {
        result.error = fmt::format("{} is not a valid preference store: {}", file.string(), reason);
        return result;
    }
    result.store = std::move(store);
    return result;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // A last try for changes a full disk held back.
    if (m_Db && !m_ReadOnly && !m_Dirty.empty())
        Flush();
    if (m_Db && !m_ReadOnly)
        Log::Info("Preference store {} closed after {} commits", m_Path.string(), m_Commits);
    if (m_Checkpointer.joinable()) {
        {
            std::lock_guard lock(m_CheckpointMutex);
            m_Stop = true;
        }
        m_CheckpointWake.notify_all();
        m_Checkpointer.join();
    }
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    sqlite3_finalize(m_Begin);
    sqlite3_finalize(m_Commit);
    sqlite3_finalize(m_Rollback);
    // The last connection folds the log into the file when it closes: with syncs.
    if (m_Db && !m_ReadOnly)
        sqlite3_exec(m_Db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_close(m_Db);
}

bool SqlitePreferenceStore::LoadRows(std::string& error) {
    Statement select;
    if (sqlite3_prepare_v2(m_Db, "SELECT key, kind, value FROM prefs", -1, &select.stmt, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(m_Db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(select.stmt, 0);
        const int kind = sqlite3_column_int(select.stmt, 1);
        const int type = sqlite3_column_type(select.stmt, 2);
        if (kind == 0 && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                m_Values.Set(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            const float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(select.stmt, 2));
            m_Values.Set(key, v);
            continue;
        } else if (kind == 2 && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            m_Values.Set(key, ColumnText(select.stmt, 2));
            continue;
        }
        // Left in the file untouched; the game sees the key as missing.
        Log::Warning("Preference {} has kind {} with a value that does not fit it; ignored", key, kind);
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(m_Db);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Prepare(std::string& error) {
    // The checkpoint worker holds the write lock for a few milliseconds when it restarts the
    // log; retry in short steps instead of SQLite's default sleeps of 1 ms and more.
    sqlite3_busy_handler(
        m_Db,
        [](void*, int attempt) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            return attempt < 50000 ? 1 : 0;
        },
        nullptr);
    {
        Statement mode;
        if (sqlite3_prepare_v2(m_Db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(mode.stmt) == SQLITE_ROW && ColumnText(mode.stmt, 0) != "wal")
            Log::Warning("Preference store {} can't use a WAL journal; writes may be slower",
                         m_Path.string());
    }
    if (!Exec(m_Db, kSchema, error))
        return false;
    // The first write to a fresh log writes and syncs its header; do it now, at start-up, so
    // the game's first setter does not wait for a sync.
    if (!m_ReadOnly && !Exec(m_Db, kRestartLog, error))
        return false;
    // A commit in WAL mode never syncs; what the game's connection would still sync is the
    // header of a restarted log, which the worker takes care of (CheckpointLoop). A commit is
    // in the system's page cache when the setter returns, which a killed process cannot lose.
    if (!Exec(m_Db, "PRAGMA synchronous=OFF", error))
        return false;
    // Checkpoints run on the worker thread only.
    sqlite3_wal_autocheckpoint(m_Db, 0);
    if (sqlite3_prepare_v2(m_Db, kUpsert, -1, &m_Upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_Db, "DELETE FROM prefs WHERE key = ?1", -1, &m_Delete, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_Db, "BEGIN IMMEDIATE", -1, &m_Begin, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_Db, "COMMIT", -1, &m_Commit, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_Db, "ROLLBACK", -1, &m_Rollback, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_Db);
        return false;
    }
    return true;
}

template <typename T> void SqlitePreferenceStore::Write(std::string_view key, T value) {
    if (m_ReadOnly) {
        Log::Error("Preference store {} is open read-only; {} is not saved", m_Path.string(), key);
        return;
    }
    Changed(key);
    // The in-memory copy follows even a failed commit, so this run stays consistent.
    m_Values.Set(key, value);
    if (!InBatch())
        Flush();
    if (++m_Writes == m_Faults.throwAfterWrite)
        throw std::runtime_error(fmt::format("test store fault: write {} ({}) throws", m_Writes, key));
}

void SqlitePreferenceStore::Changed(std::string_view key) {
    if (InBatch() && m_Undo.find(key) == m_Undo.end()) {
        Entry before;
        m_Undo.emplace(std::string(key),
                       m_Values.Find(key, before) ? std::optional<Entry>(std::move(before)) : std::nullopt);
    }
    if (m_Dirty.find(key) == m_Dirty.end())
        m_Dirty.emplace(key);
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// Writes the key's value in memory to the file, or deletes the row of a missing key.
bool SqlitePreferenceStore::WriteRow(const std::string& key) {
    Entry entry;
    if (!m_Values.Find(key, entry)) {
        sqlite3_bind_text(m_Delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(m_Delete);
    }
    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (entry.kind) {
    case Kind::Int:
        sqlite3_bind_int(m_Upsert, 3, entry.intValue);
        break;
    case Kind::Float:
        sqlite3_bind_double(m_Upsert, 3, entry.floatValue);
        break;
    case Kind::String:
        sqlite3_bind_text(m_Upsert, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    sqlite3_bind_int(m_Upsert, 2, static_cast<int>(entry.kind));
    return Step(m_Upsert);
}

// Commits every changed key in one transaction; one key needs none of its own.
bool SqlitePreferenceStore::Flush() {
    if (m_Dirty.empty())
        return true;
    const int attempt = ++m_CommitAttempts;
    bool ok = false;
    std::string error;
    if (attempt >= m_Faults.fullFirst && attempt <= m_Faults.fullLast) {
        error = "database or disk is full (test fault)";
    } else if (m_Dirty.size() == 1) {
        ok = WriteRow(*m_Dirty.begin());
    } else {
        ok = Step(m_Begin);
        for (auto it = m_Dirty.begin(); ok && it != m_Dirty.end(); ++it)
            ok = WriteRow(*it);
        ok = ok && Step(m_Commit);
        if (!ok && !sqlite3_get_autocommit(m_Db)) {
            error = sqlite3_errmsg(m_Db);
            Step(m_Rollback);
        }
    }
    if (!ok) {
        m_SaveError = error.empty() ? sqlite3_errmsg(m_Db) : error;
        Log::Error("Progress is not being saved to {} ({}); {} changes wait for the next try",
                   m_Path.string(), m_SaveError, m_Dirty.size());
        return false;
    }
    m_Dirty.clear();
    if (!m_SaveError.empty()) {
        Log::Info("Progress is saved again to {}", m_Path.string());
        m_SaveError.clear();
    }
    if (m_WritesSinceCheckpoint.fetch_add(1) + 1 == kCheckpointEvery)
        m_CheckpointWake.notify_one();
    if (++m_Commits == m_Faults.killAfterCommit)
        ::kill(::getpid(), SIGKILL);
    return true;
}

bool SqlitePreferenceStore::RetrySave() {
    return InBatch() || Flush();
}

void SqlitePreferenceStore::OnBatchBegin() {
    m_Undo.clear();
    m_DirtyBeforeBatch = m_Dirty;
}

void SqlitePreferenceStore::OnBatchEnd(bool commit) {
    if (commit) {
        m_Undo.clear();
        Flush();
        return;
    }
    Log::Warning("A game step failed part way; its {} changes are not saved", m_Undo.size());
    for (auto& [key, before] : m_Undo) {
        if (before)
            m_Values.SetEntry(*before);
        else
            m_Values.Erase(key);
    }
    m_Undo.clear();
    m_Dirty = std::move(m_DirtyBeforeBatch);
    m_DirtyBeforeBatch.clear();
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (m_ReadOnly) {
        Log::Error("Preference store {} is open read-only; {} is not deleted", m_Path.string(), key);
        return;
    }
    Changed(key);
    m_Values.Erase(key);
    if (!InBatch())
        Flush();
}

namespace {

// The online backup of source into a file beside path, renamed into place once whole.
bool CopyInto(sqlite3* source, const fs::path& path, std::string& error) {
    const fs::path part = WithSuffix(path, ".part");
    std::error_code ec;
    fs::remove(part, ec);
    sqlite3* copy = nullptr;
    bool ok =
        sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK;
    // The copy is read back whole before it is ever used, so it needs no syncs of its own.
    ok = ok && Exec(copy, "PRAGMA synchronous=OFF", error);
    if (ok) {
        // One step: the source stays in one read transaction, so the copy is one committed state.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        if (!ok)
            error = sqlite3_errmsg(copy);
    }
    // The copied header says WAL; a plain journal keeps the copy one file without companions.
    ok = ok && Exec(copy, "PRAGMA journal_mode=DELETE", error);
    if (!ok && error.empty())
        error = copy ? sqlite3_errmsg(copy) : "out of memory";
    sqlite3_close(copy);
    if (ok) {
        fs::rename(part, path, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok)
        fs::remove(part, ec);
    return ok;
}

} // namespace

bool SqlitePreferenceStore::CheckBackupAllowed(std::string& error) const {
    if (!m_Db) {
        error = "the store is not open";
        return false;
    }
    if (InBatch()) {
        error = "a game step is being written";
        return false;
    }
    if (!m_Dirty.empty()) {
        error = "changes are waiting for the disk";
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::BackupTo(const fs::path& path, std::string& error) const {
    return CheckBackupAllowed(error) && CopyInto(m_Db, path, error);
}

std::shared_ptr<const PreferenceStore::BackupProgress>
SqlitePreferenceStore::BackupInBackground(const fs::path& path, std::string& error) const {
    if (!m_Checkpointer.joinable())
        return PreferenceStore::BackupInBackground(path, error);
    if (!CheckBackupAllowed(error))
        return nullptr;
    if (m_LastBackup && !m_LastBackup->finished) {
        error = "a backup is already being made";
        return nullptr;
    }
    auto progress = std::make_shared<BackupProgress>();
    {
        std::lock_guard lock(m_CheckpointMutex);
        m_BackupJob = BackupJob{path, progress};
    }
    m_CheckpointWake.notify_one();
    m_LastBackup = progress;
    return progress;
}

void SqlitePreferenceStore::RunBackupJob(sqlite3* db, BackupJob& job) {
    const auto start = std::chrono::steady_clock::now();
    BackupProgress& progress = *job.progress;
    sqlite3* source = db;
    // Without the worker's connection, one opened for this copy alone.
    if (!source && sqlite3_open_v2(m_Path.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                   nullptr) != SQLITE_OK) {
        progress.error = source ? sqlite3_errmsg(source) : "out of memory";
        sqlite3_close(source);
        source = nullptr;
    }
    if (source)
        progress.ok = CopyInto(source, job.path, progress.error);
    if (source != db)
        sqlite3_close(source);
    progress.copyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    progress.finished = true;
}

void SqlitePreferenceStore::RequestCheckpoint() {
    m_WritesSinceCheckpoint.fetch_add(kCheckpointEvery);
    m_CheckpointWake.notify_one();
}

void SqlitePreferenceStore::StartCheckpointer() {
    m_Checkpointer = std::thread([this] { CheckpointLoop(); });
}

void SqlitePreferenceStore::RestartLog(sqlite3* db) {
    std::string error;
    if (!Exec(db, "PRAGMA synchronous=OFF", error) || !Exec(db, kRestartLog, error))
        Log::Warning("Preference store {}: can't restart the log ({})", m_Path.string(), error);
    Exec(db, "PRAGMA synchronous=NORMAL", error);
    const std::string log = m_Path.string() + "-wal";
    if (int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (::fdatasync(fd) != 0)
            Log::Warning("Preference store {}: can't sync the log: {}", m_Path.string(),
                         std::strerror(errno));
        ::close(fd);
    }
}

void SqlitePreferenceStore::CheckpointLoop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_Path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        Log::Warning("Preference store {}: no checkpoint connection ({}); the log is folded in at exit",
                     m_Path.string(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
    }
    std::string error;
    if (db) {
        sqlite3_wal_autocheckpoint(db, 0);
        // The log restart waits for a game write in progress; the game never waits long for it.
        sqlite3_busy_timeout(db, 200);
        Exec(db, "PRAGMA synchronous=NORMAL", error);
        // A connection learns that the file is in WAL mode from its first read; until then a
        // checkpoint on it does nothing.
        if (!Exec(db, "SELECT count(*) FROM prefs", error))
            Log::Warning("Preference store {}: checkpoint connection can't read ({})", m_Path.string(),
                         error);
    }
    for (;;) {
        std::optional<BackupJob> job;
        bool stop = false;
        {
            std::unique_lock lock(m_CheckpointMutex);
            m_CheckpointWake.wait_for(lock, kCheckpointPeriod, [&] {
                return m_Stop || m_BackupJob || m_WritesSinceCheckpoint.load() >= kCheckpointEvery;
            });
            stop = m_Stop;
            job.swap(m_BackupJob);
        }
        // A copy asked for is made even when the store is closing, so none is left half done.
        if (job)
            RunBackupJob(db, *job);
        if (stop)
            break;
        if (!db || m_WritesSinceCheckpoint.exchange(0) == 0)
            continue;
        // Passive: copies what it can without waiting for, or blocking, the game's writes.
        int logFrames = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) !=
            SQLITE_OK)
            Log::Warning("Preference store checkpoint: {}", sqlite3_errmsg(db));
        else if (logFrames < 0)
            Log::Warning("Preference store {} is not in WAL mode; nothing to checkpoint", m_Path.string());
        // Once everything is copied, the next writer starts the log again from its beginning
        // and its new header must reach the disk before later frames. Let that writer be this
        // thread: write the header without a sync, so the write lock is held only for
        // microseconds, then sync the log here while the game goes on writing.
        else if (logFrames > 0 && copied == logFrames)
            RestartLog(db);
        m_CheckpointCount.fetch_add(1);
    }
    sqlite3_close(db);
}

} // namespace tc
