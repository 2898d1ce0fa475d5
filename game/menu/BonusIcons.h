#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// One icon per bonus kind, as a screen shows the bonus of an aircraft.
struct BonusIcons {
    engine::Ref<engine::Image> bullets;  // "Machinegun"
    engine::Ref<engine::Image> homingMissile;
    engine::Ref<engine::Image> laser;
    engine::Ref<engine::Image> boost;
};

enum class BonusShown { Icon, None, Unknown };

// Shows the icon of the named bonus kind and hides the others; "None", or a name that is no
// bonus kind, hides all four.
BonusShown ShowBonusIcon(const BonusIcons& icons, std::string_view bonusName);

}  // namespace game
