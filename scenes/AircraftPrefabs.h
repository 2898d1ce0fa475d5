#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Assets;
class Object;
class Scene;
struct Material;
struct Texture;
}  // namespace engine

namespace scenes {

// Every aircraft of content/aircraft.json by name, in hangar order.
std::vector<std::string> AircraftNames(engine::Assets& assets);

// The paint of an aircraft: its model's own paint look, in white, wearing a paint scheme's
// texture. All the painted parts of an aircraft wear this one material, so giving it another
// texture repaints the whole aircraft.
std::shared_ptr<engine::Material> AircraftPaint(engine::Assets& assets, const std::string& name,
                                                std::shared_ptr<const engine::Texture> scheme);

// The aircraft's model under parent, wearing `paint`, with its engine sound and, where it
// has one, its turning propeller.
engine::Object& InstantiateAircraft(engine::Scene& scene, engine::Object* parent,
                                    const std::string& name,
                                    const std::shared_ptr<engine::Material>& paint);

// Registers, for every aircraft, "Planes/InGame/Plane_" + name, the aircraft in the paint
// scheme it uses, and "Enemies/Enemy_" + name, the enemy of its type (scenes/run/Combat.h).
void RegisterAircraftPrefabs(engine::Assets& assets);

}  // namespace scenes
