/*
 * Checks what an Inventory does to its balances, the store, the buy sound and the menu, in small
 * scenes over an in-memory store. Wallet seeds the store, starts recording the written keys and
 * then builds the scene. The tests act on the component and compare the store, the recorded keys,
 * the played sounds and the refresh count. Writes made while the scene starts are recorded as
 * well, so a test that looks at the writes of one action clears the list first.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/core/Object.h"
#include "game/state/Inventory.h"
#include "game/state/MenuScreen.h"

using game::Inventory;

namespace {

// Sits on the same object as the Inventory and counts the refreshes that reach it, so a test can
// tell one refresh from none or two.
class CountingMenu : public engine::Behaviour, public game::MenuScreen {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "CountingMenu"; }
    void RefreshScreen() override { ++refreshes; }
    int refreshes = 0;
};

// The kind of scene decides which pointers are set: menu is null in a run scene, and notice is
// null in a menu scene.
struct Wallet : StateWorld {
    Inventory* wallet = nullptr;
    CountingMenu* menu = nullptr;
    engine::Text* notice = nullptr;
    std::vector<std::string> writes;

    // `before` writes what the store held when the scene started.
    explicit Wallet(bool inGame, const std::function<void(engine::MemoryStore&)>& before = {}) {
        if (before) before(store);
        // Set after the seeding, so that the seeded keys do not show up among the writes.
        store.SetWriteListener([this](const engine::StoreEntry& e) { writes.push_back(e.key); });
        Build([&](engine::Scene& s) {
            engine::Object& ui = s.CreateObject("UI");
            ui.AddComponent<engine::AudioSource>();
            if (!inGame) menu = &ui.AddComponent<CountingMenu>();
            wallet = &ui.AddComponent<Inventory>();
            wallet->m_inGame = inGame;
            wallet->m_buySound = &clip;
            if (inGame) {
                notice = &s.CreateObject("Coins", &ui).AddComponent<engine::Text>();
                // A text that no test expects, so an empty notice proves that the credit cleared
                // it.
                notice->SetText("stale");
                wallet->m_coins = notice;
            }
        });
    }
};

// The writes are compared as an ordered list, so a change in their order fails even when the
// balances stay right.
TEST(Inventory, FirstLaunchWritesBucksThenCoinsThenTotalCoins) {
    Wallet w(false);
    EXPECT_EQ(w.writes, (std::vector<std::string>{"Bucks", "Coins", "TotalCoins"}));
    EXPECT_EQ(w.store.GetInt("Coins"), 250);
    EXPECT_EQ(w.store.GetInt("TotalCoins"), 250);
    EXPECT_EQ(w.store.GetInt("Bucks"), 0);
    EXPECT_EQ(w.wallet->Coins(), 250);
}

// Builds its scene without Wallet, so there is no menu on the object. The three different numbers
// would expose balances loaded from the wrong key.
TEST(Inventory, ReturningPlayerLoadsTheStoredBalances) {
    StateWorld world;
    world.Returning();
    world.store.SetInt("Coins", 12);
    world.store.SetInt("TotalCoins", 9000);
    world.store.SetInt("Bucks", 3);
    Inventory* wallet = nullptr;
    world.Build([&](engine::Scene& s) {
        wallet = &s.CreateObject("UI").AddComponent<Inventory>();
        wallet->m_buySound = &world.clip;
    });
    EXPECT_EQ(wallet->Coins(), 12);
    EXPECT_EQ(wallet->TotalCoins(), 9000);
    EXPECT_EQ(wallet->Bucks(), 3);
    EXPECT_EQ(world.store.GetInt("Coins"), 12);
}

// Runs once for each currency with a balance of 40. Asking for 41 must leave no write, sound or
// refresh, and asking for 40 must leave exactly 0. TotalCoins stays at 500, as spending does not
// lower what was earned.
TEST(Inventory, SpendingTheWholeBalanceWorksAndOneMoreIsRefusedWithoutATrace) {
    for (bool coins : {true, false}) {
        const char* key = coins ? "Coins" : "Bucks";
        Wallet w(false, [&](engine::MemoryStore& s) {
            s.SetInt("AlreadyPlay", 1);
            s.SetInt("AllGameSounds", 1);
            s.SetInt(key, 40);
            s.SetInt("TotalCoins", 500);
        });
        auto use = [&](int nb) { return coins ? w.wallet->UseCoins(nb) : w.wallet->UseBucks(nb); };
        w.writes.clear();

        EXPECT_FALSE(use(41)) << key;
        EXPECT_TRUE(w.writes.empty());
        EXPECT_TRUE(w.played.empty());
        EXPECT_EQ(w.menu->refreshes, 0);

        EXPECT_TRUE(use(40)) << key;
        EXPECT_EQ(w.store.GetInt(key), 0);
        EXPECT_EQ(w.played, std::vector<std::string>{"buy@UI"});
        EXPECT_EQ(w.menu->refreshes, 1);
        EXPECT_EQ(w.wallet->TotalCoins(), 500);
        EXPECT_EQ(w.store.GetInt("TotalCoins"), 500);
    }
}

// Only the sound setting is seeded, so the wallet starts with the 250 coins of a first launch and
// 50 spent leaves 200.
TEST(Inventory, SpendingWithSoundEffectsOffIsSilentButOtherwiseTheSame) {
    Wallet w(false, [](engine::MemoryStore& s) { s.SetInt("AllGameSounds", 0); });
    EXPECT_TRUE(w.wallet->UseCoins(50));
    EXPECT_TRUE(w.played.empty());
    EXPECT_EQ(w.store.GetInt("Coins"), 200);
    EXPECT_EQ(w.menu->refreshes, 1);
}

// Starts from 250, so a credit of 120 brings both counts to 370. The menu refreshes once per
// credit, and no sound is played.
TEST(Inventory, CreditsRaiseCoinsAndCoinsEverEarnedTogether) {
    Wallet w(false);
    EXPECT_EQ(w.wallet->AddCoins(120), 0);  // the menu's wallet returns 0
    EXPECT_EQ(w.store.GetInt("Coins"), 370);
    EXPECT_EQ(w.store.GetInt("TotalCoins"), 370);
    EXPECT_EQ(w.menu->refreshes, 1);
    w.wallet->AddBucks(2);
    EXPECT_EQ(w.store.GetInt("Bucks"), 2);
    EXPECT_EQ(w.menu->refreshes, 2);
    EXPECT_TRUE(w.played.empty());
}

TEST(Inventory, RunSceneCreditShowsTheNoticeAndReturnsTheBalance) {
    struct Case {
        int nb;
        const char* notice;
        int balance;
    };
    // Every case has a new Wallet that starts at 250. Credits of 0 and -5 show an empty notice,
    // yet both still write the two keys, and -5 lowers the balance to 245.
    for (Case c : {Case{120, "You just won +120!", 370}, Case{1, "You just won +1!", 251},
                   Case{0, "", 250}, Case{-5, "", 245}}) {
        Wallet w(true);
        w.writes.clear();
        EXPECT_EQ(w.wallet->AddCoins(c.nb), c.balance);
        EXPECT_EQ(w.notice->GetText(), c.notice);
        EXPECT_EQ(w.writes, (std::vector<std::string>{"Coins", "TotalCoins"}));
    }
}

// 250 + INT32_MAX does not fit in 32 bits, so the balance must stop at INT32_MAX. Spending that
// whole amount then shows that the stored balance is usable.
TEST(Inventory, HugeCreditsDoNotWrapAround) {
    Wallet w(false);
    w.wallet->AddCoins(INT32_MAX);
    EXPECT_EQ(w.wallet->Coins(), INT32_MAX);
    EXPECT_TRUE(w.wallet->UseCoins(INT32_MAX));
    EXPECT_EQ(w.wallet->Coins(), 0);
}

}  // namespace
