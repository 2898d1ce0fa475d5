#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Named texts kept by something else, such as a browser's localStorage: each write of one
// item is whole or not at all and is kept once it returns. Names and texts are bytes.
class ItemStorage {
public:
    virtual ~ItemStorage() = default;

    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    // Returns why the item could not be written (the storage is full), or nothing.
    virtual std::optional<std::string> Set(const std::string& name, const std::string& text) = 0;
    virtual void Remove(const std::string& name) = 0;
    virtual std::vector<std::string> Names() const = 0;
};

}  // namespace engine
