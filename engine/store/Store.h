#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// A store that cannot be opened.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Changes not yet kept where the store lives: a delete-all first when asked, then one value
// per key, in the order the keys were first written.
struct StoreChanges {
    bool eraseAll = false;
    std::vector<StoreEntry> entries;

    bool Empty() const { return !eraseAll && entries.empty(); }
    void Put(StoreEntry entry);
    void EraseAll();
    // Adds later changes on top of these.
    void Merge(StoreChanges later);
};

// The game's persistent key/value settings. A key holds one value of one type; reading it
// with another type, or reading a key never written, gives that type's zero.
//
// Reads and writes go to a copy in memory, so the game never waits on the disk and never
// fails on a write. A write outside a batch is kept at once; the writes of a batch are kept
// together when its outermost scope ends. A change that cannot be kept stays in memory, the
// store's notice says so, and it is tried again at the next durable point.
class Store {
public:
    using WriteListener = std::function<void(const StoreEntry&)>;
    using DeleteAllListener = std::function<void()>;
    using NoticeListener = std::function<void(const std::string&)>;

    // While one lives, the store's writes wait; the outermost one keeps them all together.
    class Batch {
    public:
        explicit Batch(Store& store);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

    private:
        Store& m_store;
    };

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    // A durable point (a scene change, the game paused or hidden, exit): keeps what could not
    // be kept before, then makes everything kept survive a power cut.
    void DurablePoint();

    // Every key with its value, sorted bytewise by key.
    std::vector<StoreEntry> Entries() const;

    // Why changes are not being kept, empty while they are.
    const std::string& Failure() const { return m_failure; }
    // What the player must be told about the store (a file kept aside, progress not being
    // saved), empty when there is nothing to tell; NoticeVersion changes with it.
    const std::string& Notice() const { return m_notice; }
    uint32_t NoticeVersion() const { return m_noticeVersion; }

    // Called once per key and batch when its change is handed to the disk, so the engine can
    // log it; the delete-all listener comes before the writes of its batch.
    void SetWriteListener(WriteListener listener);
    void SetDeleteAllListener(DeleteAllListener listener);
    // Called with the notice each time it changes.
    void SetNoticeListener(NoticeListener listener);

protected:
    // Keeps changes where the store lives, all or none; returns why not, or nothing.
    virtual std::optional<std::string> Keep(const StoreChanges& changes) = 0;
    // Makes what was kept survive a power cut; returns why not, or nothing.
    virtual std::optional<std::string> Sync() = 0;
    // At a durable point while changes are not being kept: readies the store to keep them
    // again; returns why it cannot, or nothing.
    virtual std::optional<std::string> Recover() { return std::nullopt; }

    // Values found when the store opened: in memory, not written again.
    void Load(std::vector<StoreEntry> entries);
    // A notice that stays for the life of the store (a file kept aside when it opened).
    void SetOpenNotice(std::string notice);
    // Changes are not being kept, from now until a durable point keeps them.
    void SetFailure(std::string failure);

private:
    const StoreValue* Find(std::string_view key) const;
    void Change(StoreEntry entry);
    void Flush();
    void UpdateNotice();

    // std::string compares as unsigned bytes, which gives the bytewise key order.
    std::map<std::string, StoreValue, std::less<>> m_values;
    int m_batchDepth = 0;
    StoreChanges m_batch;   // this batch's changes, not yet handed to the disk
    StoreChanges m_unkept;  // changes handed over that the disk could not keep
    std::string m_failure;
    std::string m_openNotice;
    std::string m_notice;
    uint32_t m_noticeVersion = 0;
    WriteListener m_writeListener;
    DeleteAllListener m_deleteAllListener;
    NoticeListener m_noticeListener;
};

}  // namespace engine
