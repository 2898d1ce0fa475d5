// A power cut at any write or sync: the store opens intact and holds at least every operation
// completed before the last durable point, and never part of one.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/store/Integrity.h"
#include "tests/store/PowerCutVfs.h"
#include "tests/store/TempDir.h"

namespace engine {
namespace {

using store_test::PowerCut;

// One step of the script. When durablePointAfter is set, Play asks for a durable point once the
// step has run, and from then on the step may not be lost.
struct Operation {
    std::function<void(Store&)> run;
    bool durablePointAfter = false;
};

// Puts 36 entries into one batch, so that many cuts can fall inside a single operation. It is also
// run again by the reset below.
void FirstLaunch(Store& store) {
    Store::Batch batch(store);
    for (int n = 0; n < 11; ++n) {
        store.SetInt("PlaneSpeedLevel(" + std::to_string(n) + ")", 0);
        store.SetFloat("PlaneSpeedCur(" + std::to_string(n) + ")", 4.5f + 9.0f * n);
        store.SetString("BonusType(" + std::to_string(n) + ")", n > 1 ? "Boost" : "None");
    }
    store.SetInt("Coins", 250);
    store.SetInt("Bucks", 100);
    store.SetInt("AlreadyPlay", 1);
}

// The price and the item change in one batch; a store holding only one of the two matches none of
// the states.
void Purchase(Store& store, const std::string& item) {
    Store::Batch batch(store);
    store.SetInt("Bucks", store.GetInt("Bucks") - 10);
    store.SetInt(item, store.GetInt(item) + 1);
}

// Steps with and without a durable point alternate, so that cuts also fall where finished
// operations may be lost. The last two purchases are the same, but leave different states: Bucks
// 90 with one bonus, then 80 with two.
const std::vector<Operation> kOperations = {
    {FirstLaunch, true},
    {[](Store& s) { Purchase(s, "NbBonus_Plane(2)"); }},
    {[](Store& s) { s.SetString("Plane", "GeeBeeR1"); }},
    {[](Store& s) { Purchase(s, "TextureBuyed_Plane(2)Texture(1)"); }, true},
    {[](Store& s) { Purchase(s, "PlaneSpeedLevel(2)"); }},
    {[](Store& s) {
        Store::Batch credit(s);
        s.SetFloat("Xp", 132.0f);
        s.SetInt("Level", 2);
        s.SetInt("Coins", s.GetInt("Coins") + 53);
    }},
    {[](Store& s) { s.SetString("Big", std::string(20000, 'b')); }, true},
    {[](Store& s) {
        // FirstLaunch opens its own batch inside this one, and erasing and refilling must still
        // land together. An empty store would equal states[0], but the search starts at the
        // durable count, 7 by then, and would not accept it.
        Store::Batch reset(s);
        s.DeleteAll();
        FirstLaunch(s);
    }},
    {[](Store& s) { Purchase(s, "NbBonus_Plane(3)"); }, true},
    {[](Store& s) { Purchase(s, "NbBonus_Plane(3)"); }},
};

// The store's entries after each whole number of operations.
std::vector<std::vector<StoreEntry>> States() {
    // The same operations on a plain memory store give the reference: states[k] is what must be
    // there after k operations, with states[0] empty.
    MemoryStore memory;
    std::vector<std::vector<StoreEntry>> states{memory.Entries()};
    for (const Operation& op : kOperations) {
        op.run(memory);
        states.push_back(memory.Entries());
    }
    return states;
}

// Plays every operation on a store that may lose its power; returns how many operations were
// complete at the last durable point that finished before the cut.
size_t Play(const std::filesystem::path& path, const char* vfs) {
    size_t durable = 0;
    std::unique_ptr<SqliteStore> store;
    try {
        store = SqliteStore::Open(path, vfs).store;
    } catch (const StoreError&) {
        if (PowerCut::Cut()) return 0;  // the power went while the store was being made
        throw;
    }
    for (size_t i = 0; i < kOperations.size(); ++i) {
        kOperations[i].run(*store);
        if (!kOperations[i].durablePointAfter) continue;
        store->DurablePoint();
        // Asked after the durable point because the power may go during it, and then it promises
        // nothing. The count is i + 1 so that it can index States directly.
        if (!PowerCut::Cut()) durable = i + 1;
    }
    return durable;
}

TEST(StorePowerCut,
     AtEveryWriteAndSyncTheStoreOpensIntactWithEveryOperationBeforeTheLastDurablePoint) {
    const char* vfs = PowerCut::Register();
    const auto states = States();
    long points = 0;
    {
        store_test::TempDir dir;
        // Zero never cuts: this first run counts the points at which the power can go. Its last
        // durable point follows the ninth of ten operations, hence size() - 1.
        PowerCut::Arm(0);
        EXPECT_EQ(Play(dir.path() / "settings.db", vfs), kOperations.size() - 1);
        points = PowerCut::Count();
        PowerCut::Restore();
        EXPECT_EQ(SqliteStore::Open(dir.path() / "settings.db").store->Entries(), states.back());
    }
    // Without this, a VFS that counted nothing would leave the loop below empty and the test would
    // pass.
    ASSERT_GT(points, 20);

    for (long cut = 1; cut <= points; ++cut) {
        SCOPED_TRACE("power cut at write or sync " + std::to_string(cut) + " of " +
                     std::to_string(points));
        store_test::TempDir dir;
        const auto path = dir.path() / "settings.db";
        PowerCut::Arm(cut);
        // The store is closed when Play returns, so the files can be put back to their synced
        // state next.
        const size_t durable = Play(path, vfs);
        PowerCut::Restore();

        SqliteOpenResult opened = SqliteStore::Open(path);
        EXPECT_EQ(opened.notice, std::nullopt);
        EXPECT_TRUE(opened.warnings.empty());
        const std::vector<StoreEntry> left = opened.store->Entries();
        opened.store.reset();
        EXPECT_EQ(store_test::IntegrityOf(path), "ok");
        // size() stands for "no match". The search begins at the durable count, so an older state
        // fails, while later operations that happened to survive are accepted.
        size_t whole = states.size();
        for (size_t k = durable; k < states.size() && whole == states.size(); ++k) {
            if (states[k] == left) whole = k;
        }
        EXPECT_LT(whole, states.size())
            << "the store holds no whole number of operations from " << durable << " on";
    }
}

}  // namespace
}  // namespace engine
