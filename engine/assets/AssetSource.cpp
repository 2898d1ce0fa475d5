#include "engine/assets/AssetSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetError.h"

namespace engine {

bool FolderAssetSource::Has(std::string_view file) const {
    return std::filesystem::is_regular_file(Path(file));
}

std::vector<uint8_t> FolderAssetSource::Read(std::string_view file) const {
    const std::filesystem::path path = Path(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path.string() + ": cannot open: " + std::strerror(errno));
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw AssetError(path.string() + ": cannot read: " + std::strerror(errno));
    return bytes;
}

std::string FolderAssetSource::Where(std::string_view file) const {
    return Path(file).string();
}

}  // namespace engine
