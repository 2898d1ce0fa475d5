#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <variant>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;
using detail::SqliteDb;
using detail::SqliteStatement;

void detail::SqliteClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void detail::SqliteFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

constexpr const char* kTable = "settings";
// No declared type on value: SQLite keeps each value in the class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value)";
constexpr const char* kColumns[] = {"key", "type", "value"};
// `aerodash save` may hold the store while the game writes, and the other way round.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetryMs = 5;
constexpr const char* kCompanions[] = {"-wal", "-shm"};
// Every SQLite database starts with these 16 bytes.
constexpr std::string_view kHeader{"SQLite format 3\0", 16};

std::string Reason(sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const int osError = sqlite3_system_errno(db);
    if (osError != 0 &&
        (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)) {
        reason += fmt::format(" ({})", std::system_category().message(osError));
    }
    return reason;
}

// Only SQLite's own word that a file is not a database, or is damaged, makes it broken; a
// store that is locked, busy or unreadable for any other reason is still the player's store.
bool SaysBroken(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteDb OpenDb(const fs::path& path, int flags, const char* vfs, int& rc, std::string& problem) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, vfs);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        problem = raw ? Reason(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Before any statement: a store another program holds is waited for.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// Runs a statement that readies the store. Making a new file a WAL store takes the write lock
// from under a read lock, which SQLite will not wait for (waiting there could deadlock), so
// while another program is readying the same new file the statement is tried again, as long
// as any other lock is waited for.
int ExecWaiting(sqlite3* db, const char* sql) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    while ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < until) {
        sqlite3_sleep(kBusyRetryMs);
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    return rc;
}

SqliteStatement Prepare(sqlite3* db, const char* sql, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        problem = Reason(db);
    }
    return SqliteStatement(raw);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// A float's value in its column: REAL, or NULL for NaN, which SQLite cannot keep as REAL.
std::optional<StoreValue> DecodeValue(StoreType type, sqlite3_stmt* row, int column) {
    const int storage = sqlite3_column_type(row, column);
    switch (type) {
        case StoreType::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, column);
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<int32_t>(value);
        }
        case StoreType::Float:
            if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return static_cast<float>(sqlite3_column_double(row, column));
        case StoreType::String:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return std::string(ColumnText(row, column));
    }
    return std::nullopt;
}

// Why a file cannot serve: broken (keep it aside) or merely unreadable now (leave it be).
struct ReadProblem {
    bool broken;
    std::string reason;
};

// Steps through a read-only query; each row goes to onRow, which returns a reason the file
// is broken, or nothing.
template <class OnRow>
std::optional<ReadProblem> Query(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            if (auto broken = onRow(statement.get())) return ReadProblem{true, *broken};
        }
        if (rc == SQLITE_DONE) return std::nullopt;
    }
    return ReadProblem{SaysBroken(sqlite3_extended_errcode(db)), Reason(db)};
}

using RowProblem = std::optional<std::string>;

// Reads every row of db into entries; a row that does not fit is left out with a warning. A
// database with nothing in it is a store not yet set up.
std::optional<ReadProblem> ReadStore(sqlite3* db, std::vector<StoreEntry>& entries,
                                     std::vector<std::string>& warnings) {
    auto problem = Query(db, "PRAGMA quick_check", [](sqlite3_stmt* row) {
        const std::string_view result = ColumnText(row, 0);
        return result == "ok" ? RowProblem() : RowProblem(fmt::format("damaged: {}", result));
    });
    if (problem) return problem;

    bool empty = false;
    problem = Query(db, "SELECT count(*) = 0 FROM sqlite_schema", [&](sqlite3_stmt* row) {
        empty = sqlite3_column_int(row, 0) != 0;
        return RowProblem();
    });
    if (problem || empty) return problem;  // an empty database is fine: nothing to lose

    size_t columns = 0;
    problem = Query(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* row) {
        const std::string_view name = ColumnText(row, 1);
        const bool isKey = sqlite3_column_int(row, 5) == 1;
        if (columns >= std::size(kColumns) || name != kColumns[columns] ||
            isKey != (columns == 0)) {
            return RowProblem(
                fmt::format("table {} has an unexpected column \"{}\"", kTable, name));
        }
        ++columns;
        return RowProblem();
    });
    if (problem) return problem;
    if (columns != std::size(kColumns)) {
        return ReadProblem{true, fmt::format("the database has no table named {}", kTable)};
    }

    return Query(db, "SELECT key, type, value FROM settings", [&](sqlite3_stmt* row) {
        const std::string_view key = ColumnText(row, 0);
        const std::string_view typeName = ColumnText(row, 1);
        const auto type = ParseStoreType(typeName);
        auto value = type ? DecodeValue(*type, row, 2) : std::nullopt;
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !value) {
            warnings.push_back(fmt::format(
                "the settings store's row of key \"{}\" does not hold a value of type \"{}\"; "
                "the key reads as zero until it is written again",
                key, typeName));
        } else {
            entries.push_back({std::string(key), std::move(*value)});
        }
        return RowProblem();
    });
}

bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// What makes the file at path plainly not a store before SQLite looks at it, or nothing.
std::optional<std::string> NotAStore(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return "it is a folder, not a file";
    if (!fs::is_regular_file(status)) return std::nullopt;  // let SQLite say what it is
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    if (size == 0) {
        // SQLite would take the log left beside an empty file as the new store's own.
        const fs::path wal = path.string() + "-wal";
        const auto walSize = fs::file_size(wal, error);
        if (!error && walSize > 0) return "it is empty, with a write-ahead log left beside it";
        return std::nullopt;
    }
    std::string head(kHeader.size(), '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head != kHeader) return "file is not a database";
    return std::nullopt;
}

// Renames the store file, with its WAL and shared-memory files, to a free name beside it.
fs::path KeepAside(const fs::path& path, const std::string& problem) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const std::string base = fmt::format("{}.broken-{}", path.string(), stamp);
    fs::path target = base;
    auto isFree = [&] {
        if (Taken(target)) return false;
        for (const char* suffix : kCompanions) {
            if (Taken(target.string() + suffix)) return false;
        }
        return true;
    };
    for (int counter = 2; !isFree(); ++counter)
        target = fmt::format("{}-{}", base, counter);

    auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            throw StoreError(
                fmt::format("the settings store {} could not be read ({}) and could not be kept "
                            "aside as {}: {}",
                            path.string(), problem, to.string(), error.message()));
        }
    };
    move(path, target);
    // A stale WAL left beside a fresh store would be replayed into it: it must go along.
    for (const char* suffix : kCompanions) {
        const fs::path companion = path.string() + suffix;
        if (Taken(companion)) move(companion, target.string() + suffix);
    }
    return target;
}

// The store already at path, opened and read; a broken file comes back as its reason, an
// unreadable one throws.
std::variant<SqliteDb, std::string> OpenExisting(const fs::path& path, const char* vfs,
                                                 bool& readOnly, std::vector<StoreEntry>& entries,
                                                 std::vector<std::string>& warnings) {
    if (auto reason = NotAStore(path)) return *reason;
    int rc = SQLITE_OK;
    std::string problem;
    readOnly = false;
    SqliteDb db = OpenDb(path, SQLITE_OPEN_READWRITE, vfs, rc, problem);
    if (!db && !SaysBroken(rc)) {
        readOnly = true;
        db = OpenDb(path, SQLITE_OPEN_READONLY, vfs, rc, problem);
    }
    if (!db) {
        if (SaysBroken(rc)) return problem;
        throw StoreError(
            fmt::format("cannot open the settings store {}: {}", path.string(), problem));
    }
    // SQLite opens a file it may not write read-only without a word.
    readOnly = readOnly || sqlite3_db_readonly(db.get(), "main") == 1;
    // Until the file is known good, closing must not checkpoint into it: a file that is kept
    // aside stays exactly as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto read = ReadStore(db.get(), entries, warnings);
    if (read && readOnly && (sqlite3_extended_errcode(db.get()) & 0xff) == SQLITE_READONLY) {
        // A log index that cannot be made beside the file: read the file as it stands.
        std::string uri = "file:";
        for (char c : path.string())
            uri += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", c) : std::string(1, c);
        uri += "?immutable=1";
        db = OpenDb(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs, rc, problem);
        if (!db) {
            throw StoreError(
                fmt::format("cannot open the settings store {}: {}", path.string(), problem));
        }
        entries.clear();
        warnings.clear();
        read = ReadStore(db.get(), entries, warnings);
    }
    if (read) {
        if (read->broken) return read->reason;
        throw StoreError(
            fmt::format("cannot read the settings store {}: {}", path.string(), read->reason));
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

SqliteDb CreateDb(const fs::path& path, const char* vfs) {
    int rc = SQLITE_OK;
    std::string problem;
    SqliteDb db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, rc, problem);
    if (!db) {
        throw StoreError(
            fmt::format("cannot create the settings store {}: {}", path.string(), problem));
    }
    return db;
}

}  // namespace

SqliteOpenResult SqliteStore::Open(const fs::path& path, const char* vfs) {
    std::error_code error;
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path(), error);
    if (error) {
        throw StoreError(fmt::format("cannot create the folder of the settings store {}: {}",
                                     path.string(), error.message()));
    }

    SqliteOpenResult result;
    std::vector<StoreEntry> entries;
    SqliteDb db;
    bool readOnly = false;
    if (Taken(path)) {
        auto found = OpenExisting(path, vfs, readOnly, entries, result.warnings);
        if (auto* opened = std::get_if<SqliteDb>(&found)) {
            db = std::move(*opened);
        } else {
            const std::string& problem = std::get<std::string>(found);
            const fs::path kept = KeepAside(path, problem);
            result.notice = fmt::format(
                "The settings store {} could not be read ({}); it was kept as {} and the game "
                "started afresh.",
                path.string(), problem, kept.string());
            entries.clear();
            result.warnings.clear();
        }
    }
    if (!db) db = CreateDb(path, vfs);

    result.store.reset(new SqliteStore(path, vfs, std::move(db), readOnly));
    if (auto problem = result.store->SetUp()) {
        throw StoreError(
            fmt::format("cannot set up the settings store {}: {}", path.string(), *problem));
    }
    result.store->Load(std::move(entries));
    if (result.notice) result.store->SetOpenNotice(*result.notice);
    if (readOnly) result.store->SetFailure(result.store->Problem("the file is read-only"));
    return result;
}

SqliteStore::SqliteStore(fs::path path, const char* vfs, SqliteDb db, bool readOnly)
    : m_path(std::move(path)), m_vfs(vfs), m_db(std::move(db)), m_readOnly(readOnly) {}

// Readies a connection that is open: WAL, synced only at durable points, and the statements.
std::optional<std::string> SqliteStore::SetUp() {
    sqlite3* db = m_db.get();
    // Checkpoints happen at durable points, never inside a write the game waits on.
    sqlite3_wal_autocheckpoint(db, 0);
    if (!m_readOnly) {
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
            if (ExecWaiting(db, sql) != SQLITE_OK) return Reason(db);
        }
    }
    std::string problem;
    m_put =
        Prepare(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, ?, ?)", problem);
    if (m_put) m_deleteAll = Prepare(db, "DELETE FROM settings", problem);
    if (m_deleteAll) m_begin = Prepare(db, "BEGIN IMMEDIATE", problem);
    if (m_begin) m_commit = Prepare(db, "COMMIT", problem);
    if (!m_commit && !m_readOnly) return problem;
    return std::nullopt;
}

std::string SqliteStore::Problem(std::string_view reason) const {
    return fmt::format("The settings store {} cannot be written: {}.", m_path.string(), reason);
}

std::optional<std::string> SqliteStore::Keep(const StoreChanges& changes) {
    if (m_readOnly) return Problem("the file is read-only");
    if (Moved()) return Problem("the file was removed or replaced while the game ran");
    const bool eraseAll = changes.eraseAll || m_writeAll;
    const std::vector<StoreEntry> everything = m_writeAll ? Entries() : std::vector<StoreEntry>();
    const std::vector<StoreEntry>& entries = m_writeAll ? everything : changes.entries;
    // One row alone is its own transaction; anything more is one transaction for all.
    if (!eraseAll && entries.size() == 1) return Put(entries.front());

    sqlite3* db = m_db.get();
    std::optional<std::string> problem = Step(m_begin.get());
    if (!problem && eraseAll) problem = Step(m_deleteAll.get());
    for (auto entry = entries.begin(); !problem && entry != entries.end(); ++entry)
        problem = Put(*entry);
    if (!problem) problem = Step(m_commit.get());
    if (problem) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return problem;
    }
    m_writeAll = false;
    return std::nullopt;
}

std::optional<std::string> SqliteStore::Put(const StoreEntry& entry) {
    sqlite3_stmt* put = m_put.get();
    int rc =
        sqlite3_bind_text64(put, 1, entry.key.data(), entry.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(put, 2, ToString(TypeOf(entry.value)), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        rc = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    return sqlite3_bind_int(put, 3, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    return std::isnan(value) ? sqlite3_bind_null(put, 3)
                                             : sqlite3_bind_double(put, 3, value);
                } else {
                    return sqlite3_bind_text64(put, 3, value.data(), value.size(), SQLITE_STATIC,
                                               SQLITE_UTF8);
                }
            },
            entry.value);
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(put);
        return Problem(Reason(m_db.get()));
    }
    auto problem = Step(put);
    sqlite3_clear_bindings(put);
    return problem;
}

std::optional<std::string> SqliteStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<std::string> problem;
    if (rc != SQLITE_DONE) problem = Problem(Reason(m_db.get()));
    sqlite3_reset(statement);
    return problem;
}

std::optional<std::string> SqliteStore::Sync() {
    if (m_readOnly) return Problem("the file is read-only");
    if (Moved()) return Problem("the file was removed or replaced while the game ran");
    sqlite3* db = m_db.get();
    // The log holds every commit since the last checkpoint: syncing it makes them survive a
    // power cut, even when a reader beside the game keeps the checkpoint from folding it in.
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (wal && wal->pMethods) {
        const int rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
        if (rc != SQLITE_OK) return Problem(sqlite3_errstr(rc));
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return Problem(Reason(db));
    return std::nullopt;
}

// SQLite would go on writing to a deleted or replaced file, and the writes would be lost.
bool SqliteStore::Moved() const {
    int moved = 0;
    sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

// After the file was removed, a new one takes its place with every value; a file that
// replaced it belongs to someone else and is left alone.
std::optional<std::string> SqliteStore::Recover() {
    if (m_readOnly) return Problem("the file is read-only");
    if (!Moved()) return std::nullopt;
    const std::string moved = Problem("the file was removed or replaced while the game ran");
    if (Taken(m_path)) return moved;
    for (const char* suffix : kCompanions) {
        if (Taken(m_path.string() + suffix)) return moved;
    }
    int rc = SQLITE_OK;
    std::string problem;
    SqliteDb db = OpenDb(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_vfs, rc, problem);
    if (!db) return Problem(problem);
    m_put.reset();
    m_deleteAll.reset();
    m_begin.reset();
    m_commit.reset();
    m_db = std::move(db);
    if (auto setUp = SetUp()) return Problem(*setUp);
    m_writeAll = true;
    return std::nullopt;
}

}  // namespace engine
