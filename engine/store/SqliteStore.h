#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Store.h"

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
    // Set when the file found at the path was not a store and was kept aside; the store's
    // notice says the same.
    std::optional<std::string> notice;
    // One line per row that could not be read, naming its key: those keys read as zero.
    std::vector<std::string> warnings;
};

// The settings store on disk: one SQLite row per key in WAL mode. A batch is one
// transaction, committed with synchronous=NORMAL: once a write or a batch has returned it
// survives the process being killed; at a durable point the log is synced and folded into
// the file, so everything kept before it also survives a power cut.
class SqliteStore final : public Store {
public:
    // Opens the store at path, creating it and its folders when missing; another program
    // holding the store is waited for. A file there that SQLite reports as not a database or
    // as damaged, or that is not our store, is renamed aside byte for byte and a fresh store
    // takes its place. A store that can only be read opens with its failure set. Throws
    // StoreError when no store can be had at path. vfs names the SQLite VFS (tests), nullptr
    // for the default.
    static SqliteOpenResult Open(const std::filesystem::path& path, const char* vfs = nullptr);

protected:
    std::optional<std::string> Keep(const StoreChanges& changes) override;
    std::optional<std::string> Sync() override;
    std::optional<std::string> Recover() override;

private:
    SqliteStore(std::filesystem::path path, const char* vfs, detail::SqliteDb db, bool readOnly);

    std::optional<std::string> SetUp();
    bool Moved() const;
    std::optional<std::string> Put(const StoreEntry& entry);
    std::optional<std::string> Step(sqlite3_stmt* statement);
    std::string Problem(std::string_view reason) const;

    std::filesystem::path m_path;
    const char* m_vfs;
    detail::SqliteDb m_db;
    bool m_readOnly;
    // Set when the file was removed while in use and a new one took its place: the next keep
    // writes every value.
    bool m_writeAll = false;
    detail::SqliteStatement m_put;
    detail::SqliteStatement m_deleteAll;
    detail::SqliteStatement m_begin;
    detail::SqliteStatement m_commit;
};

}  // namespace engine
