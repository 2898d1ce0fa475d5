/*
 * Serves asset bytes from a map keyed by the exact file string, with no path normalisation.
 */
#include "engine/assets/MemoryAssetSource.h"

#include "engine/assets/AssetError.h"

namespace engine {

void MemoryAssetSource::Put(std::string file, std::vector<uint8_t> bytes) {
    // A second Put under the same name replaces the earlier bytes.
    m_files.insert_or_assign(std::move(file), std::move(bytes));
}

bool MemoryAssetSource::Has(std::string_view file) const {
    return m_files.find(file) != m_files.end();
}

std::vector<uint8_t> MemoryAssetSource::Read(std::string_view file) const {
    auto it = m_files.find(file);
    if (it == m_files.end()) throw AssetError(Where(file) + ": cannot open: no such asset");
    // Returns a copy, so a later Put leaves it unchanged.
    return it->second;
}

std::string MemoryAssetSource::Where(std::string_view file) const {
    return "memory:" + std::string(file);
}

}  // namespace engine
