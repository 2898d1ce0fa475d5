/*
 * Reads assets as files under one root folder. Has, Read and Where all get their disk path from
 * Path, which judges the asset path by its text alone. Each of them, Has included, therefore
 * throws AssetError for a refused path.
 */
#include "engine/assets/AssetSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetError.h"

namespace engine {

std::filesystem::path FolderAssetSource::Path(std::string_view file) const {
    const std::filesystem::path relative(file);
    // Compared part by part: "a/../b" is refused although it ends up inside the folder, while
    // "a..b" is an ordinary name.
    const bool escapes =
        relative.has_root_path() || std::any_of(relative.begin(), relative.end(),
                                                [](const auto& part) { return part == ".."; });
    if (escapes) {
        throw AssetError("asset path \"" + std::string(file) + "\" would leave the asset folder " +
                         m_root.string());
    }
    // An absolute right side would replace m_root here, so the check comes first.
    return m_root / relative;
}

bool FolderAssetSource::Has(std::string_view file) const {
    return std::filesystem::is_regular_file(Path(file));
}

std::vector<uint8_t> FolderAssetSource::Read(std::string_view file) const {
    const std::filesystem::path path = Path(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path.string() + ": cannot open: " + std::strerror(errno));
    // The whole file in one read, into room of its size (a folder has none).
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw AssetError(path.string() + ": cannot read: " + error.message());
    std::vector<uint8_t> bytes(size);
    // A read shorter than the size taken above fails too, so no half-filled buffer is returned.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        throw AssetError(path.string() + ": cannot read: " + std::strerror(errno));
    }
    return bytes;
}

std::string FolderAssetSource::Where(std::string_view file) const {
    return Path(file).string();
}

}  // namespace engine
