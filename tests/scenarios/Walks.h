#pragma once

#include <sstream>
#include <string>

// The start of a first launch in the menu: ten taps through the tutorial, the developer's
// bucks and a restart, then aircraft 2 bought in bucks, selected, and one bonus use for it;
// the walk goes on from 6 seconds on the aircraft screen.
inline std::string FirstLaunchToTheThirdAircraft() {
    std::ostringstream s;
    for (int i = 0; i < 10; ++i)
        s << 0.5 + 0.2 * i << " tap 540 1100\n";
    s << "2.6 tap-ui ResetPlayerpref.boost()\n"
         "2.8 tap-ui ResetPlayerpref.Play()\n"
         "4.0 tap-ui InterfaceMainMenu.NextMenu(HangarMenu)\n"
         "4.6 tap-ui MenuPlane.Next()\n"
         "4.8 tap-ui MenuPlane.Next()\n"
         "5.0 tap-ui MenuPlane.Buy(false)\n"
         "5.2 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomAircraft)\n"
         "5.8 tap-ui MenuPlane.BuyBonus()\n";
    return s.str();
}
