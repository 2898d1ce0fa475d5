/*
 * Chooses the path of the settings file from the environment, then the password database, taking
 * the first absolute folder it meets. It only builds the path and creates no folder or file.
 */
#include "engine/platform/StorePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/store/Store.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Relative paths in these variables are invalid and must be ignored.
const char* AbsoluteOrNull(const char* path) {
    // The null test must come first: getenv gives null for an unset variable, and a path cannot be
    // built from null.
    return path && fs::path(path).is_absolute() ? path : nullptr;
}

}  // namespace

fs::path DefaultStorePath() {
    if (const char* data = AbsoluteOrNull(std::getenv("XDG_DATA_HOME"))) {
        return fs::path(data) / "aerodash" / "settings.db";
    }
    const char* home = AbsoluteOrNull(std::getenv("HOME"));
    if (!home) {
        // getpwuid returns null for a user without an entry. Its record is static storage that a
        // later call may overwrite, so the folder is copied into a path before returning.
        const passwd* user = getpwuid(getuid());
        home = user ? AbsoluteOrNull(user->pw_dir) : nullptr;
    }
    if (!home) {
        throw StoreError(
            "no folder for the settings store: XDG_DATA_HOME and HOME are unset or not absolute "
            "paths, and the password database gives this user no home folder; name a store "
            "with --save PATH");
    }
    return fs::path(home) / ".local" / "share" / "aerodash" / "settings.db";
}

}  // namespace engine
