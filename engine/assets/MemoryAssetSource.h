#pragma once

#include <map>

#include "engine/assets/AssetSource.h"

namespace engine {

// Assets held in memory, by file path: for tests and the fuzz targets, which hand a
// loader bytes no folder holds.
class MemoryAssetSource : public AssetSource {
public:
    void Put(std::string file, std::vector<uint8_t> bytes);

    bool Has(std::string_view file) const override;
    std::vector<uint8_t> Read(std::string_view file) const override;
    std::string Where(std::string_view file) const override;

private:
    std::map<std::string, std::vector<uint8_t>, std::less<>> m_files;
};

}  // namespace engine
