#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box along the object's local axes.
class BoxCollider : public Collider {
public:
    using Collider::Collider;
    std::string_view ClassName() const override { return "BoxCollider"; }

    // Full extents along the local axes, before the object's scale.
    const glm::vec3& Size() const { return m_size; }
    void SetSize(const glm::vec3& size);

    WorldShape Shape() const override;

private:
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
