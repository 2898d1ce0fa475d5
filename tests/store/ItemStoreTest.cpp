// The store over a browser's items: batches whole whatever moment the page closes at, items
// that do not hold a value, a full storage, and the items of other pages left alone.
#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/ItemStore.h"
#include "tests/store/MemoryItems.h"
#include "tests/store/StoreValues.h"

namespace engine {
namespace {

using namespace std::string_literals;
using store_test::Items;
using store_test::MemoryItems;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Each call puts a new store over the same shared items, which is how the tests play a page being
// closed and opened again: only what reached the items is seen.
ItemOpenResult OpenOver(const std::shared_ptr<Items>& items) {
    return ItemStore::Open(std::make_unique<MemoryItems>(items));
}

// For openings that must raise no warning. The check is an EXPECT because an ASSERT cannot be used
// in a function that returns a value; the store is handed back even when the check fails.
std::unique_ptr<ItemStore> CleanOpen(const std::shared_ptr<Items>& items) {
    ItemOpenResult opened = OpenOver(items);
    EXPECT_THAT(opened.warnings, IsEmpty());
    return std::move(opened.store);
}

// An item's name is the key behind "aerodash/key/", and its text starts with a letter for the
// type: i, f or s. The float is kept as "0.1", not with the extra digits of its binary value.
TEST(ItemStore, OneWriteIsOneItemWrittenAtOnce) {
    auto items = std::make_shared<Items>();
    auto store = CleanOpen(items);
    store->SetInt("Coins", 250);
    store->SetFloat("Xp", 0.1f);
    store->SetString("Name", "Ace");
    EXPECT_EQ(items->items, (std::map<std::string, std::string>{{"aerodash/key/Coins", "i250"},
                                                                {"aerodash/key/Name", "sAce"},
                                                                {"aerodash/key/Xp", "f0.1"}}));
}

// The page may close after any write to the storage: a store opened over what was there at
// that moment holds the batch before or the batch after, never a mix.
TEST(ItemStore, BatchIsWholeAtEveryMomentThePageCouldClose) {
    auto items = std::make_shared<Items>();
    auto store = CleanOpen(items);
    store->SetInt("Coins", 100);
    store->SetInt("Level", 1);
    store->SetString("Plane", "Biplane");
    const std::vector<StoreEntry> before = store->Entries();

    // Recording starts only now, so the three writes that set up the first round are not among the
    // moments.
    items->recording = true;
    for (bool eraseFirst : {false, true}) {
        items->moments.clear();
        // A copy from before the batch stands for a page closed before anything was written; the
        // live items move on below.
        auto untouched = std::make_shared<Items>();
        untouched->items = items->items;
        {
            // The batch is written out when this scope ends, which is why the entries are read
            // only after it.
            Store::Batch purchase(*store);
            if (eraseFirst) store->DeleteAll();
            store->SetInt("Coins", 40);
            store->SetString("Plane", "Jet");
            store->SetInt("Owned", 3);
        }
        const std::vector<StoreEntry> after = store->Entries();
        // Three values written one by one would make three moments, so more than three means that
        // the journal was written too.
        ASSERT_THAT(items->moments, SizeIs(testing::Gt(3u)));
        for (size_t moment = 0; moment < items->moments.size(); ++moment) {
            // Opening may finish a journal and so change the items; working on a copy keeps that
            // out of the live ones.
            auto copy = std::make_shared<Items>();
            copy->items = items->moments[moment];
            const std::vector<StoreEntry> seen = CleanOpen(copy)->Entries();
            // Even the first moment must read as the finished batch: the journal goes in before
            // any value, and opening applies it. With Coins at 40, "Plane" must be "Jet" and
            // "Owned" 3 at every one of these moments.
            EXPECT_EQ(seen, after) << "after write " << moment << (eraseFirst ? " (erasing)" : "");
        }
        EXPECT_EQ(CleanOpen(untouched)->Entries(), before) << "closed before the first write";
        // Were both states equal, the comparisons above could not tell a lost batch from a kept
        // one.
        EXPECT_NE(before, after);
        EXPECT_FALSE(items->items.contains("aerodash/batch")) << "the journal is let go";
        store = CleanOpen(items);
        EXPECT_EQ(store->Entries(), after);
        // The next round starts from the same values.
        Store::Batch back(*store);
        // Erasing first also removes "Owned", which the starting values do not have. This batch
        // ends with the loop body, and its moments are cleared at the top of the next round.
        store->DeleteAll();
        for (const StoreEntry& entry : before)
            Write(*store, entry.key, entry.value);
    }
}

TEST(ItemStore, ItemsThatHoldNoValueAreNamedAndReadAsZero) {
    // Parsing is strict: a space or a plus sign before the digits is refused. "i2147483648" is one
    // above the largest int32, while the smallest, -2147483648, is accepted below; 1e39 is beyond
    // the range of a float.
    const std::pair<std::string, std::string> bad[] = {
        {"Empty", ""},      {"NoType", "250"},         {"UnknownType", "x250"},
        {"NotInt", "i25x"}, {"TooBig", "i2147483648"}, {"Spaces", "i 250"},
        {"Plus", "i+250"},  {"NotFloat", "f0.5.5"},    {"FloatTooBig", "f1e39"},
        {"NoDigits", "f"},
    };
    auto items = std::make_shared<Items>();
    items->items["aerodash/key/Coins"] = "i-2147483648";
    for (const auto& [key, text] : bad)
        items->items["aerodash/key/" + key] = text;
    ItemOpenResult opened = OpenOver(items);
    ASSERT_THAT(opened.warnings, SizeIs(std::size(bad)));
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_THAT(opened.warnings, testing::Contains(HasSubstr("\"" + bad[i].first + "\"")));
    }
    EXPECT_THAT(opened.store->Entries(),
                ElementsAre(StoreEntry{"Coins", int32_t{-2147483647 - 1}}));
    EXPECT_EQ(opened.store->GetInt("NotInt"), 0);
    EXPECT_EQ(items->items.at("aerodash/key/NotInt"), "i25x") << "nothing is lost by reading";
    opened.store->SetInt("NotInt", 7);
    // Opened without the check for warnings, since the other nine bad items are still there.
    EXPECT_EQ(OpenOver(items).store->GetInt("NotInt"), 7) << "a write mends the item";
}

TEST(ItemStore, AJournalThisGameDidNotWriteIsKeptAsideNotApplied) {
    auto items = std::make_shared<Items>();
    items->items["aerodash/key/Coins"] = "i5";
    items->items["aerodash/batch"] = "K5:Coins3:i9x";
    ItemOpenResult opened = OpenOver(items);
    EXPECT_THAT(opened.warnings, ElementsAre(HasSubstr("aerodash/unread-batch")));
    // Coins stays at 5, so no part of the journal was applied, and its text is moved unchanged to
    // the other name.
    EXPECT_EQ(opened.store->GetInt("Coins"), 5);
    EXPECT_EQ(items->items.at("aerodash/unread-batch"), "K5:Coins3:i9x");
    EXPECT_FALSE(items->items.contains("aerodash/batch"));
}

TEST(ItemStore, AFullStorageKeepsValuesInMemoryUntilADurablePointCanKeepThem) {
    auto items = std::make_shared<Items>();
    auto store = CleanOpen(items);
    store->SetInt("Coins", 1);
    // No byte is left: the one item uses 18 bytes of name and 2 of text, so even replacing "i1" by
    // "i80" would need 21 and is refused.
    items->capacity = items->Used();
    {
        Store::Batch run(*store);
        store->SetInt("Coins", 80);
        store->SetInt("Best", 1200);
    }
    EXPECT_THAT(store->Failure(), HasSubstr("quota"));
    EXPECT_THAT(store->Notice(), HasSubstr("Progress is not being saved"));
    EXPECT_EQ(store->GetInt("Best"), 1200) << "the game plays on with its values";
    EXPECT_EQ(CleanOpen(items)->GetInt("Coins"), 1) << "nothing of the batch was kept";

    // Written while the storage is full, so it waits in memory with the batch; the last check
    // finds it kept beside "Best" and "Coins".
    store->SetString("Plane", "Jet");
    store->DurablePoint();
    EXPECT_NE(store->Failure(), "") << "still no room";
    items->capacity = SIZE_MAX;
    // Making room is not enough by itself: it is this call that tries again and, on success,
    // clears both messages.
    store->DurablePoint();
    EXPECT_EQ(store->Failure(), "");
    EXPECT_EQ(store->Notice(), "");
    EXPECT_THAT(CleanOpen(items)->Entries(),
                ElementsAre(StoreEntry{"Best", int32_t{1200}}, StoreEntry{"Coins", int32_t{80}},
                            StoreEntry{"Plane", "Jet"s}));
}

TEST(ItemStore, DeleteAllLeavesOtherPagesItemsAlone) {
    auto items = std::make_shared<Items>();
    items->items["theme"] = "dark";
    items->items["aerodash/unread-batch"] = "kept";
    // The set-aside journal raises no warning when a store is opened over it, and DeleteAll does
    // not remove it.
    auto store = CleanOpen(items);
    store->SetInt("Coins", 3);
    store->SetInt("Level", 2);
    store->DeleteAll();
    EXPECT_THAT(store->Entries(), IsEmpty());
    EXPECT_EQ(items->items, (std::map<std::string, std::string>{{"aerodash/unread-batch", "kept"},
                                                                {"theme", "dark"}}));
}

}  // namespace
}  // namespace engine
