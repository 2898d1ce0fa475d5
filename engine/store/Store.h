#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The order of the alternatives matches StoreType.
using StoreValue = std::variant<int32_t, float, std::string>;

enum class StoreType { Int, Float, String };

// "int", "float", "string": the names the save command and the file on disk use.
const char* ToString(StoreType type);
std::optional<StoreType> ParseStoreType(std::string_view name);
StoreType TypeOf(const StoreValue& value);

struct StoreEntry {
    std::string key;
    StoreValue value;

    bool operator==(const StoreEntry&) const = default;
};

// A store that cannot be opened or that fails to keep a write.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's persistent key/value settings. A key holds one value of one type; reading it
// with another type, or reading a key never written, gives that type's zero.
class Store {
public:
    using WriteListener = std::function<void(const StoreEntry&)>;
    using DeleteAllListener = std::function<void()>;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // Each write is kept when it returns; a write that cannot be kept throws StoreError.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    // Every key with its value, sorted bytewise by key.
    virtual std::vector<StoreEntry> Entries() const = 0;

    // Called after each write or delete-all has been kept, so the engine can log it.
    void SetWriteListener(WriteListener listener);
    void SetDeleteAllListener(DeleteAllListener listener);

protected:
    virtual const StoreValue* Find(std::string_view key) const = 0;
    virtual void Write(const StoreEntry& entry) = 0;
    virtual void EraseAll() = 0;

private:
    void Commit(StoreEntry entry);

    WriteListener m_writeListener;
    DeleteAllListener m_deleteAllListener;
};

}  // namespace engine
