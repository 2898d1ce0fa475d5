#include "engine/store/MemoryStore.h"

namespace engine {

std::vector<StoreEntry> MemoryStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        entries.push_back({key, value});
    return entries;
}

const StoreValue* MemoryStore::Find(std::string_view key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void MemoryStore::Write(const StoreEntry& entry) {
    m_values.insert_or_assign(entry.key, entry.value);
}

void MemoryStore::EraseAll() {
    m_values.clear();
}

}  // namespace engine
