#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace detail {
struct SqliteClose {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;
}  // namespace detail

class SqliteStore;

struct SqliteOpenResult {
    std::unique_ptr<SqliteStore> store;
    // Set when the file found at the path could not be read and was kept aside: tell the player.
    std::optional<std::string> notice;
};

// The settings store on disk: one SQLite row per key, and every write its own transaction,
// synced before it returns, so a killed game loses nothing. It is a MemoryStore loaded when the
// store opens, so reads never touch the disk; each write reaches the disk before the memory.
class SqliteStore final : public MemoryStore {
public:
    // Opens the store at path, creating it and its folders when missing. A file there that is
    // not a readable store is renamed aside, never overwritten, and a fresh store takes its
    // place. Throws StoreError when no store can be had at path.
    static SqliteOpenResult Open(const std::filesystem::path& path);

protected:
    void Write(const StoreEntry& entry) override;
    void EraseAll() override;

private:
    SqliteStore(std::filesystem::path path, detail::SqliteDb db,
                const std::vector<StoreEntry>& entries);

    void ThrowIfMoved(std::string_view action) const;
    void Run(sqlite3_stmt* statement, int bindResult, std::string_view action);

    std::filesystem::path m_path;
    detail::SqliteDb m_db;
    detail::SqliteStatement m_put;
    detail::SqliteStatement m_deleteAll;
};

// $XDG_DATA_HOME/aerodash/settings.db, else ~/.local/share/aerodash/settings.db, else a file in
// the working folder.
std::filesystem::path DefaultStorePath();

}  // namespace engine
