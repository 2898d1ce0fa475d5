#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

enum class Need { Required, Optional };

// A behaviour lists the scene fields it expects; building a scene checks the required
// ones, and the interface dump and input script use them to name elements.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // index is the position in an array field, -1 for a single reference.
    virtual void Reference(std::string_view field, const RefBase& ref, Need need, int index) = 0;
    // A field that is not an object reference (a sound clip, a texture): only whether set.
    virtual void Value(std::string_view field, bool isSet, Need need) = 0;

    template <class T>
    void Required(std::string_view field, const Ref<T>& ref) {
        Reference(field, ref, Need::Required, -1);
    }
    template <class T>
    void Optional(std::string_view field, const Ref<T>& ref) {
        Reference(field, ref, Need::Optional, -1);
    }
    // An array whose every element must be set (an empty array is wired wrongly too).
    template <class T>
    void Required(std::string_view field, const std::vector<Ref<T>>& refs) {
        if (refs.empty()) Value(field, false, Need::Required);
        for (size_t i = 0; i < refs.size(); ++i) {
            Reference(field, refs[i], Need::Required, static_cast<int>(i));
        }
    }
    template <class T>
    void Optional(std::string_view field, const std::vector<Ref<T>>& refs) {
        for (size_t i = 0; i < refs.size(); ++i) {
            Reference(field, refs[i], Need::Optional, static_cast<int>(i));
        }
    }
    template <class T>
    void Required(std::string_view field, const T* value) {
        Value(field, value != nullptr, Need::Required);
    }
    template <class T>
    void Optional(std::string_view field, const T* value) {
        Value(field, value != nullptr, Need::Optional);
    }
};

}  // namespace engine
