/*
 * Reads the stored sound setting once at start and, when it is 0, removes the whole object, not
 * just this behaviour.
 */
#include "game/run/DeleteExplosionSound.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/state/Keys.h"

namespace game {

void DeleteExplosionSound::Started() {
    if (GetEngine().GetStore().GetInt(keys::AllGameSounds) == 0) GetScene().Remove(GetObject());
}

}  // namespace game
