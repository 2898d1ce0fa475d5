#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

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
constexpr int kBusyTimeoutMs = 5000;  // `aerodash save` may write while the game does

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

SqliteDb OpenDb(const fs::path& path, int flags, std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        problem = raw ? Reason(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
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

// Steps through a read-only query; each row goes to onRow, which returns a problem or nothing.
template <class OnRow>
std::optional<std::string> Query(sqlite3* db, const char* sql, OnRow onRow) {
    std::string problem;
    SqliteStatement statement = Prepare(db, sql, problem);
    if (!statement) return problem;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (auto rowProblem = onRow(statement.get())) return rowProblem;
    }
    if (rc != SQLITE_DONE) return Reason(db);
    return std::nullopt;
}

// Why db cannot serve as the settings store, or nothing when it can; then entries holds what
// it keeps. A database with nothing in it is a store not yet set up.
std::optional<std::string> ReadStore(sqlite3* db, std::vector<StoreEntry>& entries) {
    auto problem = Query(db, "PRAGMA quick_check", [](sqlite3_stmt* row) {
        const std::string_view result = ColumnText(row, 0);
        return result == "ok" ? std::nullopt
                              : std::optional<std::string>(fmt::format("damaged: {}", result));
    });
    if (problem) return problem;

    bool empty = false;
    problem = Query(db, "SELECT count(*) = 0 FROM sqlite_schema", [&](sqlite3_stmt* row) {
        empty = sqlite3_column_int(row, 0) != 0;
        return std::optional<std::string>();
    });
    if (problem || empty) return problem;  // an empty database is fine: nothing to lose

    size_t columns = 0;
    problem = Query(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* row) {
        const std::string_view name = ColumnText(row, 1);
        const bool isKey = sqlite3_column_int(row, 5) == 1;
        if (columns >= std::size(kColumns) || name != kColumns[columns] ||
            isKey != (columns == 0)) {
            return std::optional<std::string>(
                fmt::format("table {} has an unexpected column \"{}\"", kTable, name));
        }
        ++columns;
        return std::optional<std::string>();
    });
    if (problem) return problem;
    if (columns != std::size(kColumns)) {
        return fmt::format("the database has no table named {}", kTable);
    }

    return Query(db, "SELECT key, type, value FROM settings", [&](sqlite3_stmt* row) {
        const std::string_view key = ColumnText(row, 0);
        const std::string_view typeName = ColumnText(row, 1);
        const auto type = ParseStoreType(typeName);
        auto value = type ? DecodeValue(*type, row, 2) : std::nullopt;
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !value) {
            return std::optional<std::string>(fmt::format(
                "the row of key \"{}\" does not hold a value of type \"{}\"", key, typeName));
        }
        entries.push_back({std::string(key), std::move(*value)});
        return std::optional<std::string>();
    });
}

bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Renames the store file, with its WAL and shared-memory files, to a free name beside it.
fs::path KeepAside(const fs::path& path, const std::string& problem) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    constexpr const char* kCompanions[] = {"-wal", "-shm"};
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

}  // namespace

SqliteOpenResult SqliteStore::Open(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path(), error);
    if (error) {
        throw StoreError(fmt::format("cannot create the folder of the settings store {}: {}",
                                     path.string(), error.message()));
    }

    SqliteOpenResult result;
    std::string problem;
    std::vector<StoreEntry> entries;
    if (Taken(path)) {
        if (SqliteDb db = OpenDb(path, SQLITE_OPEN_READWRITE, problem)) {
            // Until the file is known good, closing must not checkpoint into it: a file that
            // is kept aside stays exactly as it was found.
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            auto readProblem = ReadStore(db.get(), entries);
            if (!readProblem) {
                sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
                result.store.reset(new SqliteStore(path, std::move(db), entries));
                return result;
            }
            problem = *readProblem;
        }
        const fs::path kept = KeepAside(path, problem);
        result.notice = fmt::format(
            "The settings store {} could not be read ({}); it was kept as {}; starting fresh.",
            path.string(), problem, kept.string());
        entries.clear();
    }

    SqliteDb db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
    if (!db) {
        throw StoreError(
            fmt::format("cannot create the settings store {}: {}", path.string(), problem));
    }
    result.store.reset(new SqliteStore(path, std::move(db), entries));
    return result;
}

SqliteStore::SqliteStore(fs::path path, SqliteDb db, const std::vector<StoreEntry>& entries)
    : m_path(std::move(path)), m_db(std::move(db)) {
    auto fail = [&](std::string_view reason) {
        throw StoreError(
            fmt::format("cannot set up the settings store {}: {}", m_path.string(), reason));
    };
    if (sqlite3_db_readonly(m_db.get(), "main") == 1) fail("the file is read-only");
    sqlite3_busy_timeout(m_db.get(), kBusyTimeoutMs);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(Reason(m_db.get()));
        }
    }
    std::string problem;
    m_put = Prepare(m_db.get(),
                    "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, ?, ?)", problem);
    if (m_put) m_deleteAll = Prepare(m_db.get(), "DELETE FROM settings", problem);
    if (!m_deleteAll) fail(problem);
    for (const StoreEntry& entry : entries)
        MemoryStore::Write(entry);
}

void SqliteStore::Write(const StoreEntry& entry) {
    const std::string action = fmt::format("cannot save \"{}\"", entry.key);
    ThrowIfMoved(action);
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
    Run(put, rc, action);
    MemoryStore::Write(entry);
}

void SqliteStore::EraseAll() {
    constexpr std::string_view action = "cannot delete all keys";
    ThrowIfMoved(action);
    Run(m_deleteAll.get(), SQLITE_OK, action);
    MemoryStore::EraseAll();
}

// SQLite would go on writing to a deleted or replaced file, and the writes would be lost.
void SqliteStore::ThrowIfMoved(std::string_view action) const {
    int moved = 0;
    sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved) {
        throw StoreError(
            fmt::format("{}: the settings store {} was removed or replaced while in use", action,
                        m_path.string()));
    }
}

void SqliteStore::Run(sqlite3_stmt* statement, int bindResult, std::string_view action) {
    const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    const std::string reason = rc == SQLITE_DONE ? std::string() : Reason(m_db.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        throw StoreError(
            fmt::format("{} in the settings store {}: {}", action, m_path.string(), reason));
    }
}

fs::path DefaultStorePath() {
    // Relative XDG paths are invalid and must be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
        return fs::path(data) / "aerodash" / "settings.db";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "aerodash" / "settings.db";
    }
    return fs::path(".") / "aerodash-settings.db";
}

}  // namespace engine
