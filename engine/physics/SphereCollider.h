#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale keeps it round, sized by the largest axis scale.
class SphereCollider : public Collider {
public:
    using Collider::Collider;
    std::string_view ClassName() const override { return "SphereCollider"; }

    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    WorldShape Shape() const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
