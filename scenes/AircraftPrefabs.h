#pragma once

namespace engine {
class Assets;
}

namespace scenes {

// Registers "Planes/InGame/Plane_" + name for every aircraft of content/aircraft.json: the
// aircraft's model in the paint scheme it uses, with its engine sound and, where it has
// one, its turning propeller.
void RegisterAircraftPrefabs(engine::Assets& assets);

}  // namespace scenes
