#pragma once

#include <array>
#include <memory>
#include <vector>

#include "scenes/menu/MenuContent.h"

namespace engine {
class Assets;
class AudioClip;
class Object;
class Scene;
struct Material;
struct Model;
struct Texture;
}  // namespace engine

namespace game {
class InterfaceMainMenu;
class MenuPlane;
class Radio;
}  // namespace game

namespace scenes::menu {

// What the menu plays and shows besides its content: sounds, music, the aircraft models
// in hangar order and their four paint schemes each.
struct MenuAssets {
    const engine::AudioClip* click = nullptr;
    const engine::AudioClip* buy = nullptr;
    const engine::AudioClip* refused = nullptr;
    const engine::AudioClip* menuChange = nullptr;
    const engine::AudioClip* paint = nullptr;
    std::vector<const engine::AudioClip*> music;
    std::vector<std::shared_ptr<const engine::Model>> models;
    std::vector<std::array<std::shared_ptr<const engine::Texture>, 4>> paintSchemes;
};

// Loads them from the asset folder: "models/aircraft/" + name, "Textures/" + n + "/" + m,
// "sounds/...", "music/menu_0" and "music/menu_1".
MenuAssets LoadMenuAssets(engine::Assets& assets, const MenuContent& content);

struct OutsideContent;

// The "Menu" scene: the 3D hangar, the overlay object "UI" with the wallet, the pilot level
// and the menu controller, every screen panel with its controls, the music player and,
// when the platform serves advertisements, the banner and the reward video. The outside
// links, and the developer panel when offered, come with their content.
void BuildMenuScene(engine::Scene& scene, const MenuContent& content, const MenuAssets& assets,
                    const OutsideContent* outside = nullptr);

// What the screen builders share.
struct MenuBuild {
    engine::Scene& scene;
    const MenuContent& content;
    const MenuAssets& assets;
    engine::Object& canvas;
    game::InterfaceMainMenu& menu;
    game::MenuPlane& hangar;
    game::Radio& radio;
};

void BuildHeader(MenuBuild& b);
void BuildMainScreens(MenuBuild& b);    // main menu, records, shop, reward video, sound
void BuildHangarScreens(MenuBuild& b);  // hangar, painter, upgrades
void BuildSetupScreens(MenuBuild& b);   // mode, level screens, difficulty, map, time, steering
void BuildHangarStand(MenuBuild& b);    // the aircraft on their turning stand
// Gives an aircraft model instantiated from source a paint material of its own, the one its
// paint schemes are applied to.
std::shared_ptr<engine::Material> PaintAircraft(engine::Object& model, const engine::Model& source);
// The first visit's tutorial over the main menu; built last, so it covers every screen.
void BuildStarterTutorial(MenuBuild& b);

}  // namespace scenes::menu
