#include "engine/store/Store.h"

#include <utility>

namespace engine {

namespace {

constexpr StoreType kTypes[] = {StoreType::Int, StoreType::Float, StoreType::String};

template <class T>
T ValueOrZero(const StoreValue* value) {
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : T{};
}

}  // namespace

const char* ToString(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    return "unknown";
}

std::optional<StoreType> ParseStoreType(std::string_view name) {
    for (StoreType type : kTypes) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

StoreType TypeOf(const StoreValue& value) {
    return static_cast<StoreType>(value.index());
}

int32_t Store::GetInt(std::string_view key) const {
    return ValueOrZero<int32_t>(Find(key));
}

float Store::GetFloat(std::string_view key) const {
    return ValueOrZero<float>(Find(key));
}

std::string Store::GetString(std::string_view key) const {
    return ValueOrZero<std::string>(Find(key));
}

void Store::SetInt(std::string_view key, int32_t value) {
    Commit({std::string(key), value});
}

void Store::SetFloat(std::string_view key, float value) {
    Commit({std::string(key), value});
}

void Store::SetString(std::string_view key, std::string_view value) {
    Commit({std::string(key), std::string(value)});
}

void Store::DeleteAll() {
    EraseAll();
    if (m_deleteAllListener) m_deleteAllListener();
}

void Store::SetWriteListener(WriteListener listener) {
    m_writeListener = std::move(listener);
}

void Store::SetDeleteAllListener(DeleteAllListener listener) {
    m_deleteAllListener = std::move(listener);
}

void Store::Commit(StoreEntry entry) {
    Write(entry);
    if (m_writeListener) m_writeListener(entry);
}

}  // namespace engine
