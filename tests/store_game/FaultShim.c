// Preloaded into the game by the store's fault tests: counts the writes and syncs made to the
// settings store's files (not its shared-memory index) and, at the one named, kills the
// process before it happens or makes it fail.
//
//   AERODASH_FAULT_AT=N       the N-th write or sync, from 1 (0 or unset: count only)
//   AERODASH_FAULT_MODE=kill|fail
//   AERODASH_FAULT_COUNT=FILE where the number of writes and syncs is written at exit
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long s_count;
static long s_at;
static int s_fail;

__attribute__((constructor)) static void Init(void) {
    const char* at = getenv("AERODASH_FAULT_AT");
    const char* mode = getenv("AERODASH_FAULT_MODE");
    s_at = at ? atol(at) : 0;
    s_fail = mode && strcmp(mode, "fail") == 0;
}

__attribute__((destructor)) static void Report(void) {
    const char* file = getenv("AERODASH_FAULT_COUNT");
    if (!file || s_count == 0) return;  // the shell that starts the game writes nothing
    FILE* out = fopen(file, "w");
    if (!out) return;
    fprintf(out, "%ld\n", s_count);
    fclose(out);
}

static int IsStoreFile(int fd) {
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return 0;
    path[length] = '\0';
    return strstr(path, "settings.db") != NULL && strstr(path, "-shm") == NULL;
}

// Whether this call is the one that must fail; the kill happens here.
static int Fault(int fd) {
    if (!IsStoreFile(fd)) return 0;
    if (++s_count != s_at) return 0;
    if (!s_fail) raise(SIGKILL);
    errno = EIO;
    return 1;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
    if (Fault(fd)) return -1;
    return NEXT(write)(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    if (Fault(fd)) return -1;
    return NEXT(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    if (Fault(fd)) return -1;
    return NEXT(pwrite64)(fd, data, size, offset);
}

int fsync(int fd) {
    if (Fault(fd)) return -1;
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    if (Fault(fd)) return -1;
    return NEXT(fdatasync)(fd);
}
