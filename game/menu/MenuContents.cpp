// What the menu's screens show: the record texts filled when the menu starts, and the
// refresh that sets every other text, bar, badge, price and purchase control again.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/BonusIcons.h"
#include "game/menu/Display.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/state/Constants.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Level.h"
#include "game/state/Modes.h"
#include "game/state/RunSetup.h"

namespace game {

namespace {

using display::SetBar;
using display::SetShown;
using display::SetText;
using display::ShowWorkingOrTwin;

// The level a screen requires is written in green when the pilot has reached it and in red when
// not.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Both prices are taken from MenuPlane rather than repeated here, so the buy controls are switched
// against that class's own amounts.
constexpr int kBonusUseBucks = MenuPlane::kBonusUseBucks;
constexpr int kPaintSchemeBucks = MenuPlane::kPaintSchemeBucks;
// The cap is used in three ways below: as the denominator of the level texts, as the test for
// "Level Max", and as the point where the preview bars go empty.
constexpr int kMaxUpgrades = Constants::NbAmeliorationsPossibles;

std::string Number(int value) {
    return std::to_string(value);
}

// A price below 1 costs nothing, and says so.
std::string Price(int price) {
    return price < 1 ? "Free" : Number(price);
}

// What a level asks: its distance within the chrono, or the chrono to survive; and the
// chrono on Hard.
std::string Objective(const Mode& mode, int level) {
    // The mode must have a chronoStart, because value() is called without a test and throws on an
    // empty optional. distanceGoal may be absent, and its presence picks the wording.
    const int chrono = mode.chronoStart.value().At(level);
    const std::string seconds = Number(chrono) + " seconds!\n(" +
                                Number(ChronoOnDifficulty(mode, chrono, true)) +
                                " seconds in Hard mode)";
    // With a goal of 500 and a chrono of 60 the text starts "do the distance of", then "500 in 60
    // seconds!" on the next line. Without a goal it starts "Survive during". The Hard line closes
    // both.
    if (mode.distanceGoal) {
        return "do the distance of\n" + Number(mode.distanceGoal->At(level)) + " in " + seconds;
    }
    return "Survive during\n" + seconds;
}

std::string Count(int count) {
    return Number(count) + " x ";
}

// The level screen of a mode: playable once the pilot level reaches the mode's level; the
// badge counts the levels the pilot level allows from there on.
void ShowLevelAvailability(int pilotLevel, int modeLevel, const engine::Ref<engine::Button>& play,
                           const engine::Ref<engine::Text>& required,
                           const engine::Ref<engine::Text>& badgeValue) {
    // Reaching the level exactly is enough. Pilot level 7 against mode level 5 is playable and
    // gives a badge of 7 - 5 + 1 = 3, for levels 5, 6 and 7. At equal levels the badge reads 1, so
    // a visible badge never shows 0.
    const bool playable = pilotLevel >= modeLevel;
    SetShown(play, playable);
    if (engine::Text* t = required.Get()) t->SetColour(playable ? kGreen : kRed);
    if (engine::Text* value = badgeValue.Get()) {
        // The badge is the parent of its number, so hiding the parent takes the number with it.
        // That is why the text can be left stale when the level is not playable.
        if (engine::Object* badge = value->GetObject().Parent()) badge->SetActive(playable);
    }
    if (playable) SetText(badgeValue, Number(pilotLevel - modeLevel + 1));
}

// The bar after one more upgrade: empty once the ability is at its last upgrade.
float PreviewScale(float ability, int level, float raise) {
    // The cap is tested before the sum, so a finished ability gets no preview whatever its value
    // is.
    if (level >= kMaxUpgrades) return 0.0f;
    const float v = ability + raise;
    // Abilities run on a scale where 100 fills the bar, so 60 with a raise of 5 gives 0.65. A sum
    // of exactly 99 is drawn as full, so 96 plus 3 gives 1.0 and not 0.99. The sum is not clamped
    // here.
    return v == 99.0f ? 1.0f : v / 100.0f;
}

}  // namespace

// Besides filling texts, this repairs stored values: each repair is written to the store before
// the same key is read for display, so the text and the store agree. Without an inventory the
// three wallet texts keep what they had.
void InterfaceMainMenu::FillRecordTexts() {
    engine::Store& store = GetEngine().GetStore();
    if (const Inventory* wallet = m_inventory.Get()) {
        SetText(m_bucks, Number(wallet->Bucks()));
        SetText(m_coins, Number(wallet->Coins()));
        SetText(m_totalCoins, Number(wallet->TotalCoins()));
    }
    // The cast drops the fraction, so a best time of 83.9 is shown as 83.
    SetText(m_bestChrono, Number(static_cast<int>(store.GetFloat(keys::UnlimitedBestTime))));
    // Levels count from 1, so a stored 0 is replaced by 1 before it is shown. The distance level
    // below gets the same treatment, and RefreshLevelScreens repeats it for both modes.
    if (store.GetInt(keys::TimerLevel) == 0) store.SetInt(keys::TimerLevel, 1);
    SetText(m_chronoLevelTxt, Number(store.GetInt(keys::TimerLevel)));
    if (store.GetInt(keys::DistanceLevel) == 0) store.SetInt(keys::DistanceLevel, 1);
    SetText(m_distanceLevelTxt, Number(store.GetInt(keys::DistanceLevel)));
    // A record under 40 is erased, not just hidden: 39.5 is stored back as 0 and shown as "000",
    // while 87.6 is rounded and padded to "088".
    if (store.GetFloat(keys::SpeedMax) < 40.0f) store.SetFloat(keys::SpeedMax, 0.0f);
    SetText(m_speedMaxTxt, fmt::format("{:03d}", std::lround(store.GetFloat(keys::SpeedMax))));
    SetText(m_bestHighscore, Number(store.GetInt(keys::Highscore)));
}

// Runs in two parts: the wallet and the level screens are set whatever screen is current, then the
// switch fills the panel of m_state alone. m_state must therefore already name the new screen when
// this is called for a move.
void InterfaceMainMenu::RefreshScreen() {
    engine::Store& store = GetEngine().GetStore();
    if (const Inventory* wallet = m_inventory.Get()) {
        SetText(m_bucks, Number(wallet->Bucks()));
        SetText(m_coins, Number(wallet->Coins()));
        SetText(m_totalCoins, Number(wallet->TotalCoins()));
    }
    RefreshLevelScreens();

    const MenuPlane* plane = m_menuPlane.Get();
    // The helpers called from the switch dereference m_menuPlane without a test and rely on this
    // return. The level screens are refreshed above it because they need no plane.
    if (!plane) return;
    // The bonus is looked up for PlaneNumVisu, while RefreshPainter works on PlaneNum. The two
    // numbers can differ, so they must not be swapped.
    const std::string bonusName = store.GetString(keys::BonusType(plane->PlaneNumVisu));
    const int bonusCount = store.GetInt(keys::NbBonusPlane(plane->PlaneNumVisu));
    const int bucks = m_inventory ? m_inventory->Bucks() : 0;
    // Stands outside the switch, so this pair is set on every refresh that has a plane. A missing
    // inventory counts as 0 bucks.
    ShowWorkingOrTwin(m_customBonusBuyBtn, m_customBonusImpossibleBuyBtn, bucks >= kBonusUseBucks);

    switch (m_state) {
        case State::MainMenu:
            SetBar(m_reactivityBarMainMenu, plane->PlaneReactivity / 100.0f);
            SetBar(m_speedBarMainMenu, plane->PlaneSpeed / 100.0f);
            break;
        case State::HangarMenu:
            RefreshHangar(bonusName, bonusCount);
            break;
        case State::CustomPainter:
            RefreshPainter();
            break;
        case State::CustomAircraft:
            RefreshCustomAircraft(bonusName, bonusCount);
            break;
        case State::ShopRewardVideo: {
            // The parity of the stored count picks one of two panels, so they alternate as it
            // grows: 2 shows m_bucksRewards and 3 shows m_bucksNextRewards. Comparing with 0 also
            // treats a negative odd count as odd.
            const bool odd = store.GetInt(keys::RewardVideoMainMenu) % 2 != 0;
            SetShown(m_bucksRewards, !odd);
            SetShown(m_bucksNextRewards, odd);
            break;
        }
        case State::Controls:
            RefreshControls();
            break;
        default:
            break;
    }
}

// The table is built on the first call and shared by every menu: the rows hold pointers to
// members, not to an object, and are applied with this->*.
const std::vector<InterfaceMainMenu::LevelScreen>& InterfaceMainMenu::LevelScreens() {
    using M = InterfaceMainMenu;
    // Values follow the order of the fields in LevelScreen. The five text members share one type,
    // so two of them swapped would still compile and would only show up as texts in the wrong
    // places.
    static const std::vector<LevelScreen> screens{
        {GameMode::Timer, &M::m_goPlayGameChrono, &M::m_timerObjective, &M::m_timerXpReward,
         &M::m_timerCoinsReward, &M::m_timerLevelRequiered, &M::m_notificationTimerValue,
         &M::m_timerPlayGame, &M::m_timerLevel},
        {GameMode::Distance, &M::m_goPlayGameDistance, &M::m_distanceObjective,
         &M::m_distanceXpReward, &M::m_distanceCoinsReward, &M::m_distanceLevelRequiered,
         &M::m_notificationDistanceValue, &M::m_distancePlayGame, &M::m_distanceLevel},
    };
    return screens;
}

const InterfaceMainMenu::LevelScreen* InterfaceMainMenu::LevelScreenOf(GameMode mode) {
    for (const LevelScreen& screen : LevelScreens()) {
        // The address stays valid after the return because the vector is static and const, so its
        // rows never move.
        if (screen.mode == mode) return &screen;
    }
    return nullptr;
}

void InterfaceMainMenu::RefreshLevelScreens() {
    engine::Store& store = GetEngine().GetStore();
    const int pilotLevel = store.GetInt(keys::Level);
    for (const LevelScreen& screen : LevelScreens()) {
        const Mode& mode = ModeOf(screen.mode);
        // A reference to m_timerLevel or m_distanceLevel, so the assignments below also update
        // what TimerLevel() and DistanceLevel() return.
        int32_t& level = this->*screen.level;
        level = store.GetInt(mode.levelKey);
        // The store is corrected together with the member; otherwise the next reader of the key
        // would still find 0.
        if (level == 0) {
            level = 1;
            store.SetInt(mode.levelKey, 1);
        }
        ShowLevelAvailability(pilotLevel, level, this->*screen.play, this->*screen.levelRequired,
                              this->*screen.badge);
        SetText(this->*screen.xpReward, Number(XpRewardForLevel(level)));
        SetText(this->*screen.coinsReward, Number(CoinsRewardForLevel(level)));
        SetText(this->*screen.levelRequired, "Level " + Number(level));
        SetText(this->*screen.objective, Objective(mode, level));
    }
}

void InterfaceMainMenu::RefreshHangar(const std::string& bonusName, int bonusCount) {
    const MenuPlane& plane = *m_menuPlane;
    SetBar(m_reactivityBarHangarMenu, plane.PlaneReactivity / 100.0f);
    SetBar(m_speedBarHangarMenu, plane.PlaneSpeed / 100.0f);
    SetText(m_hangarPlaneName, plane.PlaneTitle(plane.PlaneNumVisu));
    SetText(m_hangarBucksPrice, Price(plane.VisuPlaneBucksPrice));
    SetText(m_hangarCoinsPrice, Price(plane.VisuPlaneCoinsPrice));

    const int pilotLevel = m_level ? m_level->PlayerLevel() : 1;
    // The plane is in one of three states: locked, for sale, or owned. The lock comes first: with
    // an unlock level of 5 and a pilot level of 4, even a bought plane shows neither the buy panel
    // nor the select, upgrade and paint buttons. A missing Level counts as pilot level 1.
    const bool locked = pilotLevel < plane.PlaneLevelToUnlock;
    const bool forSale = !locked && !plane.ActivePlaneBuyed;
    SetShown(m_hangarBuyPanel, forSale);
    for (const engine::RefBase* owned : {static_cast<const engine::RefBase*>(&m_hangarSelectBtn),
                                         static_cast<const engine::RefBase*>(&m_increasePlaneBtn),
                                         static_cast<const engine::RefBase*>(&m_colorPlaneBtn)}) {
        SetShown(*owned, !locked && plane.ActivePlaneBuyed);
    }
    SetShown(m_hangarLevelRequired, locked);
    if (locked) {
        engine::Object* panel = m_hangarLevelRequired.Get();
        engine::Object* first = panel ? panel->Child(0) : nullptr;
        if (engine::Text* text = first ? first->GetComponent<engine::Text>() : nullptr) {
            text->SetText("Level " + Number(plane.PlaneLevelToUnlock) + "\nRequired");
        }
    }
    // The pairs are switched only while the plane is for sale; otherwise they keep their last
    // state. The comparison includes equality, so a price of 0, shown as "Free", can be bought
    // with an empty wallet.
    if (forSale && m_inventory) {
        ShowWorkingOrTwin(m_hangarBuyBucksBtn, m_hangarImpossibleBuyBucksBtn,
                          m_inventory->Bucks() >= plane.VisuPlaneBucksPrice);
        ShowWorkingOrTwin(m_hangarBuyCoinsBtn, m_hangarImpossibleBuyCoinsBtn,
                          m_inventory->Coins() >= plane.VisuPlaneCoinsPrice);
    }

    const BonusIcons icons{m_hangarBonusBullets, m_hangarBonusHomingMissile, m_hangarBonusLaser,
                           m_hangarBonusBoost};
    const BonusShown shown = ShowBonusIcon(icons, bonusName);
    // Only an unrecognised bonus name is logged. The count is shown solely beside an icon, so any
    // other result hides it.
    if (shown == BonusShown::Unknown) GetEngine().GetLog().Print("Error");
    SetShown(m_hangarNbBonus, shown == BonusShown::Icon);
    if (shown == BonusShown::Icon) SetText(m_hangarNbBonus, Count(bonusCount));
}

void InterfaceMainMenu::RefreshPainter() {
    engine::Store& store = GetEngine().GetStore();
    const int n = m_menuPlane->PlaneNum;
    // The scheme number stored for this plane is the second half of the ownership key: plane 2
    // with a stored 3 is looked up as TextureBuyed(2, 3). Only the value 1 means owned.
    const int m = store.GetInt(keys::TempTexturePlane(n));
    const bool owned = store.GetInt(keys::TextureBuyed(n, m)) == 1;
    SetShown(m_colorPlaneSelectBtn, owned);
    SetShown(m_colorPlaneBuyPanel, !owned);
    // An owned scheme needs neither the working button nor its twin, so both are hidden instead of
    // one being chosen.
    if (owned) {
        SetShown(m_colorPlaneBuyBucksBtn, false);
        SetShown(m_colorPlaneImpossibleBuyBucksBtn, false);
    } else {
        const int bucks = m_inventory ? m_inventory->Bucks() : 0;
        ShowWorkingOrTwin(m_colorPlaneBuyBucksBtn, m_colorPlaneImpossibleBuyBucksBtn,
                          bucks >= kPaintSchemeBucks);
    }
}

void InterfaceMainMenu::RefreshCustomAircraft(const std::string& bonusName, int bonusCount) {
    const MenuPlane& plane = *m_menuPlane;
    SetBar(m_reactivityBarCustomMenu, plane.PlaneReactivity / 100.0f);
    SetBar(m_speedBarCustomMenu, plane.PlaneSpeed / 100.0f);
    // The raise bars show where the ability would stand after one more upgrade, next to the
    // current value set just above.
    SetBar(m_reactivityBarRaiseCustomMenu,
           PreviewScale(plane.PlaneReactivity, plane.PlaneReactivityLevel, plane.ValueForOneRaise));
    SetBar(m_speedBarRaiseCustomMenu,
           PreviewScale(plane.PlaneSpeed, plane.PlaneSpeedLevel, plane.ValueForOneRaise));

    // Speed and reactivity reach the cap independently. At the cap both price texts of that
    // ability read "Level Max", and its purchases are refused below however large the wallet is.
    const bool speedMax = plane.PlaneSpeedLevel >= kMaxUpgrades;
    const bool reactivityMax = plane.PlaneReactivityLevel >= kMaxUpgrades;
    SetText(m_customSpeedBucksPrice, speedMax ? "Level Max" : Number(plane.PlaneSpeedBucksPrice));
    SetText(m_customSpeedCoinsPrice, speedMax ? "Level Max" : Number(plane.PlaneSpeedCoinsPrice));
    SetText(m_customReactivityBucksPrice,
            reactivityMax ? "Level Max" : Number(plane.PlaneReactivityBucksPrice));
    SetText(m_customReactivityCoinsPrice,
            reactivityMax ? "Level Max" : Number(plane.PlaneReactivityCoinsPrice));
    SetText(m_customSpeedLevel,
            "Level " + Number(plane.PlaneSpeedLevel) + "/" + Number(kMaxUpgrades));
    SetText(m_customReactivityLevel,
            "Level " + Number(plane.PlaneReactivityLevel) + "/" + Number(kMaxUpgrades));

    const int bucks = m_inventory ? m_inventory->Bucks() : 0;
    const int coins = m_inventory ? m_inventory->Coins() : 0;
    // Each ability can be paid for in either currency, so four pairs are decided separately. With
    // 10 bucks, 0 coins and prices of 10 and 200, the bucks button works and the coins button
    // gives way to its twin.
    ShowWorkingOrTwin(m_improvePlaneSpeedBuyBucksBtn, m_improvePlaneSpeedImpossibleBuyBucksBtn,
                      !speedMax && bucks >= plane.PlaneSpeedBucksPrice);
    ShowWorkingOrTwin(m_improvePlaneSpeedBuyCoinsBtn, m_improvePlaneSpeedImpossibleBuyCoinsBtn,
                      !speedMax && coins >= plane.PlaneSpeedCoinsPrice);
    ShowWorkingOrTwin(m_improvePlaneReactivityBuyBucksBtn,
                      m_improvePlaneReactivityImpossibleBuyBucksBtn,
                      !reactivityMax && bucks >= plane.PlaneReactivityBucksPrice);
    ShowWorkingOrTwin(m_improvePlaneReactivityBuyCoinsBtn,
                      m_improvePlaneReactivityImpossibleBuyCoinsBtn,
                      !reactivityMax && coins >= plane.PlaneReactivityCoinsPrice);

    const BonusIcons icons{m_customBonusBullets, m_customBonusHomingMissile, m_customBonusLaser,
                           m_customBonusBoost};
    const BonusShown shown = ShowBonusIcon(icons, bonusName);
    if (shown == BonusShown::Unknown) GetEngine().GetLog().Print("Error");
    if (engine::Text* count = m_customNbBonus.Get()) {
        // The count's parent is hidden as well as the count, so the whole block disappears when
        // there is no icon.
        if (engine::Object* block = count->GetObject().Parent())
            block->SetActive(shown == BonusShown::Icon);
    }
    SetShown(m_customNbBonus, shown == BonusShown::Icon);
    if (shown == BonusShown::Icon) SetText(m_customNbBonus, Count(bonusCount));
}

void InterfaceMainMenu::RefreshControls() {
    const bool gyro = GetEngine().Device().GyroscopeSupported();
    engine::Image* sign = m_cantGyroLogo.Get();
    // The steering control is reached through the sign, as its parent, so without the sign nothing
    // on this screen is changed.
    if (!sign) return;
    // The sign and the control are opposites: without a gyroscope the sign appears and the button
    // stays visible but cannot be pressed.
    sign->GetObject().SetActive(!gyro);
    engine::Object* control = sign->GetObject().Parent();
    if (engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr)
        button->SetInteractable(gyro);
}

}  // namespace game
