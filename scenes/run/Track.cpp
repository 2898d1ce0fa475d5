/*
 * Builds the physical track: a row of reusable blocks with ground and side walls, and a store of
 * obstacle layouts kept far below them. BuildTrack loads the shared meshes, turns the layouts into
 * objects through AddItem, then makes the blocks through BuildBlock and adds the components that
 * run them. Layouts and blocks use the same local space, running from minus the block length to 0
 * along z, so a layout put at a block's origin lines up with it. Meshes and materials are shared,
 * so a change to one material shows on all that wear it.
 */
#include "scenes/run/Track.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/BlocBehaviours.h"
#include "game/run/BlocFunctions.h"
#include "game/run/DifficultyBlocSelector.h"
#include "game/run/EnvironmentMove.h"
#include "game/run/Propeller.h"

namespace scenes {

namespace {

constexpr float kBlockLength = game::EnvironmentMove::DIMENSIONS;
constexpr float kSideWallHeight = 14.0f;
constexpr float kGroundWidth = 160.0f;
constexpr float kPickupHeight = 2.0f;
constexpr float kPickupRadius = 1.6f;
constexpr float kPickupSpin = 120.0f;  // degrees a second
// Far below the track, out of reach of the aircraft and out of sight in the fog.
constexpr glm::vec3 kHolderPosition{0.0f, -1000.0f, 0.0f};

// Takes the first mesh and ignores any others, so a track model should hold its whole shape in
// one. The shared pointer is handed on, and the check for an empty model must come before front().
std::shared_ptr<const engine::Mesh> FirstMesh(engine::Assets& assets, const std::string& path) {
    auto model = assets.LoadModel(path);
    if (model->meshes.empty()) throw engine::AssetError(path + " holds no mesh");
    return model->meshes.front();
}

struct TrackMeshes {
    std::shared_ptr<const engine::Mesh> wall, box, pillar, ground;
};

// Makes a visible piece whose scale is its size, which expects a mesh one unit across and centred
// on its origin. It adds no collider: the caller picks the shape that fits.
engine::Object& Solid(engine::Scene& scene, const char* name, engine::Object& parent,
                      glm::vec3 centre, glm::vec3 size, std::shared_ptr<const engine::Mesh> mesh,
                      std::shared_ptr<engine::Material> material) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.SetTag("Environment");
    o.GetTransform().SetLocalPosition(centre);
    o.GetTransform().SetLocalScale(size);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return o;
}

void AddItem(engine::Scene& scene, engine::Assets& assets, engine::Object& layout,
             const LayoutItem& item, const TrackMeshes& meshes, const TrackMaterials& materials) {
    // Content measures z from the block's near end; a block's origin is its far end.
    glm::vec3 base = item.position - glm::vec3(0.0f, 0.0f, kBlockLength);
    switch (item.type) {
        case LayoutItem::Type::Wall:
        case LayoutItem::Type::Box: {
            bool wall = item.type == LayoutItem::Type::Wall;
            // The position is the centre, while the content gives the base. A wall 6 high on the
            // ground is therefore raised by 3, which puts its foot at 0.
            engine::Object& o = Solid(scene, wall ? "Wall" : "Rock", layout,
                                      base + glm::vec3(0, item.size.y / 2, 0), item.size,
                                      wall ? meshes.wall : meshes.box, materials.wall);
            o.AddComponent<engine::BoxCollider>();
            break;
        }
        case LayoutItem::Type::Pillar: {
            engine::Object& o =
                Solid(scene, "Pillar", layout, base + glm::vec3(0, item.size.y / 2, 0), item.size,
                      meshes.pillar, materials.wall);
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            // These are measures before scaling. A pillar of radius 2 has a scale of 4 across, and
            // 0.5 times 4 gives back the 2.
            capsule.SetRadius(0.5f);
            capsule.SetHeight(1.0f);
            break;
        }
        case LayoutItem::Type::Pickup: {
            // The tag serves as object name, tag and model name at once, so a new pickup tag also
            // needs a model of that name under models/pickups. The item's size isn't used here.
            engine::Object& o = scene.CreateObject(item.tag, &layout);
            o.SetTag(item.tag);
            o.GetTransform().SetLocalPosition(base + glm::vec3(0, kPickupHeight, 0));
            auto& sphere = o.AddComponent<engine::SphereCollider>();
            sphere.isTrigger = true;
            sphere.SetRadius(kPickupRadius);
            // The spin goes on the model, a child of the tagged object, so the object with the
            // trigger sphere doesn't turn itself.
            engine::InstantiateModel(scene, *assets.LoadModel("models/pickups/" + item.tag), &o)
                .AddComponent<game::Propeller>()
                .m_ySpeed = kPickupSpin;
            break;
        }
    }
}

// Builds an empty stretch of corridor without obstacles and sets no position for it. The ground
// gets neither a collider nor the "Environment" tag, unlike the side walls made through Solid.
void BuildBlock(engine::Scene& scene, engine::Object& root, int index, float halfWidth,
                const TrackMeshes& meshes, const TrackMaterials& materials) {
    engine::Object& block = scene.CreateObject("Bloc " + std::to_string(index + 1), &root);
    block.AddComponent<game::BlocBehaviours>();
    // Ground and walls are centred half a block behind the origin, so they span from minus the
    // block length to 0, as AddItem expects.
    float middle = -kBlockLength / 2;
    engine::Object& ground = scene.CreateObject("Ground", &block);
    ground.GetTransform().SetLocalPosition({0.0f, 0.0f, middle});
    ground.GetTransform().SetLocalScale({kGroundWidth, 1.0f, kBlockLength});
    auto& renderer = ground.AddComponent<engine::MeshRenderer>();
    renderer.mesh = meshes.ground;
    renderer.material = materials.ground;
    // The walls are 2 thick and their centres lie 1 beyond the half width, so the inner faces
    // stand exactly at the corridor's edge. With a half width of 16 the right wall is centred at
    // 17 and spans 16 to 18.
    for (float side : {-1.0f, 1.0f}) {
        engine::Object& wall =
            Solid(scene, side < 0 ? "Left Wall" : "Right Wall", block,
                  {side * (halfWidth + 1.0f), kSideWallHeight / 2, middle},
                  {2.0f, kSideWallHeight, kBlockLength}, meshes.wall, materials.environment);
        wall.AddComponent<engine::BoxCollider>();
    }
}

}  // namespace

// Three separate materials, so that a style can change one surface without touching the others.
// They carry no textures yet; the EnvironmentStyle is given those.
TrackMaterials MakeTrackMaterials() {
    TrackMaterials m{std::make_shared<engine::Material>(), std::make_shared<engine::Material>(),
                     std::make_shared<engine::Material>()};
    m.ground->name = "Ground";
    m.wall->name = "Wall";
    m.environment->name = "Environment";
    // The ground's texture repeats along the block rather than stretching over it.
    m.ground->mainTextureScale = {8.0f, 8.0f};
    return m;
}

// Returns the track's root, which carries the EnvironmentMove. The display fetches that component
// from it to attach the distance label in modes with a distance goal.
engine::Object& BuildTrack(engine::Scene& scene, engine::Assets& assets,
                           const TrackContent& content, const TrackMaterials& materials,
                           game::Player& player) {
    TrackMeshes meshes{FirstMesh(assets, "models/track/wall"),
                       FirstMesh(assets, "models/track/obstacle_box"),
                       FirstMesh(assets, "models/track/obstacle_pillar"),
                       FirstMesh(assets, "models/track/ground")};

    engine::Object& holder = scene.CreateObject("ResetParent");
    holder.GetTransform().SetLocalPosition(kHolderPosition);
    // One object is made per layout, not per block, and it is tagged with its pool's name. As
    // children of the holder they all start 1000 units down.
    for (const Layout& layout : content.layouts) {
        engine::Object& o = scene.CreateObject(layout.name, &holder);
        o.SetTag(layout.pool);
        o.AddComponent<game::BlocFunctions>();
        for (const LayoutItem& item : layout.items) {
            AddItem(scene, assets, o, item, meshes, materials);
        }
    }

    engine::Object& root = scene.CreateObject("Track");
    auto& move = root.AddComponent<game::EnvironmentMove>();
    move.m_player = player;
    // The number of blocks comes from BlocBehaviours and doesn't depend on how many layouts the
    // content lists.
    for (int i = 0; i < game::BlocBehaviours::BLOCS_NUMBER; ++i) {
        BuildBlock(scene, root, i, content.corridorHalfWidth, meshes, materials);
    }
    scene.CreateObject("DifficultyBlocSelector").AddComponent<game::DifficultyBlocSelector>();
    return root;
}

}  // namespace scenes
