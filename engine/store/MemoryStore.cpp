/*
 * Both disk hooks report success at once, so values live only in the base class's map.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

MemoryStore::MemoryStore(std::string notice) {
    SetOpenNotice(std::move(notice));
}

std::optional<std::string> MemoryStore::Keep(const StoreChanges&) {
    return std::nullopt;
}

std::optional<std::string> MemoryStore::Sync() {
    return std::nullopt;
}

}  // namespace engine
