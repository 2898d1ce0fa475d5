#pragma once

#include <memory>

namespace engine {

class Object;
class Component;

// The object a reference's target lives on (the target itself for an object).
Object* ObjectOf(Object* object);
Object* ObjectOf(const Component* component);

// Every object and component owns a life token; a Ref watches it, so a reference to
// something that has been removed reads as null instead of dangling.
using LifeToken = std::shared_ptr<const bool>;

inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// The type-erased part of a reference, so scene-field checks and the interface dump can
// see which object a behaviour's field refers to without knowing its type.
// The target's object is found when the reference is made, where the target's type is
// complete, so a header may hold a Ref to a type it only declares.
class RefBase {
public:
    bool IsSet() const { return !m_life.expired(); }
    Object* TargetObject() const { return IsSet() ? m_object : nullptr; }

protected:
    RefBase() = default;
    RefBase(const LifeToken& life, Object* object) : m_life(life), m_object(object) {}
    std::weak_ptr<const bool> m_life;
    Object* m_object = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : RefBase(target ? target->Life() : LifeToken{}, target ? ObjectOf(target) : nullptr),
          m_ptr(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_ptr = nullptr;
};

}  // namespace engine
