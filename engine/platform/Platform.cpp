#include "engine/platform/Platform.h"

#include "engine/assets/AssetSource.h"
#include "engine/store/Store.h"

namespace engine {

// Most platforms keep the store as a file.
std::unique_ptr<Store> Platform::OpenStore(std::vector<std::string>&) {
    return nullptr;
}

std::unique_ptr<AssetSource> Platform::OpenAssets(const std::filesystem::path& root) const {
    return std::make_unique<FolderAssetSource>(root);
}

}  // namespace engine
