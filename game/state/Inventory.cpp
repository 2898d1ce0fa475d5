/*
 * Keeps the wallet's balances in memory and writes each change to the store at once. Created loads
 * them when AlreadyPlay is 1 and otherwise starts from the constants. Credits are clamped to 32
 * bits, while coins and bucks are both spent through Spend, which refuses more than the balance
 * holds. Menu screens on the same object are refreshed after the change is stored.
 */
#include "game/state/Inventory.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/ExecutionOrder.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/state/MenuScreen.h"

namespace game {

namespace {

// Credits are unbounded, but a balance never wraps around to a negative one.
int32_t Credit(int32_t balance, int nb) {
    // Added in 64 bits because signed 32-bit overflow is undefined: 2147483600 + 100 is clamped to
    // 2147483647.
    int64_t sum = static_cast<int64_t>(balance) + nb;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

int Inventory::ExecutionOrder() const {
    return kOrderSavedState;
}

void Inventory::DeclareFields(engine::FieldVisitor& fields) {
    // m_inGame decides which fields are demanded, so it must be set before the fields are
    // declared.
    if (m_inGame) {
        fields.Required("m_coins", m_coins);
    } else {
        fields.Optional("m_coins", m_coins);
    }
    // Only the menu spends, so only its wallet plays the purchase sound.
    if (!m_inGame) fields.Required("m_buySound", m_buySound);
}

void Inventory::Created() {
    engine::Store& store = GetEngine().GetStore();
    if (store.GetInt(keys::AlreadyPlay) == 1) {
        m_bucks = store.GetInt(keys::Bucks);
        m_coinsOwned = store.GetInt(keys::Coins);
        m_totalCoins = store.GetInt(keys::TotalCoins);
    } else {
        InitValues();
    }
}

void Inventory::InitValues() {
    // AlreadyPlay is not written here, so until the store holds 1 for it, each Created starts the
    // wallet again at 250 coins and 0 bucks.
    m_totalCoins = Constants::StartCoins;
    m_bucks = Constants::StartBucks;
    m_coinsOwned = Constants::StartCoins;
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch firstLaunch(store);
    store.SetInt(keys::Bucks, m_bucks);
    store.SetInt(keys::Coins, m_coinsOwned);
    store.SetInt(keys::TotalCoins, m_totalCoins);
}

int Inventory::AddCoins(int _nb) {
    engine::Store::Batch credit(GetEngine().GetStore());
    m_coinsOwned = Credit(m_coinsOwned, _nb);
    m_totalCoins = Credit(m_totalCoins, _nb);
    engine::Store& store = GetEngine().GetStore();
    store.SetInt(keys::Coins, m_coinsOwned);
    store.SetInt(keys::TotalCoins, m_totalCoins);
    // A run scene shows the gain in its notice and skips the menu refresh; an amount below 1
    // clears the notice.
    if (m_inGame) {
        if (engine::Text* notice = m_coins.Get()) {
            notice->SetText(_nb >= 1 ? "You just won +" + std::to_string(_nb) + "!" : "");
        }
        return m_coinsOwned;
    }
    RefreshMenu();
    return 0;
}

// `balance` refers to the wallet's own member, so `key` must be the key of that same balance.
bool Inventory::Spend(int32_t& balance, std::string_view key, int nb) {
    // Spending the exact balance is allowed: 100 pays 100 and leaves 0, while 101 is refused
    // before a sound plays or anything is stored.
    if (static_cast<int64_t>(balance) - nb < 0) return false;
    engine::Store& store = GetEngine().GetStore();
    if (store.GetInt(keys::AllGameSounds) == 1 && m_buySound) {
        if (auto* source = GetObject().GetComponent<engine::AudioSource>()) {
            source->PlayOneShot(*m_buySound);
        }
    }
    balance -= nb;
    store.SetInt(key, balance);
    RefreshMenu();
    return true;
}

bool Inventory::UseCoins(int _nb) {
    // TotalCoins stays as it is, since it counts coins earned and not coins held.
    return Spend(m_coinsOwned, keys::Coins, _nb);
}

bool Inventory::UseBucks(int _nb) {
    return Spend(m_bucks, keys::Bucks, _nb);
}

void Inventory::AddBucks(int _nb) {
    m_bucks = Credit(m_bucks, _nb);
    GetEngine().GetStore().SetInt(keys::Bucks, m_bucks);
    RefreshMenu();
}

void Inventory::RefreshMenu() {
    for (const auto& component : GetObject().Components()) {
        // MenuScreen is a plain interface outside the Behaviour hierarchy, so each component is
        // asked at run time whether it implements it.
        if (auto* menu = dynamic_cast<MenuScreen*>(component.get())) menu->RefreshScreen();
    }
}

}  // namespace game
