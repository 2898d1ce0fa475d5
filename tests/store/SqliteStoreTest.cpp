// The store on disk: what a killed game, a damaged file and a failing disk do to it.
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/SqliteStore.h"
#include "tests/store/StoreValues.h"
#include "tests/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// A file that cannot be opened reads as an empty string, just like an empty file, so a caller that
// must tell the two apart asks fs::exists first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed at the end
// of the statement and a store opened next sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The generator's sequence is fixed by the C++ standard, so the same count and seed give the same
// bytes on each run. Tests rely on this to compute the expected bytes a second time instead of
// keeping a copy.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Every file under dir, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir);

// A file's bytes, or a folder's files with theirs.
std::map<std::string, std::string> Contents(const fs::path& path) {
    if (fs::is_directory(path)) return Snapshot(path);
    // A single file goes under the empty name, so that a file and a folder can be compared through
    // the same map type.
    return {{"", ReadBytes(path)}};
}

// Every file under dir, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        // Names relative to dir keep a snapshot equal after the folder itself has been renamed, as
        // happens to a folder that is kept aside.
        const std::string name = fs::relative(item.path(), dir).string();
        // Folders get an entry too, so that an empty one that appears or vanishes still shows as a
        // difference.
        files[name] = item.is_regular_file() ? ReadBytes(item.path()) : "(folder)";
    }
    return files;
}

using Rows = std::vector<std::vector<std::string>>;

// Runs sql on the file through a connection of its own, as another program would.
Rows Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    Rows rows;
    char* error = nullptr;
    // A lambda without captures converts to the plain function pointer sqlite3_exec wants; the
    // rows therefore travel through its void pointer.
    auto onRow = [](void* out, int count, char** values, char**) {
        auto& rows = *static_cast<Rows*>(out);
        rows.emplace_back();
        // SQLite passes every value as text and an SQL NULL as a null pointer, which would be
        // undefined to turn into a std::string; it becomes the text "NULL".
        for (int i = 0; i < count; ++i)
            rows.back().push_back(values[i] ? values[i] : "NULL");
        // Anything but zero would make sqlite3_exec stop the query.
        return 0;
    };
    sqlite3_exec(db, sql.c_str(), onRow, &rows, &error);
    EXPECT_EQ(error, nullptr) << error << " in " << sql;
    // The message was allocated by SQLite and must go back to it; a null pointer is allowed here.
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

// For opens that should find nothing wrong. In OpenFresh(path).store->SetInt(...) the result is a
// temporary, so the store is closed at the end of that statement and the file can be opened or
// altered by the next one.
SqliteOpenResult OpenFresh(const fs::path& path) {
    SqliteOpenResult opened = SqliteStore::Open(path);
    EXPECT_EQ(opened.notice, std::nullopt);
    return opened;
}

// Whoever spawns a child must both close output and wait for pid. ReadAll does the closing itself,
// ReadUpTo does not.
struct Child {
    pid_t pid;
    int output;  // read end of what the child reports
};

// Runs body in a child process; it reports on the descriptor it gets, and its result is the
// child's exit status.
Child Spawn(const std::function<int(int out)>& body) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // No body returns 100, so a child that ended through an uncaught exception can be told
        // from one that chose its status.
        int status = 100;
        try {
            status = body(ends[1]);
        } catch (...) {
        }
        // _exit skips the exit handlers and static destructors inherited from the test process,
        // and the child never returns into the test that spawned it. Locals of the body are
        // already destroyed here, so a store it opened has been closed unless the body never
        // returned.
        _exit(status);
    }
    // A pipe reports its end only when every write end is closed. If the parent kept its own copy,
    // ReadAll would wait forever after the child had gone.
    close(ends[1]);
    return {pid, ends[0]};
}

// Reads until count bytes or the end of the pipe; keeps the descriptor open.
std::string ReadUpTo(int fd, size_t count) {
    std::string text(count, '\0');
    size_t got = 0;
    // A pipe may hand over fewer bytes than asked for, so reading goes on until count is reached.
    // A child that dies early closes the pipe and ends the loop; the caller then sees a shorter
    // text instead of hanging.
    for (ssize_t part; got < count && (part = read(fd, &text[got], count - got)) > 0;)
        got += part;
    text.resize(got);
    return text;
}

// Returns only once the child has closed its end, normally by exiting. Call it before WaitFor: a
// child whose report fills the pipe blocks until someone reads, and would never exit.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    close(fd);
    return text;
}

void Report(int out, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text, so the part taken is dropped from the front and
        // the rest is tried again. On an error the report just stops, and the reader notices the
        // short text.
        const ssize_t put = write(out, text.data(), text.size());
        if (put <= 0) return;
        text.remove_prefix(put);
    }
}

// Gives the raw wait status, not the exit code: take it apart with WIFEXITED or WIFSIGNALED.
// Comparing it with 0 directly is fine, as 0 means a normal exit with code 0.
int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Root may write anywhere: a child that must meet permissions runs as nobody.
bool DropRoot() {
    constexpr uid_t kNobody = 65534;
    // Without root the permissions already apply, so nothing has to be dropped.
    if (geteuid() != 0) return true;
    // The order matters: groups and group id can be changed only while the process is still root,
    // so setuid comes last. The step cannot be undone, which is why only child processes call
    // this.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The files in dir that a broken store was renamed to, without their WAL companions.
std::vector<fs::path> KeptAside(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        // The companions carry the same prefix with "-wal" or "-shm" at the end; counted as well,
        // one broken store would look like up to three.
        if (name.starts_with("settings.db.broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            kept.push_back(item.path());
        }
    }
    return kept;
}

// Gives each test a directory of its own. The store's file does not exist until the test makes it,
// so a test chooses whether Open meets nothing, a store or something else.
class SqliteStoreFile : public ::testing::Test {
protected:
    fs::path path() const { return m_dir.path() / "settings.db"; }
    // The member hides the free function of the same name, so the call needs the namespace;
    // without it the lookup would stop at this member, which takes no argument.
    std::vector<fs::path> KeptAside() const { return engine::KeptAside(m_dir.path()); }

    store_test::TempDir m_dir;
};

// "Coins" is written twice and must end as one row with 300. 0.5 is exact in binary, so the float
// reads back as "0.5" with no rounding digits. typeof shows how SQLite really stored each value,
// apart from what the type column says.
TEST_F(SqliteStoreFile, KeepsOneCommittedRowPerKeyThatOtherProgramsRead) {
    auto store = OpenFresh(path()).store;
    store->SetInt("Coins", 250);
    store->SetFloat("Xp", 0.5f);
    store->SetString("Plane", "SpowithF1Camel");
    store->SetInt("Coins", 300);

    // Read while the store is still open: each write is committed, not pending.
    EXPECT_THAT(Sql(path(), "SELECT key, type, typeof(value), value FROM settings ORDER BY key"),
                ElementsAre(ElementsAre("Coins", "int", "integer", "300"),
                            ElementsAre("Plane", "string", "text", "SpowithF1Camel"),
                            ElementsAre("Xp", "float", "real", "0.5")));
    // WAL mode is recorded in the file itself, so a second connection sees it too.
    EXPECT_THAT(Sql(path(), "PRAGMA journal_mode"), ElementsAre(ElementsAre("wal")));
}

TEST_F(SqliteStoreFile, WriteThatReturnedSurvivesTheProcessBeingKilled) {
    // One child is started and killed for each entry, on the same file. The last entry overwrites
    // the first, so replacing a value is covered as well: "Coins" must read 250 for three rounds
    // and -4 after the fourth.
    const StoreEntry writes[] = {{"Coins", int32_t{250}},
                                 {"Xp", 0.1f},
                                 {"Plane", "SpowithF1Camel"s},
                                 {"Coins", int32_t{-4}}};
    std::map<std::string, StoreValue> expected;
    for (const StoreEntry& entry : writes) {
        SCOPED_TRACE(entry.key);
        Child child = Spawn([&](int out) -> int {
            auto store = SqliteStore::Open(path()).store;
            Write(*store, entry.key, entry.value);
            Report(out, "written");
            // The child waits here until it is killed, so the store is never closed and nothing
            // done on closing can help the write to survive.
            for (;;)
                pause();
        });
        // std::size counts the closing zero of the literal, hence 8 - 1 = 7 bytes. Waiting for the
        // report makes sure that the kill comes after the write has returned.
        const std::string report = ReadUpTo(child.output, std::size("written") - 1);
        kill(child.pid, SIGKILL);
        close(child.output);
        const int status = WaitFor(child.pid);
        // Checked only after the child is killed and waited for, so a failed assertion leaves no
        // process behind.
        ASSERT_EQ(report, "written") << "the child did not finish its write";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        expected.insert_or_assign(entry.key, entry.value);

        auto reopened = OpenFresh(path()).store;
        std::vector<StoreEntry> wanted;
        // The map hands out its keys in sorted order, which is the order Entries() has to match.
        for (const auto& [key, value] : expected)
            wanted.push_back({key, value});
        EXPECT_EQ(reopened->Entries(), wanted);
    }
}

TEST_F(SqliteStoreFile, BatchKilledBeforeItsEndLeavesNoneOfItsWrites) {
    OpenFresh(path()).store->SetInt("Coins", 250);
    Child child = Spawn([&](int out) -> int {
        auto store = SqliteStore::Open(path()).store;
        // The batch stays open until the kill, because the child never leaves this scope.
        Store::Batch purchase(*store);
        store->SetInt("Coins", 50);
        store->SetInt("PlaneBuyed(Mustang)", 1);
        Report(out, "written");
        for (;;)
            pause();
    });
    const std::string report = ReadUpTo(child.output, std::size("written") - 1);
    // Another program sees the store as it was while the batch is open.
    EXPECT_EQ(Sql(path(), "SELECT key, value FROM settings"), (Rows{{"Coins", "250"}}));
    // Both writes of the batch have been made by now, as the child reported after them.
    kill(child.pid, SIGKILL);
    close(child.output);
    WaitFor(child.pid);
    ASSERT_EQ(report, "written");
    // Neither write may remain. Keeping only the first would take 200 coins and give no plane, and
    // "PlaneBuyed(Mustang)" must not appear either.
    EXPECT_EQ(OpenFresh(path()).store->Entries(),
              (std::vector<StoreEntry>{{"Coins", int32_t{250}}}));
}

// Another program opens the store at path, runs sql (which takes the write lock), reports
// "held", keeps the lock for 300 ms and commits; its exit status is 0 when all of it worked.
Child HoldWriteLock(const fs::path& path, const char* sql) {
    return Spawn([&](int out) {
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        // sql has to leave its transaction open: the lock lasts until the COMMIT below, which
        // would fail without a transaction to end. Status 1 means the lock was not obtained, 2
        // that the commit failed.
        if (sqlite3_exec(other, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
        Report(out, "held");
        usleep(300 * 1000);
        return sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 2;
    });
}

TEST_F(SqliteStoreFile, StoreAnotherProgramHoldsIsWaitedForAndNeverKeptAside) {
    OpenFresh(path()).store->SetInt("Coins", 250);
    // Another program holds the write lock for a while, then commits.
    Child holder = HoldWriteLock(path(), "BEGIN IMMEDIATE; UPDATE settings SET value = 300");
    // Without this wait the store could be opened before the other program holds the lock, and the
    // test would pass without any waiting.
    ASSERT_EQ(ReadUpTo(holder.output, 4), "held");

    SqliteOpenResult opened = SqliteStore::Open(path());
    opened.store->SetInt("Level", 2);  // waits for the lock

    // Zero shows that the other program's commit worked too, so the store did not get in its way.
    EXPECT_EQ(WaitFor(holder.pid), 0);
    close(holder.output);
    EXPECT_EQ(opened.notice, std::nullopt);
    EXPECT_EQ(opened.store->Failure(), "");
    EXPECT_EQ(opened.store->GetInt("Coins"), 250) << "read before the other's commit";
    EXPECT_THAT(KeptAside(), IsEmpty());
    // Closed first, so that the next open reads what is in the file and not what this store holds
    // in memory.
    opened.store.reset();
    auto store = OpenFresh(path()).store;
    // Both programs' changes are there. The store had read 250 for "Coins" but wrote only "Level",
    // so the other's 300 is not overwritten.
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->GetInt("Coins"), 300);
}

TEST_F(SqliteStoreFile, StoreAnotherProgramIsCreatingIsWaitedFor) {
    // Another program has just made the file and holds the write lock while it sets the
    // store up, as a game or a save command starting at the same moment does.
    Child creator = HoldWriteLock(path(), "BEGIN IMMEDIATE");
    ASSERT_EQ(ReadUpTo(creator.output, 4), "held");

    // The file holds no settings table at this moment, yet Open must take it for a store in the
    // making, not for a broken one to be moved away.
    SqliteOpenResult opened = SqliteStore::Open(path());
    opened.store->SetInt("Level", 2);

    EXPECT_EQ(WaitFor(creator.pid), 0);
    close(creator.output);
    EXPECT_EQ(opened.notice, std::nullopt);
    EXPECT_EQ(opened.store->Failure(), "");
    EXPECT_THAT(KeptAside(), IsEmpty());
    opened.store.reset();
    EXPECT_EQ(OpenFresh(path()).store->GetInt("Level"), 2);
}

// make puts something that is not a usable store at the path it is given. reason is only a part of
// the notice, so the rest of the wording may change.
struct BrokenFile {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;  // what the notice must say is wrong
};

// With 40 keys the values alone take 40 * 500 = 20,000 bytes, so halving the file removes stored
// data and not just spare room. The store is closed on return, before the caller touches the file.
void MakeStore(const fs::path& path, int keys) {
    auto store = OpenFresh(path).store;
    for (int i = 0; i < keys; ++i)
        store->SetString("Key" + std::to_string(i), std::string(500, 'v'));
    store->SetInt("Coins", 250);
}

// The cases fail at different depths: some are no database at all, some are sound databases with
// other tables or columns, and one starts like a store but lacks its second half. The reason tells
// them apart in the notice.
const BrokenFile kBrokenFiles[] = {
    {"random bytes", [](const fs::path& path) { WriteBytes(path, RandomBytes(8192, 1)); },
     "not a database"},
    {"a database of another program",
     [](const fs::path& path) {
         Sql(path,
             "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
             "('ace', 10)");
     },
     "no table named settings"},
    {"a settings table of another shape",
     [](const fs::path& path) {
         Sql(path, "CREATE TABLE settings (name TEXT, v); INSERT INTO settings VALUES ('a', 1)");
     },
     "unexpected column \"name\""},
    {"a store cut short",
     [](const fs::path& path) {
         // The beginning of the file stays intact, so SQLite still recognises a database and finds
         // the damage only because content is missing.
         MakeStore(path, 40);
         fs::resize_file(path, fs::file_size(path) / 2);
     },
     "malformed"},
    {"one byte", [](const fs::path& path) { WriteBytes(path, "x"); }, "not a database"},
    {"an empty file with a write-ahead log left beside it",
     [](const fs::path& path) {
         // An empty file alone counts as a new store, as EmptyFileIsANewStore shows. The log
         // beside it is what makes this one broken: starting afresh in place would lose it.
         WriteBytes(path, "");
         WriteBytes(path.string() + "-wal", RandomBytes(4152, 4));
     },
     "write-ahead log"},
    {"a folder",
     [](const fs::path& path) {
         // The whole folder has to be moved aside with its contents, not emptied or deleted.
         fs::create_directory(path);
         WriteBytes(path / "notes.txt", "the player's own file");
     },
     "folder"},
};

TEST(SqliteStoreBrokenFile, IsKeptAsItWasAndAFreshStoreTakesItsPlace) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.what);
        store_test::TempDir dir;
        const fs::path path = dir.path() / "settings.db";
        broken.make(path);
        // Taken before Open, which moves the original away.
        const auto bytes = Contents(path);
        const fs::path wal = path.string() + "-wal";
        // The optional separates "no log" from an empty log, which would both read as an empty
        // string.
        const auto walBytes = fs::exists(wal) ? std::optional(ReadBytes(wal)) : std::nullopt;

        SqliteOpenResult opened = SqliteStore::Open(path);

        const std::vector<fs::path> kept = KeptAside(dir.path());
        // Has to stop the test on failure, since kept[0] is used from here on.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Contents(kept[0]), bytes);
        // SQLite finds a log by the database's name plus "-wal", so the log must be renamed to
        // match its file or it would no longer belong to it.
        if (walBytes) {
            EXPECT_EQ(ReadBytes(kept[0].string() + "-wal"), *walBytes);
        }
        ASSERT_TRUE(opened.notice);
        // The name of the kept file starts with the original path, so searching for the path alone
        // would succeed even if only the kept file were named. The space after it makes sure the
        // original is named on its own.
        EXPECT_THAT(*opened.notice, HasSubstr(path.string() + " "));
        EXPECT_THAT(*opened.notice, HasSubstr(kept[0].string()));
        EXPECT_THAT(*opened.notice, HasSubstr(broken.reason));
        EXPECT_THAT(opened.store->Entries(), IsEmpty());
        opened.store->SetInt("Coins", 7);
        opened.store.reset();
        // Opening again without a notice shows that the replacement is a proper store and is not
        // set aside in its turn.
        EXPECT_EQ(OpenFresh(path).store->GetInt("Coins"), 7);
    }
}

struct BadRow {
    const char* what;
    const char* sql;  // run on a store holding "Coins" 250 and "Plane" "SpowithF1Camel"
};

// 4294967296 is 2^32, whose low 32 bits are all zero: simply cutting it to an int would also give
// 0, so only the warning shows that the row was noticed. 'money' is none of the stored types
// "int", "float" and "string".
const BadRow kBadRows[] = {
    {"a text under an int", "UPDATE settings SET value = 'lots' WHERE key = 'Coins'"},
    {"an int beyond 32 bits", "UPDATE settings SET value = 4294967296 WHERE key = 'Coins'"},
    {"a blob", "UPDATE settings SET value = x'00ff' WHERE key = 'Coins'"},
    {"a type of no name", "UPDATE settings SET type = 'money' WHERE key = 'Coins'"},
};

TEST(SqliteStoreBadRow, ReadsAsZeroWithAWarningNamingItsKeyAndTheRestIsUsed) {
    for (const BadRow& bad : kBadRows) {
        SCOPED_TRACE(bad.what);
        store_test::TempDir dir;
        const fs::path path = dir.path() / "settings.db";
        {
            // The inner block closes the store before another connection spoils the row.
            auto store = OpenFresh(path).store;
            store->SetInt("Coins", 250);
            store->SetString("Plane", "SpowithF1Camel");
        }
        Sql(path, bad.sql);

        SqliteOpenResult opened = SqliteStore::Open(path);

        // One bad row does not make a broken file: there is no notice and nothing is renamed, only
        // a warning.
        EXPECT_EQ(opened.notice, std::nullopt);
        EXPECT_THAT(KeptAside(dir.path()), IsEmpty());
        ASSERT_EQ(opened.warnings.size(), 1u);
        EXPECT_THAT(opened.warnings[0], HasSubstr("\"Coins\""));
        EXPECT_EQ(opened.store->GetInt("Coins"), 0);
        EXPECT_EQ(opened.store->GetString("Plane"), "SpowithF1Camel");
        // Writing the key again mends the row.
        opened.store->SetInt("Coins", 7);
        opened.store.reset();
        SqliteOpenResult again = SqliteStore::Open(path);
        EXPECT_THAT(again.warnings, IsEmpty());
        EXPECT_EQ(again.store->GetInt("Coins"), 7);
    }
}

TEST_F(SqliteStoreFile, BadRowStillInTheLogOfAKilledGameReadsAsZero) {
    Child child = Spawn([&](int) {
        auto store = SqliteStore::Open(path()).store;
        store->SetInt("Coins", 250);
        store->SetInt("Level", 3);
        // A second connection spoils the row while the store is still open, so the good and the
        // bad value both lie in the same log.
        sqlite3* db = nullptr;
        sqlite3_open(path().c_str(), &db);
        sqlite3_exec(db, "UPDATE settings SET value = 'lots' WHERE key = 'Coins'", nullptr, nullptr,
                     nullptr);
        _exit(0);  // without closing, so the WAL is not folded into the file
        return 0;
    });
    close(child.output);
    WaitFor(child.pid);
    // Guards the setup: had the log been folded into the file, this would be the same case as
    // SqliteStoreBadRow.
    ASSERT_GT(fs::file_size(path().string() + "-wal"), 0u);

    SqliteOpenResult opened = SqliteStore::Open(path());
    EXPECT_THAT(KeptAside(), IsEmpty());
    EXPECT_THAT(opened.warnings, ElementsAre(HasSubstr("\"Coins\"")));
    EXPECT_EQ(opened.store->GetInt("Coins"), 0);
    EXPECT_EQ(opened.store->GetInt("Level"), 3);
}

TEST_F(SqliteStoreFile, WalFilesOfAnUnreadableFileAreKeptWithIt) {
    // Each of the three files has its own seed and size, so one that ended up under another's name
    // would be noticed.
    WriteBytes(path(), RandomBytes(4096, 1));
    WriteBytes(path().string() + "-wal", RandomBytes(5000, 2));
    WriteBytes(path().string() + "-shm", RandomBytes(32768, 3));

    ASSERT_TRUE(SqliteStore::Open(path()).notice);

    const std::vector<fs::path> kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0].string() + "-wal"), RandomBytes(5000, 2));
    // The shared-memory file is only an index that SQLite rebuilds from the WAL: it goes along
    // but may have been rewritten.
    EXPECT_TRUE(fs::exists(kept[0].string() + "-shm"));
}

TEST_F(SqliteStoreFile, EachUnreadableFileGetsANameOfItsOwn) {
    // The contents differ from each other, so a kept file that was overwritten by a later one
    // would be missed in the final comparison.
    const std::string contents[] = {RandomBytes(4096, 1), RandomBytes(4096, 2),
                                    RandomBytes(4096, 3)};
    for (const std::string& bytes : contents) {
        WriteBytes(path(), bytes);
        ASSERT_TRUE(SqliteStore::Open(path()).notice);
        // Removes the fresh store that Open has just put there, so the next round starts with only
        // the next broken file.
        fs::remove(path());
    }
    std::vector<std::string> kept;
    for (const fs::path& file : KeptAside())
        kept.push_back(ReadBytes(file));
    // A directory is listed in no particular order, so the files are compared as a set.
    EXPECT_THAT(kept, UnorderedElementsAreArray(contents));
}

// SQLite itself treats a file of zero bytes as a new database, so nothing is lost by using it in
// place and no notice is due.
TEST_F(SqliteStoreFile, EmptyFileIsANewStore) {
    WriteBytes(path(), "");
    auto store = OpenFresh(path()).store;
    store->SetInt("Coins", 1);
    EXPECT_THAT(KeptAside(), IsEmpty());
    EXPECT_EQ(store->GetInt("Coins"), 1);
}

TEST_F(SqliteStoreFile, OpenCreatesMissingFolders) {
    const fs::path deep = m_dir.path() / "a" / "b" / "settings.db";
    // Neither "a" nor "b" exists yet. The second open finds the value, so the store was really
    // made at the deep path.
    OpenFresh(deep).store->SetInt("Coins", 3);
    EXPECT_EQ(OpenFresh(deep).store->GetInt("Coins"), 3);
}

struct UnusablePlace {
    const char* what;
    std::function<fs::path(const fs::path& dir)> make;  // returns the store's path
};

// Without storeBytes the folder stays empty. A file has to be written before the permissions
// change, as afterwards nobody but root can create one.
fs::path LockedFolder(const fs::path& dir, const std::optional<std::string>& storeBytes) {
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    if (storeBytes) WriteBytes(locked / "settings.db", *storeBytes);
    // Reading and entering stay allowed but writing does not, so a store can be neither created
    // nor renamed there. The bits for others count too, because the child may run as nobody.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    return locked / "settings.db";
}

const UnusablePlace kUnusablePlaces[] = {
    {"a folder that is a file",
     [](const fs::path& dir) {
         // A regular file stands where the parent folder should be, so no folder can be created at
         // that place.
         WriteBytes(dir / "blocker", "not a folder");
         return dir / "blocker" / "settings.db";
     }},
    {"a read-only folder", [](const fs::path& dir) { return LockedFolder(dir, std::nullopt); }},
    {"an unreadable file in a read-only folder",
     [](const fs::path& dir) { return LockedFolder(dir, RandomBytes(4096, 1)); }},
};

TEST(SqliteStoreOpen, ThrowsNamingThePathWhenNoStoreCanBeHadThereAndTouchesNothing) {
    for (const UnusablePlace& place : kUnusablePlaces) {
        SCOPED_TRACE(place.what);
        store_test::TempDir dir;
        const fs::path path = place.make(dir.path());
        const auto before = Snapshot(dir.path());

        // Runs in a child because giving up root lasts for the life of the process and would
        // affect the tests that follow.
        Child child = Spawn([&](int out) {
            if (!DropRoot()) return 3;
            try {
                SqliteStore::Open(path);
            } catch (const StoreError& error) {
                Report(out, error.what());
                return 0;
            }
            return 1;
        });
        const std::string message = ReadAll(child.output);
        const int status = WaitFor(child.pid);

        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "status " << status << " (1: opened, 3: could not drop root)";
        EXPECT_THAT(message, HasSubstr(path.string()));
        // An attempt that fails must leave no new file, no renamed one and no changed bytes.
        EXPECT_EQ(Snapshot(dir.path()), before);
        // Gives the write permission back, so that the folder's contents can be deleted again.
        fs::permissions(path.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(SqliteStoreFile, FileRemovedWhileInUseIsWrittenAfreshWithEveryValueAtADurablePoint) {
    auto store = OpenFresh(path()).store;
    store->SetInt("Coins", 250);
    store->SetString("Plane", "SpowithF1Camel");
    // All three names go, so that no log or index of the old file lies beside the one written
    // later. Removing a name that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(path().string() + suffix);

    store->SetInt("Coins", 300);
    // Made while nothing can be saved, so it takes effect in memory only and has to be reflected
    // in the file written later.
    store->DeleteAll();
    store->SetInt("Level", 2);

    EXPECT_THAT(store->Failure(), HasSubstr(path().string()));
    EXPECT_THAT(store->Failure(), HasSubstr("removed"));
    EXPECT_THAT(store->Notice(), HasSubstr("not being saved"));
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_FALSE(fs::exists(path())) << "nothing is written until a durable point";

    store->DurablePoint();
    EXPECT_EQ(store->Failure(), "");
    EXPECT_EQ(store->Notice(), "");
    // Only "Level" is written: the file is made from the values held now, so "Coins" and "Plane",
    // deleted in the meantime, do not come back.
    EXPECT_EQ(Sql(path(), "SELECT key, value FROM settings"), (Rows{{"Level", "2"}}));
}

TEST_F(SqliteStoreFile, FileReplacedWhileInUseIsLeftToItsNewOwner) {
    auto store = OpenFresh(path()).store;
    store->SetInt("Coins", 250);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(path().string() + suffix);
    // The path exists again but is not the file the store had opened; that is the difference from
    // the removed case.
    WriteBytes(path(), "someone else's file");

    store->SetInt("Coins", 300);
    // A durable point writes a removed file afresh, but here it must hold back, or it would
    // destroy what someone else put there.
    store->DurablePoint();

    EXPECT_THAT(store->Failure(), HasSubstr("replaced"));
    EXPECT_EQ(store->GetInt("Coins"), 300);
    EXPECT_EQ(ReadBytes(path()), "someone else's file");
}

TEST_F(SqliteStoreFile, WriteThatDoesNotFitOnDiskStaysInMemoryAndIsKeptAtADurablePointOnceItFits) {
    OpenFresh(path()).store->SetInt("Coins", 250);

    Child child = Spawn([&](int out) {
        auto store = SqliteStore::Open(path()).store;
        // The file size limit stands in for a full disk: writes past it fail.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, to 65,536 bytes; the hard one stays unlimited, so the
        // process may raise it again later. SIGXFSZ has to be ignored, because by default it ends
        // the process instead of letting the write fail.
        const rlimit full{64 * 1024, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 3;
        {
            // The batch ends with this block, so the attempt to save it is over before the notice
            // is read.
            Store::Batch purchase(*store);
            store->SetInt("Coins", 50);
            // 1 << 20 is 1,048,576 bytes, sixteen times the limit, so this value cannot fit
            // whatever else the file holds.
            store->SetString("Big", std::string(1 << 20, 'x'));
        }
        Report(out, store->Notice());
        if (store->GetInt("Coins") != 50 || store->GetString("Big").size() != 1 << 20) return 2;
        store->DurablePoint();  // still full
        if (store->Failure().empty()) return 4;
        // The small write alone would have fitted. Finding the old 250 shows that the batch
        // reached the disk as a whole or not at all.
        if (Sql(path(), "SELECT value FROM settings WHERE key = 'Coins'") != Rows{{"250"}}) {
            return 5;  // half of the purchase reached the disk
        }
        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
        // Nothing is set again here: the durable point has to save both values from memory.
        store->DurablePoint();
        return store->Failure().empty() ? 0 : 6;
    });
    const std::string notice = ReadAll(child.output);
    const int status = WaitFor(child.pid);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status
        << " (2: memory lost the values, 4: failure cleared while full, 5: half a purchase "
           "kept, 6: not kept once there was room)";
    EXPECT_THAT(notice, HasSubstr(path().string()));
    EXPECT_THAT(notice, HasSubstr("not being saved"));
    auto store = OpenFresh(path()).store;
    EXPECT_EQ(store->GetInt("Coins"), 50);
    EXPECT_EQ(store->GetString("Big").size(), 1u << 20);
}

TEST_F(SqliteStoreFile, ReadOnlyStoreIsReadAndSaysProgressIsNotBeingSaved) {
    // The store is closed before the permissions change, so the child finds a finished file.
    OpenFresh(path()).store->SetInt("Coins", 250);
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadBytes(path());

    Child child = Spawn([&](int out) {
        // Permissions do not hold root back, so as root the store would simply be writable and the
        // test would prove nothing.
        if (!DropRoot()) return 3;
        auto store = SqliteStore::Open(path()).store;
        store->SetInt("Coins", 300);
        // Even the durable point cannot save here, and the notice must still say so after it.
        store->DurablePoint();
        Report(out, store->Notice());
        return store->GetInt("Coins") == 300 ? 0 : 1;
    });
    const std::string notice = ReadAll(child.output);
    const int status = WaitFor(child.pid);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_THAT(notice, HasSubstr("read-only"));
    EXPECT_THAT(notice, HasSubstr("not being saved"));
    // The new 300 lived only in the child's memory; the file is the same byte for byte.
    EXPECT_EQ(ReadBytes(path()), bytes);
    EXPECT_THAT(KeptAside(), IsEmpty());
}

}  // namespace
}  // namespace engine
