#pragma once

#include <stdexcept>

namespace engine {

// A missing or unreadable asset; the message names the path and what is wrong.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
