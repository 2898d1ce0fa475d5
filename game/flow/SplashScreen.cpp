/*
 * Shows a tip, sizes the overlay and starts loading the scene that follows. The scene's name comes
 * from the two role flags if one is set, otherwise from LoadLevel in the store. Only that last
 * path advances the stored pass count and may ask the interstitial beside it to show, so working
 * out the name has side effects and should happen once per pass.
 */
#include "game/flow/SplashScreen.h"

#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ExecutionOrder.h"
#include "game/outside/InterstitialAdsScript.h"
#include "game/state/Keys.h"

namespace game {

namespace {

constexpr std::string_view kMenu = "Menu";
constexpr std::string_view kStartLoadingScreen = "StartLoadingScreen";

}  // namespace

// After everything else of the scene has started: the interstitial beside it has
// initialised the advertising service before it is asked to show.
int SplashScreen::ExecutionOrder() const {
    return kOrderDefault + 1;
}

void SplashScreen::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_tips", m_tips);
    fields.Value("m_tipsTab", !m_tipsTab.empty(), engine::Need::Required);
}

void SplashScreen::Started() {
    ShowTip();
    FitOverlay();
    GetEngine().LoadSceneInBackground(NextScene());
}

void SplashScreen::ShowTip() {
    if (m_tipsTab.empty()) return;
    // The upper bound is left out of the draw, so the result is a valid index as long as the list
    // is not empty, which the line above ensures.
    int tip = GetEngine().GetRandom().Range(0, static_cast<int>(m_tipsTab.size()));
    if (engine::Text* text = m_tips.Get()) text->SetText(m_tipsTab[tip]);
}

void SplashScreen::FitOverlay() {
    auto* rect = GetObject().GetComponent<engine::UiRect>();
    if (!rect) {
        GetEngine().GetLog().Print("SplashScreen on \"" + GetObject().Path() +
                                   "\" has no UiRect on its object to size");
        return;
    }
    const glm::ivec2 pixels = GetEngine().Device().ScreenSize();
    // The height is a third of the screen's width in whole pixels: 1000 pixels wide gives 333.
    rect->SetHeight(static_cast<float>(pixels.x / 3), glm::vec2(pixels));
}

std::string SplashScreen::NextScene() {
    if (m_firstScreen) return std::string(kStartLoadingScreen);
    if (m_splashScreen) return std::string(kMenu);
    return LoadingRoleScene();
}

std::string SplashScreen::LoadingRoleScene() {
    engine::Engine& engine = GetEngine();
    engine::Store& store = engine.GetStore();
    std::string level = store.GetString(keys::LoadLevel);
    // The name is checked before anything is counted, so a pass that falls back to the menu leaves
    // the count alone.
    if (!engine.Scenes().IndexOf(level)) {
        // An unknown scene would stop the game here: go back to the menu instead.
        engine.GetLog().Print("LoadLevel \"" + level + "\" is not a scene of the game; loading " +
                              std::string(kMenu));
        return std::string(kMenu);
    }
    // Going to the menu is not a run: it returns before the count and the interstitial.
    if (level == kMenu) return level;

    // The count only grows; it stops at the largest value rather than wrap around.
    const int32_t count = store.GetInt(keys::InterstitialAdsScript);
    // The sum is made in 64 bits because adding 1 to INT32_MAX would overflow an int32_t before
    // min could cap it.
    const int64_t next = std::min<int64_t>(int64_t{count} + 1, INT32_MAX);
    // A stored 2 gives 3 and shows an interstitial; a stored 3 gives 4 and does not.
    if (next % 3 == 0) {
        if (auto* interstitial = GetObject().GetComponent<InterstitialAdsScript>()) {
            interstitial->PlayPub();
        } else {
            engine.GetLog().Print("SplashScreen on \"" + GetObject().Path() +
                                  "\" has no InterstitialAdsScript beside it: no interstitial");
        }
    }
    // The pass is counted even when no interstitial component was found.
    store.SetInt(keys::InterstitialAdsScript, static_cast<int32_t>(next));
    return level;
}

}  // namespace game
