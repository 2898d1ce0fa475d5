/*
 * Builds three loading scenes from one routine, which lays out a camera, a canvas with a title and
 * loading text, and a band of tips. The Role given by each public builder changes only the flags
 * on the splash behaviour and whether the band also gets the interstitial script. The tips are
 * read while the scene is built, so a missing or broken tips file throws out of the builder.
 */
#include "scenes/Loading.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/flow/SplashScreen.h"
#include "game/outside/InterstitialAdsScript.h"
#include "scenes/Content.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

enum class Role { First, Splash, Loading };

// Shared by the camera's clear colour and the canvas backdrop, so the two cannot drift apart.
constexpr glm::vec4 kBackdrop{0.09f, 0.13f, 0.22f, 1.0f};

void Build(engine::Scene& scene, Role role) {
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.main = true;
    camera.clearColour = kBackdrop;

    engine::Object& canvas = scene.CreateObject("Canvas");
    ScreenCanvas(canvas);
    Filling(scene, "Backdrop", canvas).AddComponent<engine::Image>().SetColour(kBackdrop);
    Label(scene, "Title", canvas, {0.5f, 0.62f}, {1000, 200}, look::kTitle, "AERODASH");
    Label(scene, "Loading", canvas, {0.5f, 0.5f}, {1000, 100}, look::kBody, "Loading...");

    // The tip band across the lower screen; the splash behaviour sizes it to the screen.
    engine::Object& band = Element(scene, "Tips", canvas, {0.5f, 0.25f}, {1080, 360});
    band.AddComponent<engine::Image>().SetColour(look::kPanel);
    auto& tip = Filling(scene, "TipText", band).AddComponent<engine::Text>();
    tip.SetFontSize(look::kBody);
    tip.SetColour(look::kWhite);
    tip.SetAlignment(engine::TextAlignment::MiddleCenter);

    if (role == Role::Loading) band.AddComponent<game::InterstitialAdsScript>();
    auto& splash = band.AddComponent<game::SplashScreen>();
    // Role::Loading leaves both flags false, which sets it apart from the other two roles.
    splash.m_firstScreen = role == Role::First;
    splash.m_splashScreen = role == Role::Splash;
    splash.m_tips = tip;
    nlohmann::json tips = LoadContent(scene.GetEngine().GetAssets(), "tips");
    // Strings copies the texts out, so the parsed document can go when this function ends.
    splash.m_tipsTab = Strings(tips, "tips", "tips.json");
}

}  // namespace

void BuildFirstScene(engine::Scene& scene) {
    Build(scene, Role::First);
}
void BuildStartLoadingScreen(engine::Scene& scene) {
    Build(scene, Role::Splash);
}
void BuildLoadingScreen(engine::Scene& scene) {
    Build(scene, Role::Loading);
}

}  // namespace scenes
