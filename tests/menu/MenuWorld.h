#pragma once

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MainCamera.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementLookup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/outside/AdSettings.h"
#include "game/state/Inventory.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/OutsideLinks.h"

namespace menu_test {

using State = game::InterfaceMainMenu::State;
inline constexpr float kFrame = 1.0f / 60.0f;

// The shipped content, read from the source tree.
inline nlohmann::json ContentFile(const std::string& name) {
    std::ifstream in(std::string(AERODASH_CONTENT_DIR) + "/" + name + ".json");
    if (!in) throw std::runtime_error("no content file " + name);
    return nlohmann::json::parse(in);
}

inline scenes::menu::MenuContent ShippedContent() {
    return scenes::menu::ParseMenuContent(ContentFile("aircraft"), ContentFile("menu"),
                                          ContentFile("map_styles"));
}

// An aircraft model as the generator writes one: a root named after the aircraft with a
// painted body.
inline std::shared_ptr<const engine::Model> TestModel(const std::string& name) {
    auto model = std::make_shared<engine::Model>();
    model->path = "models/aircraft/" + name;
    model->nodes = {{.name = name}, {.name = "Body", .parent = 0, .mesh = 0, .material = 0}};
    model->meshes = {std::make_shared<engine::Mesh>()};
    auto paint = std::make_shared<engine::Material>();
    paint->name = "Paint";
    model->materials = {paint};
    return model;
}

// The "Menu" scene of the shipped content on a fixed clock, with a memory store, a silent
// audio device that records what it plays, a headless device and a "LoadingScreen" to
// leave for. Tests change the content or the store before Start().
class MenuWorld {
public:
    explicit MenuWorld(bool gyroscope = false, bool withAds = false)
        : device({1080, 1920}, gyroscope, "test.menu"), m_withAds(withAds) {
        ui.SetScreenSize(1080, 1920);
        content = ShippedContent();
        clips.reserve(16);
        const auto clip = [this](const char* name) {
            return &clips.emplace_back(name, 100, 1, std::vector<int16_t>(10, 0));
        };
        assets.click = clip("click");
        assets.buy = clip("buy");
        assets.refused = clip("refused");
        assets.menuChange = clip("menu_change");
        assets.paint = clip("paint");
        assets.music = {clip("menu_0"), clip("menu_1")};
        audio.SetPlayListener(
            [this](const engine::AudioClip& c, std::string_view) { played.push_back(c.Name()); });
    }

    // Builds the engine and the menu; the first frame (created and started hooks) has run.
    void Start() {
        assets.models.clear();
        assets.paintSchemes.clear();
        for (size_t n = 0; n < content.aircraft.size(); ++n) {
            assets.models.push_back(TestModel(content.aircraft[n].name));
            auto& schemes = assets.paintSchemes.emplace_back();
            for (size_t m = 0; m < schemes.size(); ++m) {
                schemes[m] = std::make_shared<engine::Texture>(
                    engine::Texture{"Textures/" + std::to_string(n) + "/" + std::to_string(m)});
            }
        }
        scenes.Add("Menu", [this](engine::Scene& s) {
            scenes::menu::BuildMenuScene(s, content, assets, outside ? &*outside : nullptr);
            if (extra) extra(s);
        });
        scenes.Add("LoadingScreen", [](engine::Scene&) {});
        engine = std::make_unique<engine::Engine>(
            scenes, engine::EngineServices{.store = &store, .audio = &audio, .device = &device}, 1);
        engine->AddSystem(ui);
        engine->AddSystem(audioSystem);
        if (m_withAds) {
            ads = std::make_unique<engine::AdsClient>(*engine, game::AdSettings::Configuration());
        }
        engine->GetLog().SetListener([this](std::string_view line) { log.emplace_back(line); });
        engine->LoadScene("Menu");
        Frame();
    }

    // Leaves for the menu again, as a return from a run does: the store keeps what the first
    // visit wrote and the test changed.
    void Revisit() {
        engine->LoadScene("Menu");
        Frame();
    }

    void Frame(float dt = kFrame) { engine->Frame(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // Long enough for every slide of a move to end.
    void Settle() { Frames(40); }

    engine::Scene& Scene() { return *engine->CurrentScene(); }
    game::InterfaceMainMenu& Menu() { return *Ui().GetComponent<game::InterfaceMainMenu>(); }
    game::Inventory& Wallet() { return *Ui().GetComponent<game::Inventory>(); }
    game::MenuPlane& Hangar() { return *Scene().Find("Hangar")->GetComponent<game::MenuPlane>(); }
    engine::Camera& Camera() { return *engine::MainCamera(Scene()); }
    engine::Object& Ui() { return *Scene().Find("UI"); }

    // An object of the scene by name, active or not.
    engine::Object& Get(std::string_view name) {
        for (engine::Object* root : Scene().Roots()) {
            if (root->Name() == name) return *root;
            if (engine::Object* found = root->FindChild(name)) return *found;
        }
        throw std::invalid_argument("the menu has no object \"" + std::string(name) + "\"");
    }
    const std::string& TextOf(std::string_view name) {
        return Get(name).GetComponent<engine::Text>()->GetText();
    }
    bool Shown(std::string_view name) { return Get(name).ActiveInHierarchy(); }
    // The horizontal scale of a bar's fill.
    float Bar(std::string_view name) { return Get(name).GetTransform().LocalScale().x; }

    // A finger taps the centre of a shown element, as a player would; false when the
    // element is not on screen.
    bool Tap(std::string_view name) {
        glm::vec2 screen = ui.ScreenSize();
        engine::Object* element = engine::FindElement(Scene(), name, screen);
        if (!element) return false;
        std::optional<glm::vec2> at = engine::ElementCentre(*element, screen);
        if (!at || at->x < 0.0f || at->x >= screen.x || at->y < 0.0f || at->y >= screen.y)
            return false;
        engine::Input& input = engine->GetInput();
        input.pointer = *at;
        input.primaryPressedThisFrame = true;
        Frame();
        return true;
    }
    // Goes to a screen and waits for the panels and the camera.
    void GoTo(State state) {
        Menu().NextMenu(game::InterfaceMainMenu::StateName(state));
        Settle();
    }
    int Played(std::string_view clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    int Logged(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::HeadlessDeviceServices device;
    engine::UiSystem ui;
    engine::AudioSystem audioSystem;
    std::vector<engine::AudioClip> clips;
    scenes::menu::MenuContent content;
    scenes::menu::MenuAssets assets;
    engine::SceneRegistry scenes;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AdsClient> ads;
    std::vector<std::string> played;
    std::vector<std::string> log;
    // The outside links and developer panel, when a test wants them.
    std::optional<scenes::menu::OutsideContent> outside;
    // Anything a test adds to the menu scene after it is built.
    std::function<void(engine::Scene&)> extra;

private:
    bool m_withAds;
};

}  // namespace menu_test
