#include "engine/platform/Platform.h"

#include "engine/store/Store.h"

namespace engine {

// Most platforms keep the store as a file.
std::unique_ptr<Store> Platform::OpenStore(std::vector<std::string>&) {
    return nullptr;
}

}  // namespace engine
