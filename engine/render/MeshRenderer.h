#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's world transform, while the object is active.
class MeshRenderer : public Component {
public:
    AERODASH_TRACKED_COMPONENT(MeshRenderer);
    using Component::Component;
    std::string_view ClassName() const override { return "MeshRenderer"; }

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
};

}  // namespace engine
