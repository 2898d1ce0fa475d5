#include "game/state/Roll.h"

#include "engine/core/Object.h"
#include "game/state/Constants.h"

namespace game {

float RollFor(float u, int rank, float rotationMax) {
    return u * -(rotationMax / Constants::TotalNbPlanes) * static_cast<float>(rank + 1);
}

void SetRoll(engine::Object& object, float roll) {
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, roll});
}

}  // namespace game
