#pragma once

#include <string>

namespace engine {

// An image asset by its path under the asset folder ("Textures/3/1",
// "textures/track/2/ground_color"; no extension). Pixels are loaded by whoever draws.
struct Texture {
    std::string path;
};

}  // namespace engine
