#pragma once

#include <memory>

#include "scenes/run/Layouts.h"

namespace engine {
class Assets;
class Object;
class Scene;
struct Material;
}  // namespace engine

namespace game {
class Player;
}

namespace scenes {

// The three shared materials every layout and block is drawn with; the map style swaps
// their textures at run start.
struct TrackMaterials {
    std::shared_ptr<engine::Material> ground;
    std::shared_ptr<engine::Material> wall;
    std::shared_ptr<engine::Material> environment;
};

TrackMaterials MakeTrackMaterials();

// The track root with "Bloc 1" to "Bloc 3", each with its ground and side walls; the
// "ResetParent" holder; every obstacle layout of the content, pooled under the holder; and
// the difficulty clean-up. Returns the track root.
engine::Object& BuildTrack(engine::Scene& scene, engine::Assets& assets,
                           const TrackContent& content, const TrackMaterials& materials,
                           game::Player& player);

}  // namespace scenes
