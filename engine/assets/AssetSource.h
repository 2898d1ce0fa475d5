#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the bytes of the game's assets come from, by their file path inside the asset
// folder ("sounds/boost.wav"): plain files on the desktop, files a browser preloaded or an
// APK's assets elsewhere. Every loader decodes what Read gives it; none opens a file.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    virtual bool Has(std::string_view file) const = 0;
    // Throws AssetError naming the file and what is wrong when it is missing or unreadable.
    virtual std::vector<uint8_t> Read(std::string_view file) const = 0;
    // The file as messages name it: its path on disk for a folder.
    virtual std::string Where(std::string_view file) const = 0;
};

// The assets as the files of one folder.
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::filesystem::path root) : m_root(std::move(root)) {}

    bool Has(std::string_view file) const override;
    std::vector<uint8_t> Read(std::string_view file) const override;
    std::string Where(std::string_view file) const override;

private:
    // Throws AssetError for a path that could leave the folder (absolute, or through "..").
    std::filesystem::path Path(std::string_view file) const;

    std::filesystem::path m_root;
};

}  // namespace engine
