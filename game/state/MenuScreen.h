#pragma once

namespace game {

// The menu screen that recomputes what it shows after a change; the wallet calls it on
// the object it shares with the menu controller.
class MenuScreen {
public:
    virtual ~MenuScreen() = default;
    virtual void RefreshScreen() = 0;
};

}  // namespace game
