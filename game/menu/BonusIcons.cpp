/*
 * Matches a bonus name, by exact spelling, against the four kinds to switch their icons, then
 * reports the outcome.
 */
#include "game/menu/BonusIcons.h"

#include "game/menu/Display.h"

namespace game {

BonusShown ShowBonusIcon(const BonusIcons& icons, std::string_view bonusName) {
    display::SetShown(icons.bullets, bonusName == "Machinegun");
    display::SetShown(icons.homingMissile, bonusName == "HomingMissile");
    display::SetShown(icons.laser, bonusName == "Laser");
    display::SetShown(icons.boost, bonusName == "Boost");
    if (bonusName == "Machinegun" || bonusName == "HomingMissile" || bonusName == "Laser" ||
        bonusName == "Boost") {
        return BonusShown::Icon;
    }
    // Both results leave the icons hidden; the difference lets the caller tell "no bonus" from a
    // misspelt name.
    return bonusName == "None" ? BonusShown::None : BonusShown::Unknown;
}

}  // namespace game
