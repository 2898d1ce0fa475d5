#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/Store.h"

namespace engine {

// Writes or reads a value of any type, so that tests can go through tables of values.
inline void Write(Store& store, const std::string& key, const StoreValue& value) {
    switch (TypeOf(value)) {
        case StoreType::Int:
            return store.SetInt(key, std::get<int32_t>(value));
        case StoreType::Float:
            return store.SetFloat(key, std::get<float>(value));
        case StoreType::String:
            return store.SetString(key, std::get<std::string>(value));
    }
}

inline StoreValue Read(const Store& store, const std::string& key, StoreType type) {
    switch (type) {
        case StoreType::Int:
            return store.GetInt(key);
        case StoreType::Float:
            return store.GetFloat(key);
        case StoreType::String:
            return store.GetString(key);
    }
    return {};
}

// Readable failure messages for entries.
inline void PrintTo(const StoreEntry& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.key) << " " << ToString(TypeOf(entry.value)) << " "
         << ::testing::PrintToString(entry.value);
}

}  // namespace engine
