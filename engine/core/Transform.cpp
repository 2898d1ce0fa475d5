/*
 * Turns local position, rotation and scale into world values and back by climbing the parent
 * chain. Setters that take world values convert them to the parent's space and go through the
 * local setters, which end in LocalChanged and mark the subtree stale. World matrices are rebuilt
 * lazily on the next read, parents first; world rotation and lossy scale are not kept but
 * multiplied up the chain on each call.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 in the step above and must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

const Transform* Transform::ParentTransform() const {
    const Object* parent = m_owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

const glm::mat4& Transform::WorldMatrix() const {
    if (m_worldStale) {
        const Transform* parent = ParentTransform();
        // Reading the parent's matrix cleans the ancestors first, the rule that lets MarkMoved
        // stop early.
        m_world = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        m_worldStale = false;
    }
    return m_world;
}

void Transform::LocalChanged() {
    // Reported even when the matrix is already stale, a case in which MarkMoved returns at once.
    if (m_reportsChanges) m_owner.GetScene().OnInterfaceChanged();
    MarkMoved();
}

void Transform::MarkMoved() {
    if (m_worldStale) return;
    m_worldStale = true;
    for (Object* child : m_owner.Children())
        child->GetTransform().MarkMoved();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool selfSpace) {
    // selfSpace turns the delta by the rotation alone, so its length stays in world units whatever
    // the scale.
    SetPosition(Position() + (selfSpace ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(m_localRotation * FromEuler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 forward = worldTarget - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(worldUp, forward);
    // Looking along worldUp makes the cross product vanish, so world z stands in: straight down
    // with the default up gives right = +x and up = +z.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);
    SetRotation(glm::quat_cast(basis));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z applied first, then X, then Y
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; its (1,2) element is -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only yaw minus roll is defined: yaw 30 with roll 10 comes back as yaw 20, roll
        // 0.
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
