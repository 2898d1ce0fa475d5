/*
 * Puts a VFS named "powercut" in front of the platform's own, so that a test can lose the power at
 * a chosen change to the disk. Writes, truncations, syncs and deletions are counted; from the
 * chosen one on they all fail, while reads and locks pass through. Each successful sync records
 * the whole content of its file. A test calls Register, then Arm, runs and closes its store, asks
 * Cut or Count, and last calls Restore, which puts the files back to what was recorded. The state
 * is shared by the whole process.
 */
#include "tests/store/PowerCutVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace store_test {

namespace {

namespace fs = std::filesystem;

struct State {
    // The number of the change at which the power goes, counted from 1; with 0 it does not go,
    // since the count is raised before it is compared.
    long at = 0;
    long count = 0;
    bool cut = false;
    // What each file held at its last sync; nothing for a file never synced.
    std::map<std::string, std::optional<std::string>> durable;
};

// A static inside the function, because SQLite's callbacks are plain functions with no object to
// carry the state.
State& Power() {
    static State state;
    return state;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// SQLite allocates this as raw memory and hands it back as a sqlite3_file, so base has to come
// first. No constructor or destructor runs, which is why path is a pointer, made in Open and
// deleted in Close.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Whether the disk still takes this change; counting brings the cut.
bool Powered() {
    // With the cut at 3, changes 1 and 2 pass, the third fails and sets the cut, and the later
    // ones fail at once without being counted.
    State& s = Power();
    if (s.cut) return false;
    if (++s.count == s.at) s.cut = true;
    return !s.cut;
}

int Close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real->pMethods->xClose(file->real);
    delete file->path;
    return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Asked before the real write, so the write that meets the cut leaves no bytes at all in the
    // file.
    if (!Powered()) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!Powered()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (!Powered()) return SQLITE_IOERR_FSYNC;
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    // Recorded only after the real sync succeeded. It covers this file alone: what was written to
    // another file stays lost until that one is synced.
    if (rc == SQLITE_OK) {
        const std::string& path = *reinterpret_cast<File*>(f)->path;
        Power().durable[path] = Bytes(path);
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// No memory-mapped reads: every read goes through xRead.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it reads the
    // ordinary way.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// The order is fixed by SQLite's struct. Version 3 is needed for it to use the shared-memory
// calls, added in version 2, and the two fetch calls after them.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

sqlite3_vfs* Base() {
    static sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    return base;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The platform's own file object lives right behind ours in the same allocation, for which
    // szOsFile in Register leaves the room.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose after a failed open if pMethods is set. It stays null until path exists,
    // so Close never deletes a pointer that was not set.
    file->base.pMethods = nullptr;
    const int rc = Base()->xOpen(Base(), name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) return rc;
    file->path = new std::string(name ? name : "");
    // A file already on disk when first seen was there before the power could go.
    auto& durable = Power().durable;
    // Opening a file again keeps its first record; reading it anew would count writes as durable
    // that were never synced.
    if (!durable.contains(*file->path)) {
        durable[*file->path] =
            fs::exists(*file->path) ? std::optional<std::string>(Bytes(*file->path)) : std::nullopt;
    }
    file->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (!Powered()) return SQLITE_IOERR_DELETE;
    // A deletion counts as durable at once, without a sync, so Restore will remove the file.
    Power().durable[name] = std::nullopt;
    return Base()->xDelete(Base(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Base()->xAccess(Base(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Base()->xFullPathname(Base(), name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return Base()->xRandomness(Base(), size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return Base()->xSleep(Base(), microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return Base()->xCurrentTime(Base(), out);
}

}  // namespace

const char* PowerCut::Register() {
    // The static makes registration happen once, however often a test asks for the name.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 1;
        v.szOsFile = static_cast<int>(sizeof(File)) + Base()->szOsFile;
        v.mxPathname = Base()->mxPathname;
        v.zName = "powercut";
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        // The 0 keeps the platform's VFS as the default, so only connections that ask for
        // "powercut" by name are counted and cut.
        sqlite3_vfs_register(&v, 0);
        return v;
    }();
    return vfs.zName;
}

// Starts a new count but leaves the recorded files alone; it is Restore that clears those between
// runs.
void PowerCut::Arm(long n) {
    State& s = Power();
    s.at = n;
    s.count = 0;
    s.cut = false;
}

bool PowerCut::Cut() {
    return Power().cut;
}

long PowerCut::Count() {
    return Power().count;
}

// The connections must be closed first, as their files are rewritten here. Count can still be read
// afterwards, but Cut is reset.
void PowerCut::Restore() {
    State& s = Power();
    for (const auto& [path, bytes] : s.durable) {
        std::error_code ignored;
        if (bytes) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
        } else {
            fs::remove(path, ignored);
        }
        // The shared-memory file is only an index that SQLite rebuilds from the log, and it would
        // not match the restored files. It is often absent, so errors are ignored.
        fs::remove(path + "-shm", ignored);
    }
    s.durable.clear();
    s.cut = false;
    s.at = 0;
}

}  // namespace store_test
