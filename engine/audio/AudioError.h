#pragma once

#include <stdexcept>

namespace engine {

// A sound that cannot be loaded or handed to the sound output; the message names the
// file or clip and what is wrong with it.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
