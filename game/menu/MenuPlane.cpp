/*
 * Runs the hangar stand: it restores the selected aircraft from the store, fills the ability
 * tables, and lets the player browse, select, buy or test-fly. Two indexes carry the state:
 * PlaneNum is the selected aircraft and PlaneNumVisu the one in view, and they differ only while
 * browsing. The created hook must find the selection first, then load abilities, then derive
 * prices and paint, because each step reads what the former left. Browsing changes the view and
 * the shown properties, while selecting copies the viewed aircraft's values into the keys a run
 * reads. The stand's turning sequence marks the first launch as over.
 */
#include "game/menu/MenuPlane.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/store/Store.h"
#include "game/ExecutionOrder.h"
#include "game/menu/AbilityScale.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/state/Constants.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"

namespace game {

namespace {

// The selected aircraft's keys are the plain ones; only a test flight reads the Try keys.
constexpr GameMode kSelected = GameMode::Unlimited;
constexpr std::string_view kHangarObjectPrefix = "MenuPlane_";

// The menu shows a stored 99 as a full bar.
float Shown(float ability) {
    return ability == 99.0f ? 100.0f : ability;
}

template <class T>
const T& At(const std::vector<T>& values, int n) {
    // A negative n becomes a huge unsigned index, so at() throws for it just as for one past the
    // end.
    return values.at(static_cast<size_t>(n));
}

}  // namespace

int MenuPlane::ExecutionOrder() const {
    return kOrderDefault;
}

void MenuPlane::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_uiGo", m_uiGo);
    fields.Required("m_planes", m_planes);
    fields.Required("m_inventory", m_inventory);
    fields.Required("m_clicSound", m_clicSound);
    fields.Required("m_paintSound", m_paintSound);
    // The tables hold one entry per aircraft.
    const size_t n = m_planes.size();
    // The paint set-up dereferences an entry for each aircraft, so a null material counts as
    // missing just like a short table.
    fields.Value("m_materials",
                 m_materials.size() == n &&
                     std::all_of(m_materials.begin(), m_materials.end(), [](auto& m) { return m; }),
                 engine::Need::Required);
    fields.Value("m_planesCoinsPrices", m_planesCoinsPrices.size() == n, engine::Need::Required);
    fields.Value("m_planesBucksPrices", m_planesBucksPrices.size() == n, engine::Need::Required);
    fields.Value("m_planesLevelsToUnlock", m_planesLevelsToUnlock.size() == n,
                 engine::Need::Required);
    fields.Value("m_bonusNames", m_bonusNames.size() == n, engine::Need::Required);
    fields.Value("m_textures",
                 m_textures.size() == n && std::all_of(m_textures.begin(), m_textures.end(),
                                                       [](const auto& row) {
                                                           return std::all_of(
                                                               row.begin(), row.end(),
                                                               [](auto& t) { return t; });
                                                       }),
                 engine::Need::Required);
    // Titles are all or none: PlaneTitle falls back to the model's name only when the whole table
    // is empty.
    fields.Value("m_planesTitles", m_planesTitles.empty() || m_planesTitles.size() == n,
                 engine::Need::Optional);
}

// The first child's name is the aircraft's identity in the store, for both selection and
// ownership. Renaming a model therefore detaches it from what players have already saved under the
// old name.
const std::string& MenuPlane::PlaneName(int n) const {
    const engine::Object* plane = At(m_planes, n).Get();
    const engine::Object* model = plane ? plane->Child(0) : nullptr;
    if (!model) {
        throw std::logic_error("MenuPlane on \"" + GetObject().Path() + "\": aircraft " +
                               std::to_string(n) + " has no model as its first child");
    }
    return model->Name();
}

const std::string& MenuPlane::PlaneTitle(int n) const {
    return m_planesTitles.empty() ? PlaneName(n) : At(m_planesTitles, n);
}

// The flag read here stays 0 until TurnStand writes it, so SetPlanesAbilities, which reads it
// again, takes the same first-launch branch as this method.
void MenuPlane::Created() {
    engine::Store& store = GetEngine().GetStore();
    const bool firstLaunch = store.GetInt(keys::AlreadyPlay) == 0;
    if (firstLaunch) {
        // Written before FindSelectedPlane looks the name up, so a first launch finds a valid
        // selection.
        store.SetString(keys::Plane(kSelected), PlaneName(0));
        for (int n = 0; n < PlaneCount(); ++n)
            store.SetInt(keys::PlaneBuyed(PlaneName(n)), 0);
        // Comes after the loop that clears ownership, which would otherwise take the first
        // aircraft away again.
        store.SetInt(keys::PlaneBuyed(PlaneName(0)), 1);
    }
    FindSelectedPlane();
    m_activePlane->SetActive(true);
    ActivePlaneBuyed = true;
    SetPlanesAbilities();

    const int n = PlaneNum;
    PlaneSpeed = Shown(At(m_planesSpeedCur, n));
    PlaneReactivity = Shown(At(m_planesReactivityCur, n));
    PlaneSpeedLevel = At(m_planesSpeedLevels, n);
    PlaneReactivityLevel = At(m_planesReactivityLevels, n);
    PlaneLevelToUnlock = At(m_planesLevelsToUnlock, n);
    // Needs the levels and upgrade prices that SetPlanesAbilities has just filled.
    SelectedUpgrades();
    SetUpPaintSchemesAndBonuses(firstLaunch);
    Refresh();
}

void MenuPlane::FindSelectedPlane() {
    engine::Store& store = GetEngine().GetStore();
    // The store holds the model's name, while the list holds the stand's parent objects, whose
    // names carry the prefix. A stored X is thus looked up as MenuPlane_X, anywhere within the
    // object's name, and the first match in hangar order wins.
    const std::string wanted =
        std::string(kHangarObjectPrefix) + store.GetString(keys::Plane(kSelected));
    int found = -1;
    for (int n = 0; n < PlaneCount() && found < 0; ++n) {
        if (At(m_planes, n)->Name().find(wanted) != std::string::npos) found = n;
    }
    if (found < 0) {
        // A store naming no aircraft of the hangar flies the first one rather than nothing.
        GetEngine().GetLog().Print("No aircraft named \"" +
                                   store.GetString(keys::Plane(kSelected)) +
                                   "\" in the hangar: " + PlaneName(0) + " selected");
        found = 0;
        store.SetString(keys::Plane(kSelected), PlaneName(0));
    }
    // View and selection start out equal; from here Next and Previous move only PlaneNumVisu.
    PlaneNum = PlaneNumVisu = found;
    m_activePlane = At(m_planes, found);
    VisuPlaneCoinsPrice = At(m_planesCoinsPrices, found);
    VisuPlaneBucksPrice = At(m_planesBucksPrices, found);
}

// Rebuilds the ability tables from the scale and the store. PlaneNum must already be valid, since
// the last two writes copy the selected aircraft's values for the run.
void MenuPlane::SetPlanesAbilities() {
    engine::Store& store = GetEngine().GetStore();
    const int count = PlaneCount();
    const AbilityScale scale = MakeAbilityScale(count);
    m_valueForOneSpeed = scale.speedStep;
    m_valueForOneReactivity = scale.reactivityStep;
    ValueForOneRaise = scale.valueForOneRaise;
    m_planesSpeedMin = scale.speedMin;
    m_planesReactivityMin = scale.reactivityMin;
    m_planesAbilitiesCoinsPrices = UpgradeCoinsPrices();
    m_planesAbilitiesBucksPrices = UpgradeBucksPrices();
    m_planesSpeedCur.assign(static_cast<size_t>(count), 0.0f);
    m_planesReactivityCur.assign(static_cast<size_t>(count), 0.0f);
    m_planesSpeedLevels.assign(static_cast<size_t>(count), 0);
    m_planesReactivityLevels.assign(static_cast<size_t>(count), 0);

    for (int n = 0; n < count; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (store.GetInt(keys::AlreadyPlay) == 1) {
            m_planesReactivityLevels[i] = store.GetInt(keys::PlaneReactivityLevel(n));
            // For example, an aircraft at level 2 whose stored reactivity is under its minimum
            // gets the minimum stored, the coins for two upgrades back, and level 0.
            if (store.GetFloat(keys::PlaneReactivityCur(n)) < m_planesReactivityMin[i]) {
                // A reactivity below the aircraft's own is repaired, and the upgrades bought
                // towards it are refunded and can be bought again.
                store.SetFloat(keys::PlaneReactivityCur(n), m_planesReactivityMin[i]);
                // Worked out before the level is zeroed, since the level is what the refund is
                // computed from.
                const int refund = CoinsPaidForUpgrades(m_planesReactivityLevels[i]);
                m_planesReactivityLevels[i] = 0;
                store.SetInt(keys::PlaneReactivityLevel(n), 0);
                if (refund > 0) m_inventory->AddCoins(refund);
            }
            // Read only after the repair above, so the table receives the corrected value.
            m_planesReactivityCur[i] = store.GetFloat(keys::PlaneReactivityCur(n));
            m_planesSpeedCur[i] = store.GetFloat(keys::PlaneSpeedCur(n));
            m_planesSpeedLevels[i] = store.GetInt(keys::PlaneSpeedLevel(n));
        } else {
            // On a first launch every aircraft starts at its own minimum with no upgrades, and the
            // keys are written so that later launches have values to read.
            m_planesSpeedCur[i] = m_planesSpeedMin[i];
            m_planesReactivityCur[i] = m_planesReactivityMin[i];
            store.SetFloat(keys::PlaneReactivityCur(n), m_planesReactivityCur[i]);
            store.SetFloat(keys::PlaneSpeedCur(n), m_planesSpeedCur[i]);
            store.SetInt(keys::PlaneSpeedLevel(n), 0);
            store.SetInt(keys::PlaneReactivityLevel(n), 0);
        }
    }
    // The run's copy is refreshed too, so a repaired reactivity also reaches the selected
    // aircraft's next flight.
    store.SetFloat(keys::ReactivityCur(kSelected), At(m_planesReactivityCur, PlaneNum));
    store.SetFloat(keys::SpeedCur(kSelected), At(m_planesSpeedCur, PlaneNum));
}

// Sets the prices of the selected aircraft's next upgrades. The level doubles as the index: level
// 0 takes the first price, level 2 the third. At the highest level there is no next price, so the
// fields keep their former values.
void MenuPlane::SelectedUpgrades() {
    const size_t n = static_cast<size_t>(PlaneNum);
    if (m_planesSpeedLevels[n] < Constants::NbAmeliorationsPossibles) {
        // A negative stored level is priced as level 0 instead of indexing before the array.
        const size_t level = static_cast<size_t>(std::max(0, m_planesSpeedLevels[n]));
        PlaneSpeedCoinsPrice = m_planesAbilitiesCoinsPrices[level];
        PlaneSpeedBucksPrice = m_planesAbilitiesBucksPrices[level];
    }
    if (m_planesReactivityLevels[n] < Constants::NbAmeliorationsPossibles) {
        const size_t level = static_cast<size_t>(std::max(0, m_planesReactivityLevels[n]));
        PlaneReactivityCoinsPrice = m_planesAbilitiesCoinsPrices[level];
        PlaneReactivityBucksPrice = m_planesAbilitiesBucksPrices[level];
    }
}

// Paints each model in its scheme in use. On a first launch it also writes the starting ownership,
// with scheme 0 owned and the others not, and the starting bonuses.
void MenuPlane::SetUpPaintSchemesAndBonuses(bool firstLaunch) {
    engine::Store& store = GetEngine().GetStore();
    for (int n = 0; n < PlaneCount(); ++n) {
        const auto& schemes = At(m_textures, n);
        engine::Material& material = *At(m_materials, n);
        if (firstLaunch) {
            for (int m = 0; m < kPaintSchemes; ++m)
                store.SetInt(keys::TextureBuyed(n, m), m == 0 ? 1 : 0);
            store.SetInt(keys::TexturePlane(n), 0);
            store.SetInt(keys::TempTexturePlane(n), 0);
            material.mainTexture = schemes[0];
            // Aircraft 0 and 1 start without a bonus use; those from index 2 on start with one.
            store.SetInt(keys::NbBonusPlane(n), n > 1 ? 1 : 0);
            store.SetString(keys::BonusType(n), At(m_bonusNames, n));
        } else {
            const int inUse = ReadPaintSchemeInUse(GetEngine(), n);
            material.mainTexture = schemes[static_cast<size_t>(inUse)];
            // Drops a preview left from an earlier visit, so the painter starts from the scheme in
            // use.
            store.SetInt(keys::TempTexturePlane(n), store.GetInt(keys::TexturePlane(n)));
        }
    }
}

void MenuPlane::Started() {
    TurnStand();
}

// Turns the stand one step a frame, without end.
engine::Sequence MenuPlane::TurnStand() {
    engine::Store& store = GetEngine().GetStore();
    // Written here and not in Created: set earlier, it would send SetPlanesAbilities to read
    // ability keys that a first launch has not yet written.
    if (store.GetInt(keys::AlreadyPlay) == 0) store.SetInt(keys::AlreadyPlay, 1);
    for (;;) {
        const float dt = GetEngine().GetTime().FrameTime();
        // Scaling by the frame time keeps the turn independent of the frame rate: 30 degrees per
        // second over a 0.02 second frame gives 0.6 degrees.
        GetObject().GetTransform().Rotate(glm::vec3(m_xSpeed, m_ySpeed, m_zSpeed) * dt);
        co_await engine::EndOfFrame{};
    }
}

// Hides the former model before showing the new one, so only one is on the stand. It leaves both
// indexes to the caller.
void MenuPlane::Show(int n) {
    if (engine::Object* shown = m_activePlane.Get()) shown->SetActive(false);
    m_activePlane = At(m_planes, n);
    m_activePlane->SetActive(true);
}

// Upgrade levels and upgrade prices are left alone here, as they belong to the selected aircraft
// even while another is in view.
void MenuPlane::ShowProperties(int n) {
    VisuPlaneCoinsPrice = At(m_planesCoinsPrices, n);
    VisuPlaneBucksPrice = At(m_planesBucksPrices, n);
    ActivePlaneBuyed = GetEngine().GetStore().GetInt(keys::PlaneBuyed(PlaneName(n))) != 0;
    PlaneSpeed = At(m_planesSpeedCur, n);
    PlaneReactivity = At(m_planesReactivityCur, n);
    PlaneLevelToUnlock = At(m_planesLevelsToUnlock, n);
}

void MenuPlane::Refresh() {
    if (InterfaceMainMenu* menu = m_uiGo.Get()) menu->RefreshScreen();
}

// Wraps at the end: with five aircraft, index 4 is followed by 0. The refresh comes last so the
// menu reads the new properties.
void MenuPlane::Next() {
    m_uiGo->PlaySoundOneShot(m_clicSound);
    PlaneNumVisu = PlaneNumVisu + 1 < PlaneCount() ? PlaneNumVisu + 1 : 0;
    Show(PlaneNumVisu);
    ShowProperties(PlaneNumVisu);
    Refresh();
}

// Wraps the other way: with five aircraft, index 0 goes to 4.
void MenuPlane::Previous() {
    m_uiGo->PlaySoundOneShot(m_clicSound);
    PlaneNumVisu = PlaneNumVisu > 0 ? PlaneNumVisu - 1 : PlaneCount() - 1;
    Show(PlaneNumVisu);
    ShowProperties(PlaneNumVisu);
    Refresh();
}

// Makes the aircraft in view the selected one and copies its name, index and abilities to the
// selection keys. Buy also ends here, with its own batch still open.
void MenuPlane::Select() {
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch selection(store);
    PlaneNum = PlaneNumVisu;
    const int n = PlaneNum;
    const size_t i = static_cast<size_t>(n);
    store.SetString(keys::Plane(kSelected), PlaneName(n));
    store.SetFloat(keys::ReactivityCur(kSelected), m_planesReactivityCur[i]);
    store.SetFloat(keys::SpeedCur(kSelected), m_planesSpeedCur[i]);
    store.SetInt(keys::PlaneNum(kSelected), PlaneNum);
    PlaneSpeed = m_planesSpeedCur[i];
    PlaneReactivity = m_planesReactivityCur[i];
    PlaneReactivityLevel = m_planesReactivityLevels[i];
    store.SetInt(keys::PlaneReactivityLevel(n), PlaneReactivityLevel);
    PlaneSpeedLevel = m_planesSpeedLevels[i];
    store.SetInt(keys::PlaneSpeedLevel(n), PlaneSpeedLevel);
    PlaneLevelToUnlock = m_planesLevelsToUnlock[i];
    // Must follow the change of PlaneNum, which decides whose next upgrade is priced.
    SelectedUpgrades();
    Refresh();
}

// Acts on the aircraft in view, at the prices FindSelectedPlane or ShowProperties last set for it.
void MenuPlane::Buy(bool _inCoins) {
    // The payment and what it buys are kept together or not at all.
    engine::Store::Batch purchase(GetEngine().GetStore());
    // Paid first: a refused spend buys nothing. A bought aircraft is selected at once, so
    // the next run flies it with its own abilities.
    const bool paid = _inCoins ? m_inventory->UseCoins(VisuPlaneCoinsPrice)
                               : m_inventory->UseBucks(VisuPlaneBucksPrice);
    if (!paid) {
        m_uiGo->BuyFalse();
        return;
    }
    // Uses the view index because PlaneNum still names the former selection until Select runs.
    GetEngine().GetStore().SetInt(keys::PlaneBuyed(PlaneName(PlaneNumVisu)), 1);
    ActivePlaneBuyed = true;
    Select();
}

// Brings the view back to the selected aircraft, along with its properties, and writes its name to
// the store again.
void MenuPlane::RevertSelection() {
    PlaneNumVisu = PlaneNum;
    Show(PlaneNum);
    GetEngine().GetStore().SetString(keys::Plane(kSelected), PlaneName(PlaneNum));
    ShowProperties(PlaneNum);
    Refresh();
}

void MenuPlane::TrySelect() {
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch selection(store);
    // Taken before RevertSelection, which moves PlaneNumVisu back to the selected aircraft.
    const int n = PlaneNumVisu;
    store.SetString(keys::TryPlane, PlaneName(n));
    store.SetFloat(keys::TryReactivityCur, At(m_planesReactivityCur, n));
    store.SetFloat(keys::TrySpeedCur, At(m_planesSpeedCur, n));
    store.SetInt(keys::TryPlaneNum, n);
    // The test flight has its own keys, so the menu can return to the selected aircraft at once
    // without losing the one to try.
    RevertSelection();
}

}  // namespace game
