#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Scene;
class Component;

// One address per component class: finding a component by its class needs no RTTI.
using ComponentTypeId = const void*;

namespace detail {
template <class T>
inline constexpr char kComponentTypeTag = 0;
}  // namespace detail

template <class T>
constexpr ComponentTypeId ComponentTypeOf() {
    return &detail::kComponentTypeTag<T>;
}

// A component class that other component classes derive from names itself and its base,
// so that a component can be found by any class of its line. A class with no subclasses
// needs nothing: adding it names its own class.
#define AERODASH_COMPONENT_BASE(Self, Parent) \
    using ComponentSelf = Self;               \
    using ComponentParent = Parent

// A class whose components the scene keeps a list of while they are on active objects (the
// ones an engine system visits every step: colliders, bodies, canvases, joysticks).
#define AERODASH_TRACKED_COMPONENT(Self) using TrackedClass = Self

namespace detail {

template <class T>
concept DeclaresBase = std::is_same_v<typename T::ComponentSelf, T>;
template <class T>
concept Tracked = requires {
    typename T::TrackedClass;
}
&&std::is_same_v<typename T::TrackedClass, T>;

// Calls f.template operator()<C>() for T and each declared base up to Component, T first.
template <class T, class F>
constexpr void ForEachLineageClass(F& f) {
    f.template operator()<T>();
    if constexpr (std::is_same_v<T, Component>) {
        return;
    } else if constexpr (DeclaresBase<T>) {
        ForEachLineageClass<typename T::ComponentParent>(f);
    } else {
        ForEachLineageClass<typename T::ComponentSelf>(f);
    }
}

template <class T, bool TrackedOnly>
constexpr size_t LineageCount() {
    size_t n = 0;
    auto count = [&]<class C>() { n += !TrackedOnly || Tracked<C>; };
    ForEachLineageClass<T>(count);
    return n;
}

template <class T, bool TrackedOnly>
constexpr auto MakeLineage() {
    std::array<ComponentTypeId, LineageCount<T, TrackedOnly>()> ids{};
    size_t n = 0;
    auto fill = [&]<class C>() {
        if (!TrackedOnly || Tracked<C>) ids[n++] = ComponentTypeOf<C>();
    };
    ForEachLineageClass<T>(fill);
    return ids;
}

// The ids of T's class line, T first; and those of them the scene keeps lists of.
template <class T>
inline constexpr auto kLineage = MakeLineage<T, false>();
template <class T>
inline constexpr auto kTrackedLineage = MakeLineage<T, true>();

}  // namespace detail

// Anything attached to an object: a behaviour of the game or an engine part (collider,
// body, audio source, camera, light, mesh, interface element).
class Component {
public:
    using ComponentSelf = Component;

    explicit Component(Object& owner) : m_object(owner) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return m_object; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const LifeToken& Life() const { return m_life; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active through all its ancestors.
    bool IsActiveAndEnabled() const;

    // The class name used in logs, dumps and "Class.m_field" references.
    virtual std::string_view ClassName() const = 0;

    // Whether this component is a T (T itself or a class derived from it).
    template <class T>
    bool Is() const {
        return std::find(m_lineage.begin(), m_lineage.end(), ComponentTypeOf<T>()) !=
               m_lineage.end();
    }
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return Is<T>() ? static_cast<const T*>(this) : nullptr;
    }
    // The tracked classes (see AERODASH_TRACKED_COMPONENT) this component is one of.
    std::span<const ComponentTypeId> TrackedClasses() const { return m_tracked; }

protected:
    // For a setter of something an interface walk reads: counts it in the scene's
    // InterfaceVersion.
    void InterfaceChanged() const;

private:
    friend class Object;
    Object& m_object;
    LifeToken m_life = MakeLifeToken();
    bool m_enabled = true;
    // Set when attached, from the class it was added as.
    std::span<const ComponentTypeId> m_lineage;
    std::span<const ComponentTypeId> m_tracked;
};

}  // namespace engine
