#pragma once

#include "engine/store/ItemStorage.h"

namespace engine {

// The page's localStorage as named items, each byte one UTF-16 code unit (so every byte of a
// key or value comes back as it went in). The browser keeps an item once setItem returns.
class LocalStorageItems final : public ItemStorage {
public:
    // Throws StoreError when the page may not use localStorage (storage turned off).
    LocalStorageItems();

    std::optional<std::string> Get(const std::string& name) const override;
    std::optional<std::string> Set(const std::string& name, const std::string& text) override;
    void Remove(const std::string& name) override;
    // Names of other pages' items that are not bytes (a code unit above 255) are left out.
    std::vector<std::string> Names() const override;
};

}  // namespace engine
