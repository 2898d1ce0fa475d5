// The run set-up of the menu: each choice is written to the store at once, and the
// steering choice launches the run through the loading screen.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/outside/BannerAdScript.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/RunSetup.h"

namespace game {

namespace {

struct RunScene {
    std::string_view scene;
    GameMode mode;
};

constexpr std::array<RunScene, 4> kRunScenes{{
    {"Race_Unlimited", GameMode::Unlimited},
    {"Race_Distance", GameMode::Distance},
    {"Race_Timer", GameMode::Timer},
    {"Race_TestAircraft", GameMode::TestFlight},
}};

constexpr std::string_view kLoadingScreen = "LoadingScreen";
constexpr int kExtraMapsBucks = 100;

}  // namespace

void InterfaceMainMenu::ChooseLevel(std::string_view _levelName) {
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch setup(store);
    store.SetString(keys::LoadLevel, _levelName);
    for (const RunScene& run : kRunScenes) {
        if (run.scene != _levelName) continue;
        const int level = run.mode == GameMode::Distance ? m_distanceLevel
                          : run.mode == GameMode::Timer  ? m_timerLevel
                                                         : 0;
        WriteRunSetup(store, run.mode, level);
        return;
    }
    GetEngine().GetLog().Print("Wrong level name");
}

void InterfaceMainMenu::SetGameDifficulty(std::string_view _level) {
    GetEngine().GetStore().SetString(keys::Difficulty, _level);
}

void InterfaceMainMenu::ChooseMap(int _map) {
    GetEngine().GetStore().SetInt(keys::EnvironmentStyle, _map);
}

void InterfaceMainMenu::ChooseDaytime(int _daytime) {
    GetEngine().GetStore().SetInt(keys::Daytime, _daytime);
}

void InterfaceMainMenu::ChooseControls(int _num) {
    GetEngine().GetStore().SetInt(keys::ControllerMode, _num);
    if (BannerAdScript* banner = m_banner.Get()) banner->StopBanner();
    GetEngine().LoadScene(kLoadingScreen);
}

void InterfaceMainMenu::Buy3ExtraMaps() {
    // The payment and what it buys are kept together or not at all.
    engine::Store::Batch purchase(GetEngine().GetStore());
    if (m_inventory && m_inventory->UseBucks(kExtraMapsBucks)) {
        if (engine::Button* buy = m_buyExtraMapsBtn.Get()) GetScene().Remove(buy->GetObject());
        GetEngine().GetStore().SetInt(keys::AllMapsUnlock, 1);
    } else {
        PlaySoundOneShot(m_soundWrong);
    }
}

void InterfaceMainMenu::BuyFalse() {
    PlaySoundOneShot(m_soundWrong);
}

}  // namespace game
