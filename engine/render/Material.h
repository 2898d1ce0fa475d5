#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

// How a surface looks. Materials are shared: every renderer that holds the same material
// changes with it (a map style swaps the ground's textures for the whole track).
struct Material {
    std::string name;
    std::shared_ptr<const Texture> mainTexture;
    std::shared_ptr<const Texture> normalMap;
    std::shared_ptr<const Texture> occlusionMap;
    std::shared_ptr<const Texture> emissionMap;
    glm::vec4 colour{1.0f};
    glm::vec4 emissionColour{0.0f, 0.0f, 0.0f, 1.0f};
    float glossiness = 0.5f;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
};

}  // namespace engine
