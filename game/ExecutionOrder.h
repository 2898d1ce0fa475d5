#pragma once

namespace game {

// Where created and started hooks must follow one another: the wallet and pilot level
// load before the menu controller reads them, and the menu before the hangar. In a run,
// every obstacle layout parks itself as free before a track block draws one, the
// player resets the run state before the display first shows the speed, and the bonus
// set-up removes what the aircraft's bonus does not use before any of it starts.
enum ExecutionOrder : int {
    kOrderSavedState = -200,
    kOrderMenu = -100,
    kOrderTrackLayouts = -60,
    kOrderRunState = -50,
    kOrderBonusSetup = -40,
    kOrderDefault = 0,
};

}  // namespace game
