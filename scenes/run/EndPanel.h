#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {
class Player;
enum class GameMode;
}  // namespace game

namespace scenes {

// The end-of-run panel "EndGame" under the display object "UI", inactive until the run ends:
// in the test flight it carries AircraftTestEndGame, in the other runs EndGame with its own
// pilot level and wallet, its result pages, banners, records and the controls of the next
// run of `mode`. Builds what the panel acts on with it: the run's music player, the
// aircraft's explosion and the display's audio source. Returns the panel.
engine::Object& BuildEndOfRunPanel(engine::Scene& scene, engine::Object& ui, game::Player& player,
                                   game::GameMode mode);

}  // namespace scenes
