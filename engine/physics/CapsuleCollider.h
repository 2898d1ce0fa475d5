#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder capped by two half spheres, along one local axis. Its height
// follows the scale along that axis, its radius the largest scale across it; a height
// under twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    using Collider::Collider;
    std::string_view ClassName() const override { return "CapsuleCollider"; }

    Axis direction = Axis::Y;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // End to end, caps included.
    float Height() const { return m_height; }
    void SetHeight(float height);

    WorldShape Shape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};

}  // namespace engine
