#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace engine {

// `aerodash save dump|set KEY TYPE VALUE|reset`: args are the words after "save". Returns the
// process exit code: 0 done, 1 the store failed, 2 bad usage (nothing written).
int RunStoreCommand(Store& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace engine
