#pragma once

namespace game {

// Where created and started hooks must follow one another: the wallet and pilot level
// load before the menu controller reads them, and the menu before the hangar.
enum ExecutionOrder : int {
    kOrderSavedState = -200,
    kOrderMenu = -100,
    kOrderDefault = 0,
};

}  // namespace game
