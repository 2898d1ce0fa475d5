// What every settings store must do, checked on each implementation; a store on disk is also
// checked after it has been closed and opened again.
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/ItemStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/store/MemoryItems.h"
#include "tests/store/StoreValues.h"
#include "tests/store/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs one set of typed tests against three kinds of store, each wrapped in a backend with the
// same shape: a name, store() for the open store and Reopen() to load it again from whatever
// outlives it. The fixture owns one backend per test, and its ExpectKept applies a check before
// and after reopening. Reopening may destroy the current store, so a reference taken earlier must
// not be used afterwards. This backend has nothing outside the store, so both of its calls return
// the same object.
class MemoryBackend {
public:
    static constexpr const char* kName = "Memory";
    Store& store() { return m_store; }
    // Nothing to reload: the memory is the whole store.
    Store& Reopen() { return m_store; }

private:
    MemoryStore m_store;
};

class SqliteBackend {
public:
    static constexpr const char* kName = "Sqlite";
    SqliteBackend() { Reopen(); }
    Store& store() { return *m_store; }
    // Also performs the first open, from the constructor. The path stays the same, so a later call
    // finds what the previous store left on disk. Any notice from opening fails the test.
    Store& Reopen() {
        // The old store is destroyed before the file is opened again; otherwise two stores would
        // have it open at once and the check would not show what survives a close.
        m_store.reset();
        SqliteOpenResult opened = SqliteStore::Open(m_dir.path() / "settings.db");
        EXPECT_EQ(opened.notice, std::nullopt);
        m_store = std::move(opened.store);
        return *m_store;
    }

private:
    // Declared before m_store so that it is destroyed after it: the store closes before its folder
    // is removed.
    store_test::TempDir m_dir;
    std::unique_ptr<SqliteStore> m_store;
};

// A browser's storage, kept in memory across reopening.
class ItemBackend {
public:
    static constexpr const char* kName = "Items";
    ItemBackend() { Reopen(); }
    Store& store() { return *m_store; }
    // Each open gets a new MemoryItems over the same m_items, so only what the old store put into
    // those items can be read back.
    Store& Reopen() {
        m_store.reset();
        ItemOpenResult opened = ItemStore::Open(std::make_unique<store_test::MemoryItems>(m_items));
        EXPECT_THAT(opened.warnings, IsEmpty());
        m_store = std::move(opened.store);
        return *m_store;
    }

private:
    std::shared_ptr<store_test::Items> m_items = std::make_shared<store_test::Items>();
    std::unique_ptr<ItemStore> m_store;
};

// Puts the backend's name in place of the type's index in the test names, as in
// StoreContract/Sqlite.
struct BackendName {
    template <class Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

// Each value would show a conversion if read as another type: 2.5f could come back as the int 2
// and "12" as 12, where 0 is expected.
const StoreValue kOneOfEachType[] = {int32_t{-7}, 2.5f, "12"s};
// Indexed by the numeric value of StoreType, so the order here must follow that enum.
const StoreValue kZeros[] = {int32_t{0}, 0.0f, ""s};
constexpr StoreType kTypes[] = {StoreType::Int, StoreType::Float, StoreType::String};

template <class Backend>
class StoreContract : public ::testing::Test {
protected:
    Store& store() { return m_backend.store(); }
    // Runs check on the store as written, then as read back after reopening it.
    void ExpectKept(const std::function<void(const Store&)>& check) {
        // The check must read through the store it is passed, because on the second call that may
        // be a different object from the first.
        check(m_backend.store());
        check(m_backend.Reopen());
    }

    Backend m_backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, ItemBackend>;
TYPED_TEST_SUITE(StoreContract, Backends, BackendName);

TYPED_TEST(StoreContract, KeysNeverWrittenReadAsTheirTypesZero) {
    // The fixture is a template base, so its members are found only through this->.
    const Store& store = this->store();
    EXPECT_EQ(store.GetInt("AlreadyPlay"), 0);
    // Compared as bits because -0.0f == 0.0f would let a negative zero pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("Xp")), std::bit_cast<uint32_t>(0.0f));
    EXPECT_EQ(store.GetString("Plane"), "");
    EXPECT_THAT(store.Entries(), IsEmpty());
}

TYPED_TEST(StoreContract, KeyReadsOnlyAsTheTypeItWasWrittenWith) {
    for (const StoreValue& written : kOneOfEachType) {
        SCOPED_TRACE(ToString(TypeOf(written)));
        Write(this->store(), "Key", written);
        this->ExpectKept([&](const Store& store) {
            for (StoreType type : kTypes) {
                const auto& expected =
                    type == TypeOf(written) ? written : kZeros[static_cast<int>(type)];
                EXPECT_EQ(Read(store, "Key", type), expected) << "read as " << ToString(type);
            }
        });
        // Empties the store for the next type. store() is asked for again because ExpectKept has
        // reopened it.
        this->store().DeleteAll();
    }
}

TYPED_TEST(StoreContract, WriteWithAnotherTypeReplacesValueAndType) {
    for (const StoreValue& first : kOneOfEachType) {
        // Covers all nine pairs, including a type followed by itself. Nothing is deleted between
        // pairs, so each first write also replaces the previous pair's value.
        for (const StoreValue& second : kOneOfEachType) {
            SCOPED_TRACE(std::string(ToString(TypeOf(first))) + " then " +
                         ToString(TypeOf(second)));
            Write(this->store(), "Key", first);
            Write(this->store(), "Key", second);
            this->ExpectKept([&](const Store& store) {
                // Exactly one entry may remain: an old value kept under its former type would show
                // up as a second one.
                EXPECT_THAT(store.Entries(), ElementsAre(StoreEntry{"Key", second}));
            });
        }
    }
}

TYPED_TEST(StoreContract, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
    this->store().SetInt("Coins", 250);
    this->store().SetFloat("Xp", 12.5f);
    this->store().SetString("Plane", "SpowithF1Camel");
    this->store().DeleteAll();
    this->ExpectKept([](const Store& store) {
        EXPECT_THAT(store.Entries(), IsEmpty());
        EXPECT_EQ(store.GetInt("Coins"), 0);
        EXPECT_EQ(store.GetString("Plane"), "");
    });
    // Written to the reopened store, to show that a deletion leaves it usable.
    this->store().SetInt("Coins", 5);
    this->ExpectKept([](const Store& store) { EXPECT_EQ(store.GetInt("Coins"), 5); });
}

TYPED_TEST(StoreContract, EntriesAreSortedByKeyBytes) {
    // Bytes above 0x7f sort after ASCII: a signed comparison would put "é" first.
    for (const char* key : {"b", "\xc3\xa9", "a\x7f", "ab", "B", "a", ""}) {
        this->store().SetInt(key, 1);
    }
    this->ExpectKept([](const Store& store) {
        std::vector<std::string> keys;
        for (const StoreEntry& entry : store.Entries())
            keys.push_back(entry.key);
        // "B" (0x42) precedes "a" (0x61), a prefix precedes its extensions, and "ab" precedes
        // "a\x7f" because 0x62 is below 0x7f. The keys are written in another order, so insertion
        // order would fail.
        EXPECT_THAT(keys, ElementsAre("", "B", "a", "ab", "a\x7f", "b", "\xc3\xa9"));
    });
}

TYPED_TEST(StoreContract, FloatsReadBackBitForBit) {
    using Limits = std::numeric_limits<float>;
    const float values[] = {0.1f,
                            1e-38f,
                            -0.0f,
                            3.4e38f,
                            1.0f / 3.0f,
                            Limits::min(),
                            Limits::max(),
                            Limits::lowest(),
                            Limits::denorm_min(),
                            -Limits::infinity(),
                            Limits::infinity()};
    for (size_t i = 0; i < std::size(values); ++i) {
        this->store().SetFloat("F" + std::to_string(i), values[i]);
    }
    this->ExpectKept([&](const Store& store) {
        for (size_t i = 0; i < std::size(values); ++i) {
            // Bits tell -0.0f from 0.0f and catch a last digit lost through decimal text, as could
            // happen with 0.1f.
            EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("F" + std::to_string(i))),
                      std::bit_cast<uint32_t>(values[i]))
                << "wrote " << values[i];
        }
    });
}

// Kept apart from the bitwise test: NaN compares unequal even to itself, and only being NaN is
// required here, not a particular bit pattern.
TYPED_TEST(StoreContract, NanReadsBackAsNan) {
    this->store().SetFloat("Xp", std::numeric_limits<float>::quiet_NaN());
    this->ExpectKept([](const Store& store) {
        EXPECT_TRUE(std::isnan(store.GetFloat("Xp")));
        // The entry must still be listed, and as a Float; at(0) throws if it is missing, which
        // fails the test.
        EXPECT_EQ(TypeOf(store.Entries().at(0).value), StoreType::Float);
    });
}

TYPED_TEST(StoreContract, StringsKeepEveryByteAsKeysAndAsValues) {
    // The fourth text is split in two because a hex escape takes every hex digit that follows, so
    // "de" would become part of it. The s suffix on the fifth keeps the bytes after its nul.
    const std::string texts[] = {
        "'); DROP TABLE settings;--",
        "say \"hi\" and it's done",
        "line\nbreak\r\nand\ttab",
        "\xc3\x9cnic\xc3\xb8"
        "de \xe2\x9c\x88 \xe9\xa3\x9b\xe8\xa1\x8c\xe6\xa9\x9f \xf0\x9f\x9b\xa9",
        "nul\0inside"s,
        "{} %s %n \\ ?1 :name",
        "",
        std::string(100000, 'x'),
    };
    // The prefix keeps the value for the empty key from being empty, which would look the same as
    // a key never written.
    for (const std::string& text : texts)
        this->store().SetString(text, "value of " + text);
    this->ExpectKept([&](const Store& store) {
        // Catches keys that were merged or cut short, which could still answer some of the reads
        // below.
        EXPECT_EQ(store.Entries().size(), std::size(texts));
        for (const std::string& text : texts) {
            EXPECT_EQ(store.GetString(text), "value of " + text) << text;
        }
    });
}

TYPED_TEST(StoreContract, ListenersHearEachWriteOnceItIsKept) {
    Store& store = this->store();
    std::vector<StoreEntry> heard;
    // Reads the store from inside the callback, so a listener must be able to call back into it
    // during a write.
    store.SetWriteListener([&](const StoreEntry& entry) {
        heard.push_back(entry);
        EXPECT_EQ(Read(store, entry.key, TypeOf(entry.value)), entry.value)
            << "the write must be in the store before the listener hears of it";
    });
    int deletes = 0;
    store.SetDeleteAllListener([&] {
        ++deletes;
        EXPECT_THAT(store.Entries(), IsEmpty());
    });

    store.SetInt("Coins", 250);
    store.SetFloat("Xp", 0.5f);
    store.SetString("Coins", "many");
    store.DeleteAll();

    // Outside a batch, two writes to "Coins" are heard separately, each with its own type, and
    // DeleteAll adds no write of its own.
    EXPECT_THAT(heard, ElementsAre(StoreEntry{"Coins", int32_t{250}}, StoreEntry{"Xp", 0.5f},
                                   StoreEntry{"Coins", "many"s}));
    EXPECT_EQ(deletes, 1);
}

TYPED_TEST(StoreContract, BatchIsReadAtOnceAndHeardOncePerKeyWhenItsOutermostScopeEnds) {
    Store& store = this->store();
    // Written before the listeners are set, so it is not heard; the batch's DeleteAll has to
    // remove it.
    store.SetInt("Coins", 999);
    std::vector<StoreEntry> heard;
    store.SetWriteListener([&](const StoreEntry& entry) { heard.push_back(entry); });
    int deletes = 0;
    store.SetDeleteAllListener([&] { ++deletes; });
    {
        // The braces end this batch before ExpectKept reopens the store.
        Store::Batch operation(store);
        store.DeleteAll();
        store.SetInt("Level", 2);
        {
            Store::Batch inner(store);
            store.SetInt("Coins", 250);
            store.SetInt("Level", 3);
        }
        EXPECT_EQ(store.GetInt("Level"), 3) << "reads see a batch's writes at once";
        EXPECT_EQ(store.GetInt("Coins"), 250);
        EXPECT_THAT(heard, IsEmpty()) << "an inner batch keeps nothing on its own";
        store.SetFloat("Xp", 0.5f);
    }
    EXPECT_EQ(deletes, 1);
    // "Level" is written as 2, then as 3 after "Coins", yet is heard once, first and with 3: a key
    // keeps the place of its first write and the value of its last.
    EXPECT_THAT(heard, ElementsAre(StoreEntry{"Level", int32_t{3}},
                                   StoreEntry{"Coins", int32_t{250}}, StoreEntry{"Xp", 0.5f}));
    this->ExpectKept([](const Store& store) {
        // Entries come in key order, unlike the order heard above, and hold 250 rather than the
        // 999 from before the batch.
        EXPECT_THAT(store.Entries(),
                    ElementsAre(StoreEntry{"Coins", int32_t{250}}, StoreEntry{"Level", int32_t{3}},
                                StoreEntry{"Xp", 0.5f}));
    });
}

}  // namespace
}  // namespace engine
