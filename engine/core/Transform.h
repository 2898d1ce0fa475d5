#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

// Position, rotation and scale relative to the parent object. The world matrix is kept
// once computed and recomputed only after this transform or one above it changed (a
// change marks the subtree below), so a moved parent never leaves a stale child.
// Axes: x right, y up, z ahead; Euler angles are degrees applied Z, then X, then Y.
class Transform {
public:
    explicit Transform(Object& owner) : m_owner(owner) {}

    const glm::vec3& LocalPosition() const { return m_localPosition; }
    const glm::quat& LocalRotation() const { return m_localRotation; }
    const glm::vec3& LocalScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        LocalChanged();
    }
    void SetLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        LocalChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        LocalChanged();
    }

    glm::vec3 LocalEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        m_localRotation = FromEuler(degrees);
        LocalChanged();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    // The product of the scales down the chain (exact when no ancestor is rotated).
    glm::vec3 LossyScale() const;

    // Moves by a vector given in world axes (local axes when selfSpace is true).
    void Translate(const glm::vec3& delta, bool selfSpace = false);
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& eulerDegrees);
    // Turns the object so its z axis points at a world position, keeping y up.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    const glm::mat4& WorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    // Angles in [0, 360), the inverse of FromEuler.
    static glm::vec3 ToEuler(const glm::quat& q);

    // Drops the kept world matrix of this transform and of everything below it. Setters
    // call it; so does reparenting.
    void MarkMoved();

    // From now on each change of the local values counts in the scene's InterfaceVersion: an
    // interface walk reads them, and what it found holds only until they change.
    void ReportChanges() const { m_reportsChanges = true; }

private:
    const Transform* ParentTransform() const;
    void LocalChanged();

    Object& m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // A clean transform has clean ancestors, so marking stops at one already marked.
    mutable glm::mat4 m_world{1.0f};
    mutable bool m_worldStale = true;
    mutable bool m_reportsChanges = false;
};

}  // namespace engine
