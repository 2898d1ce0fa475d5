#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

// Notes each trigger hook as "enter <other object>" or "stay <other object>" and keeps the
// other collider; on enter it then runs `onEnter`, if set.
class TriggerLog : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "TriggerLog"; }
    void TriggerEnter(engine::Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void TriggerStay(engine::Collider& other) override { Note("stay", other); }

    std::vector<std::string> entries;
    std::vector<engine::Collider*> others;
    std::function<void(engine::Collider&)> onEnter;

private:
    void Note(const char* hook, engine::Collider& other) {
        entries.push_back(std::string(hook) + " " + other.GetObject().Name());
        others.push_back(&other);
    }
};

using Entries = std::vector<std::string>;

// A shape to place on an object of its own, for tables of cases.
struct ShapeSpec {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind;
    glm::vec3 size{1.0f};  // box: full size; sphere: x = radius; capsule: x = radius, y = height
    engine::CapsuleCollider::Axis direction = engine::CapsuleCollider::Axis::Y;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};

    ShapeSpec Turned(glm::vec3 degrees) const {
        ShapeSpec s = *this;
        s.euler = degrees;
        return s;
    }
    ShapeSpec Scaled(glm::vec3 by) const {
        ShapeSpec s = *this;
        s.scale = by;
        return s;
    }
};

inline ShapeSpec Box(glm::vec3 size, glm::vec3 at = {}) {
    return {ShapeSpec::Kind::Box, size, {}, at};
}
inline ShapeSpec Sphere(float radius, glm::vec3 at = {}) {
    return {ShapeSpec::Kind::Sphere, {radius, 0, 0}, {}, at};
}
inline ShapeSpec Capsule(float radius, float height, engine::CapsuleCollider::Axis axis,
                         glm::vec3 at = {}) {
    return {ShapeSpec::Kind::Capsule, {radius, height, 0}, axis, at};
}

// An engine whose empty test scene is built, with the physics world joined. Each Step() is
// one frame holding exactly one fixed step, removals included.
// Public, so tables of cases can build with it.
class PhysicsTest : public ::testing::Test {
public:
    PhysicsTest() {
        m_test.Engine().AddSystem(m_physics);
        m_test.Frame(0.0f);
    }

    engine::Scene& Scene() { return m_test.Scene(); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            m_test.Frame(engine::Time::kFixedStep);
    }

    engine::Object& Make(const std::string& name, glm::vec3 at = {},
                         engine::Object* parent = nullptr) {
        engine::Object& o = Scene().CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }

    // An object carrying the shape and a log.
    engine::Collider& Place(const std::string& name, const ShapeSpec& layout,
                            engine::Object* parent = nullptr) {
        engine::Object& o = Make(name, layout.position, parent);
        o.GetTransform().SetLocalEulerAngles(layout.euler);
        o.GetTransform().SetLocalScale(layout.scale);
        o.AddComponent<TriggerLog>();
        switch (layout.kind) {
            case ShapeSpec::Kind::Box:
                o.AddComponent<engine::BoxCollider>().SetSize(layout.size);
                break;
            case ShapeSpec::Kind::Sphere:
                o.AddComponent<engine::SphereCollider>().SetRadius(layout.size.x);
                break;
            case ShapeSpec::Kind::Capsule: {
                auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                capsule.SetRadius(layout.size.x);
                capsule.SetHeight(layout.size.y);
                capsule.direction = layout.direction;
                break;
            }
        }
        return *o.GetComponent<engine::Collider>();
    }

    // The usual pairing: a trigger on a body against a plain collider.
    engine::Collider& PlaceBodyTrigger(const std::string& name, const ShapeSpec& layout,
                                       engine::Object* parent = nullptr) {
        engine::Collider& c = Place(name, layout, parent);
        c.isTrigger = true;
        c.GetObject().AddComponent<engine::Body>();
        return c;
    }

    static TriggerLog& Log(const engine::Object& o) { return *o.GetComponent<TriggerLog>(); }
    static TriggerLog& Log(const engine::Collider& c) { return Log(c.GetObject()); }

private:
    engine::PhysicsWorld m_physics;  // outlives the engine that calls it
    testing_support::TestEngine m_test{[](engine::Scene&) {}};
};
