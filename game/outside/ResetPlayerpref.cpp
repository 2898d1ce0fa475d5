#include "game/outside/ResetPlayerpref.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/state/Keys.h"

namespace game {

void ResetPlayerpref::Reset() {
    GetEngine().GetStore().DeleteAll();
}

void ResetPlayerpref::boost() {
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch grant(store);
    store.SetInt(keys::Bucks, kBoostBucks);
    store.SetInt(keys::Level, kBoostLevel);
}

void ResetPlayerpref::Play() {
    // The scene after the first one of the build: the start-up loading screen.
    GetEngine().LoadScene(1);
}

}  // namespace game
