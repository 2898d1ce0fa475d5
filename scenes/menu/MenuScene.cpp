/*
 * Loads what the menu needs and assembles its scene. LoadMenuAssets comes first, and its result
 * goes to BuildMenuScene together with the same content, because models and paint schemes are
 * matched to aircraft by position alone. BuildMenuScene creates the camera, the music, the UI
 * object and the hangar stand, links their components, and then passes them in one MenuBuild to
 * the builders of the stand and the screens. Those fill in the remaining fields of the shared
 * menu, hangar and radio.
 */
#include "scenes/menu/MenuScene.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Radio.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/outside/BannerAdScript.h"
#include "game/state/Inventory.h"
#include "game/state/Level.h"
#include "scenes/menu/OutsideLinks.h"
#include "scenes/ui/Widgets.h"

namespace scenes::menu {

namespace {

// Copies the camera places and colours into the menu's separate fields. at() throws for a screen
// without a colour, so a name used here must also be in BackgroundNames(), which ParseMenuContent
// checks against the document.
void SetViews(game::InterfaceMainMenu& menu, const MenuViews& views) {
    menu.m_cameraMainPositionView = views.main;
    menu.m_cameraHangarPositionView = views.hangar;
    menu.m_cameraPositionPainter = views.painter;
    menu.m_cameraPositionPlayGame = views.playGame;
    menu.m_cameraPositionHide = views.hide;
    const auto colour = [&](const char* name) { return views.background.at(name); };
    menu.m_backgroundColorMainMenu = colour("MainMenu");
    menu.m_backgroundColorHangar = colour("HangarMenu");
    menu.m_backgroundColorCustom = colour("Custom");
    menu.m_backgroundColorScores = colour("Scores");
    menu.m_backgroundColorPlayGame = colour("PlayGame");
    menu.m_backgroundColorPlayGameDistance = colour("PlayGameDistance");
    menu.m_backgroundColorPlayGameChrono = colour("PlayGameChrono");
    menu.m_backgroundColorShop = colour("Shop");
    menu.m_backgroundColorShopRewardVideo = colour("ShopRewardVideo");
    menu.m_backgroundColorRadio = colour("Radio");
    menu.m_backgroundColorControls = colour("Controls");
    menu.m_backgroundColorDifficulty = colour("SelectDifficulty");
    menu.m_backgroundColorEnvironment = colour("SelectEnvironment");
    menu.m_backgroundColorDaytime = colour("SelectDaytime");
}

// Starts with the position and colour of the main menu, so the first frame already fits that
// screen. The sun and the render settings are created here too, but only the camera is returned,
// as the menu needs it later.
engine::Camera& BuildCamera(engine::Scene& scene, const MenuViews& views) {
    engine::Object& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition(views.main);
    object.GetTransform().SetLocalEulerAngles(views.rotation);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.main = true;
    camera.fieldOfView = views.fieldOfView;
    // A phone taller than the design screen sees as far to the sides, not a narrower slice.
    camera.narrowestAspect = kDesign.x / kDesign.y;
    camera.clearColour = views.background.at("MainMenu");

    engine::Object& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({40.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    // No fog in the hangar: it stands close, and the far sky is the screen's colour.
    settings.fogStart = 900.0f;
    settings.fogEnd = 1000.0f;
    return camera;
}

// The audio source and the radio sit on one object, apart from the UI's source, so that music and
// interface sounds belong to different mix groups.
game::Radio& BuildRadio(engine::Scene& scene, const MenuAssets& assets) {
    engine::Object& object = scene.CreateObject("Music");
    object.AddComponent<engine::AudioSource>().SetGroup(engine::MixGroup::Music);
    auto& radio = object.AddComponent<game::Radio>();
    radio.m_inMenu = true;
    radio.m_musics = assets.music;
    return radio;
}

}  // namespace

// Clips are kept by address and not copied, so they must stay loaded for as long as the scene uses
// them.
MenuAssets LoadMenuAssets(engine::Assets& assets, const MenuContent& content) {
    MenuAssets loaded;
    loaded.click = &assets.LoadClip("sounds/click");
    loaded.buy = &assets.LoadClip("sounds/buy");
    loaded.refused = &assets.LoadClip("sounds/refused");
    loaded.menuChange = &assets.LoadClip("sounds/menu_change");
    loaded.paint = &assets.LoadClip("sounds/paint");
    loaded.music = {&assets.LoadClip("music/menu_0"), &assets.LoadClip("music/menu_1")};
    // Adds one model and one set of schemes per aircraft, which keeps both lists in step with
    // content.aircraft. BuildHangarStand reads them with at(n) and would throw if one were
    // shorter.
    for (size_t n = 0; n < content.aircraft.size(); ++n) {
        loaded.models.push_back(assets.LoadModel("models/aircraft/" + content.aircraft[n].name));
        auto& schemes = loaded.paintSchemes.emplace_back();
        // The fresh entry already has its full size, so its type sets how many schemes are loaded.
        // The path uses the aircraft's index, not its name: scheme 1 of the third aircraft ends in
        // "2/1". Reordering aircraft.json therefore calls for renumbering the texture folders,
        // while the models follow by name.
        for (size_t m = 0; m < schemes.size(); ++m) {
            schemes[m] = assets.LoadTexture(std::string(game::MenuPlane::TEXTURES_CONTENER) +
                                            std::to_string(n) + "/" + std::to_string(m));
        }
    }
    return loaded;
}

// The assets must have been loaded for this very content. outside may be null, and the scene is
// then built without the outside links.
void BuildMenuScene(engine::Scene& scene, const MenuContent& content, const MenuAssets& assets,
                    const OutsideContent* outside) {
    engine::Camera& camera = BuildCamera(scene, content.views);
    game::Radio& radio = BuildRadio(scene, assets);

    engine::Object& events = scene.CreateObject("EventSystem");
    auto& eventSystem = events.AddComponent<engine::EventSystem>();

    // One object carries the canvas, the interface sounds, the wallet, the level and the menu.
    // BuildHeader looks up Level on it, so these components are added before any builder runs.
    engine::Object& ui = scene.CreateObject("UI");
    ScreenCanvas(ui);
    ui.AddComponent<engine::AudioSource>().SetGroup(engine::MixGroup::Interface);
    auto& wallet = ui.AddComponent<game::Inventory>();
    wallet.m_buySound = assets.buy;
    ui.AddComponent<game::Level>();
    auto& menu = ui.AddComponent<game::InterfaceMainMenu>();
    menu.m_eventSystem = eventSystem;
    menu.m_audioChangeMenu = assets.menuChange;
    menu.m_soundWrong = assets.refused;
    // The field takes the camera: the colour behind a screen is the camera's clear colour, not a
    // picture.
    menu.m_backgroundImg = camera;
    SetViews(menu, content.views);

    engine::Object& stand = scene.CreateObject("Hangar");
    auto& hangar = stand.AddComponent<game::MenuPlane>();
    // Menu and hangar refer to each other, so both must exist before either link can be set.
    menu.m_menuPlane = hangar;
    hangar.m_uiGo = menu;
    hangar.m_inventory = wallet;

    // Lives only until this function returns. Builders may use it freely while they run, but a
    // button's handler must hold references of its own.
    MenuBuild build{scene, content, assets, ui, menu, hangar, radio};
    BuildHangarStand(build);
    BuildMainScreens(build);
    BuildHangarScreens(build);
    BuildSetupScreens(build);
    BuildHeader(build);
    if (outside) BuildOutsideLinks(build, *outside);
    BuildStarterTutorial(build);

    // The banner and the reward video need the platform's advertising service.
    if (engine::AdsClient::Find(scene.GetEngine())) {
        // Created only when the service is found; otherwise m_banner is left as the menu component
        // set it up.
        menu.m_banner = scene.CreateObject("Banner").AddComponent<game::BannerAdScript>();
    }
}

}  // namespace scenes::menu
