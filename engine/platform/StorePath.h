#pragma once

#include <filesystem>

namespace engine {

// Where the player's settings store lives: $XDG_DATA_HOME/aerodash/settings.db when that is
// an absolute path, else .local/share/aerodash/settings.db in the home folder named by HOME or,
// failing that, by the password database. Throws StoreError naming why when there is none: a
// store never lands in the working folder by accident.
std::filesystem::path DefaultStorePath();

}  // namespace engine
