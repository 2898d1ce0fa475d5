// The hangar's upgrades and bonus uses for the selected aircraft: three raises per ability,
// paid in coins or bucks at rising prices, and any number of extra bonus uses.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/state/Constants.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"

namespace game {

// Where an ability lives: the hangar's tables, its per-aircraft keys, the run's copy of the
// selected aircraft's value, and the properties the screens show.
struct MenuPlane::Ability {
    std::vector<float> MenuPlane::*current;
    std::vector<int32_t> MenuPlane::*levels;
    std::string (*currentKey)(int n);
    std::string (*levelKey)(int n);
    std::string_view (*selectedKey)(GameMode mode);
    float MenuPlane::*shown;
    int MenuPlane::*shownLevel;
    int MenuPlane::*coinsPrice;
    int MenuPlane::*bucksPrice;
};

const MenuPlane::Ability& MenuPlane::SpeedAbility() {
    static const Ability speed{&MenuPlane::m_planesSpeedCur,
                               &MenuPlane::m_planesSpeedLevels,
                               keys::PlaneSpeedCur,
                               keys::PlaneSpeedLevel,
                               keys::SpeedCur,
                               &MenuPlane::PlaneSpeed,
                               &MenuPlane::PlaneSpeedLevel,
                               &MenuPlane::PlaneSpeedCoinsPrice,
                               &MenuPlane::PlaneSpeedBucksPrice};
    return speed;
}

const MenuPlane::Ability& MenuPlane::ReactivityAbility() {
    static const Ability reactivity{&MenuPlane::m_planesReactivityCur,
                                    &MenuPlane::m_planesReactivityLevels,
                                    keys::PlaneReactivityCur,
                                    keys::PlaneReactivityLevel,
                                    keys::ReactivityCur,
                                    &MenuPlane::PlaneReactivity,
                                    &MenuPlane::PlaneReactivityLevel,
                                    &MenuPlane::PlaneReactivityCoinsPrice,
                                    &MenuPlane::PlaneReactivityBucksPrice};
    return reactivity;
}

void MenuPlane::BuySpeed(bool _inCoins) {
    BuyUpgrade(SpeedAbility(), _inCoins);
}

void MenuPlane::BuyReactivity(bool _inCoins) {
    BuyUpgrade(ReactivityAbility(), _inCoins);
}

void MenuPlane::BuyUpgrade(const Ability& a, bool inCoins) {
    const int n = PlaneNum;
    const size_t i = static_cast<size_t>(n);
    int32_t& level = (this->*a.levels).at(i);
    if (level >= Constants::NbAmeliorationsPossibles) return;
    // The payment and what it buys are kept together or not at all.
    engine::Store::Batch purchase(GetEngine().GetStore());
    // Paid first: a refused spend raises nothing.
    const bool paid = inCoins ? m_inventory->UseCoins(this->*a.coinsPrice)
                              : m_inventory->UseBucks(this->*a.bucksPrice);
    if (!paid) return;

    engine::Store& store = GetEngine().GetStore();
    level += 1;
    this->*a.shownLevel = level;
    store.SetInt(a.levelKey(n), level);
    float& value = (this->*a.current).at(i);
    value += ValueForOneRaise;
    store.SetFloat(a.currentKey(n), value);
    this->*a.shown = value;
    // The upgraded aircraft is the selected one: the next run, even one launched from this
    // visit of the menu, flies with the raise.
    store.SetFloat(a.selectedKey(GameMode::Unlimited), value);
    if (level < Constants::NbAmeliorationsPossibles) {
        const size_t next = static_cast<size_t>(level);
        this->*a.coinsPrice = m_planesAbilitiesCoinsPrices[next];
        this->*a.bucksPrice = m_planesAbilitiesBucksPrices[next];
    }
    Refresh();
}

void MenuPlane::BuyBonus() {
    // The payment and what it buys are kept together or not at all.
    engine::Store::Batch purchase(GetEngine().GetStore());
    if (!m_inventory->UseBucks(kBonusUseBucks)) return;
    engine::Store& store = GetEngine().GetStore();
    store.SetInt(keys::NbBonusPlane(PlaneNum), store.GetInt(keys::NbBonusPlane(PlaneNum)) + 1);
    Refresh();
}

}  // namespace game
