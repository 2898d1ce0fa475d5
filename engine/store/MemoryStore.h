#pragma once

#include "engine/store/Store.h"

namespace engine {

// A store that lives only as long as the object: for tests, and for a game whose store on
// disk cannot be had. Nothing to keep, nothing to sync.
class MemoryStore : public Store {
public:
    MemoryStore() = default;
    // A store that says why it holds its values in memory only.
    explicit MemoryStore(std::string notice);

protected:
    std::optional<std::string> Keep(const StoreChanges& changes) override;
    std::optional<std::string> Sync() override;
};

}  // namespace engine
