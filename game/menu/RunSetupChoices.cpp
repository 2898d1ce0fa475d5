// The run set-up of the menu: each choice is written to the store at once, and the
// steering choice launches the run through the loading screen.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/outside/BannerAdScript.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Modes.h"
#include "game/state/RunSetup.h"

namespace game {

namespace {

constexpr std::string_view kLoadingScreen = "LoadingScreen";
constexpr int kExtraMapsBucks = 100;

}  // namespace

void InterfaceMainMenu::ChooseLevel(std::string_view _levelName) {
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch setup(store);
    store.SetString(keys::LoadLevel, _levelName);
    const Mode* run = ModeOfScene(_levelName);
    if (!run) {
        GetEngine().GetLog().Print("Wrong level name");
        return;
    }
    // The level the menu's level screen chose for the mode.
    const LevelScreen* screen = LevelScreenOf(run->id);
    const int level = screen ? this->*screen->level : 0;
    WriteRunSetup(store, run->id, level);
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
