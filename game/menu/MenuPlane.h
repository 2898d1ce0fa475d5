#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/state/AircraftInUse.h"

namespace engine {
class AudioClip;
class Object;
struct Material;
struct Texture;
}  // namespace engine

namespace game {

class Inventory;
class InterfaceMainMenu;

// The hangar: a slowly turning stand holding one model of every aircraft, one shown at a
// time. It keeps the per-aircraft tables of prices and abilities, lets the player browse,
// buy, select or test-fly an aircraft, and writes the per-aircraft first-launch values.
class MenuPlane : public engine::Behaviour {
public:
    static constexpr std::string_view TEXTURES_CONTENER = "Textures/";
    // Bucks prices of one paint scheme and of one more use of an aircraft's bonus.
    static constexpr int kPaintSchemeBucks = 10;
    static constexpr int kBonusUseBucks = 10;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "MenuPlane"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;
    void Started() override;

    // Bound to the hangar screen's controls; each ends with the menu's refresh.
    void Next();
    void Previous();
    void Select();
    void Buy(bool _inCoins);
    void RevertSelection();
    void TrySelect();
    void SetPlanesAbilities();

    // Bound to the painter's and the upgrade screen's controls; all act on the selected
    // aircraft and end with the menu's refresh.
    void NextTexture();
    void PreviousTexture();
    void SelectTexture();
    void RevertTexture();
    void BuyTexture();
    void BuySpeed(bool _inCoins);
    void BuyReactivity(bool _inCoins);
    void BuyBonus();

    int PlaneCount() const { return static_cast<int>(m_planes.size()); }
    // The aircraft name of hangar index n: the object name of its model.
    const std::string& PlaneName(int n) const;
    // How the screens call the aircraft (its name when no title is given).
    const std::string& PlaneTitle(int n) const;
    float SpeedCur(int n) const { return m_planesSpeedCur.at(static_cast<size_t>(n)); }
    float ReactivityCur(int n) const { return m_planesReactivityCur.at(static_cast<size_t>(n)); }
    float SpeedMin(int n) const { return m_planesSpeedMin.at(static_cast<size_t>(n)); }
    float ReactivityMin(int n) const { return m_planesReactivityMin.at(static_cast<size_t>(n)); }
    engine::Object* ActivePlane() const { return m_activePlane.Get(); }

    // What the menu's screens show about the aircraft.
    bool ActivePlaneBuyed = false;
    int PlaneNum = 0;      // the selected aircraft, flown by the runs
    int PlaneNumVisu = 0;  // the aircraft in view
    int VisuPlaneCoinsPrice = 0;
    int VisuPlaneBucksPrice = 0;
    int PlaneLevelToUnlock = 0;
    float PlaneSpeed = 0.0f;  // of the aircraft in view while browsing, else of the selected
    float PlaneReactivity = 0.0f;
    int PlaneSpeedLevel = 0;  // upgrades bought for the selected aircraft
    int PlaneReactivityLevel = 0;
    int PlaneSpeedCoinsPrice = 0;  // of the selected aircraft's next upgrade
    int PlaneSpeedBucksPrice = 0;
    int PlaneReactivityCoinsPrice = 0;
    int PlaneReactivityBucksPrice = 0;
    float ValueForOneRaise = 0.0f;

    // --- scene data ---
    engine::Ref<InterfaceMainMenu> m_uiGo;
    float m_xSpeed = 0.0f, m_ySpeed = 0.0f, m_zSpeed = 0.0f;     // stand, degrees per second
    std::vector<engine::Ref<engine::Object>> m_planes;           // inactive, in hangar order
    std::vector<std::shared_ptr<engine::Material>> m_materials;  // the painted one of each
    std::vector<int32_t> m_planesCoinsPrices;
    std::vector<int32_t> m_planesBucksPrices;
    std::vector<int32_t> m_planesLevelsToUnlock;
    engine::Ref<Inventory> m_inventory;
    const engine::AudioClip* m_clicSound = nullptr;
    const engine::AudioClip* m_paintSound = nullptr;
    std::vector<std::string> m_bonusNames;
    std::vector<std::string> m_planesTitles;
    // Row n holds the paint schemes of aircraft n, loaded from TEXTURES_CONTENER + n + "/" + m.
    std::vector<std::array<std::shared_ptr<const engine::Texture>, kPaintSchemes>> m_textures;

private:
    // One of the two abilities an upgrade raises.
    struct Ability;
    static const Ability& SpeedAbility();
    static const Ability& ReactivityAbility();

    engine::Sequence TurnStand();
    void FindSelectedPlane();
    void SetUpPaintSchemesAndBonuses(bool firstLaunch);
    void Show(int n);
    void ShowProperties(int n);
    void SelectedUpgrades();
    void Refresh();
    // The selected aircraft's scheme in preview, and the one in use, each within 0 to 3.
    int PreviewedScheme() const;
    int SchemeInUse() const;
    void Preview(int scheme);
    void BuyUpgrade(const Ability& ability, bool inCoins);

    std::vector<float> m_planesSpeedCur, m_planesReactivityCur;
    std::vector<float> m_planesSpeedMin, m_planesReactivityMin;
    std::vector<int32_t> m_planesSpeedLevels, m_planesReactivityLevels;
    std::array<int, 3> m_planesAbilitiesCoinsPrices{};
    std::array<int, 3> m_planesAbilitiesBucksPrices{};
    float m_valueForOneSpeed = 0.0f;
    float m_valueForOneReactivity = 0.0f;
    engine::Ref<engine::Object> m_activePlane;
};

}  // namespace game
