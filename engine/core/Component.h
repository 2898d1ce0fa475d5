#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Scene;

// Anything attached to an object: a behaviour of the game or an engine part (collider,
// body, audio source, camera, light, mesh, interface element).
class Component {
public:
    explicit Component(Object& owner) : m_object(owner) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return m_object; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const LifeToken& Life() const { return m_life; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Enabled and on an object active through all its ancestors.
    bool IsActiveAndEnabled() const;

    // The class name used in logs, dumps and "Class.m_field" references.
    virtual std::string_view ClassName() const = 0;

private:
    Object& m_object;
    LifeToken m_life = MakeLifeToken();
    bool m_enabled = true;
};

}  // namespace engine
