#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class AudioClip;

// A node of a loaded model, in its file's order; parent -1 for a root.
struct ModelNode {
    std::string name;
    int parent = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;      // into Model::meshes
    int material = -1;  // into Model::materials
};

struct Model {
    std::string path;
    std::vector<ModelNode> nodes;
    std::vector<std::shared_ptr<const Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;  // the file's own look
};

// Loads the game's generated assets by path from one asset source, each once.
// Paths carry no extension: "models/aircraft/Mig15" is models/aircraft/Mig15.glb,
// "Textures/3/1" is Textures/3/1.png, "sounds/boost" is sounds/boost.wav.
// Prefabs are made by the game's scene code and registered under their own asset paths
// ("Planes/InGame/Plane_" + name).
class Assets {
public:
    // The files of the folder root.
    explicit Assets(std::filesystem::path root);
    explicit Assets(std::unique_ptr<AssetSource> source);
    ~Assets();
    const AssetSource& Source() const { return *m_source; }

    std::shared_ptr<const Model> LoadModel(std::string_view path);
    // Checks that the image exists; its pixels are read by whoever draws it.
    std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    const AudioClip& LoadClip(std::string_view path);
    // The font's glyph file in the source ("fonts/Body" is "fonts/Body.glyphs"), checked to
    // exist.
    std::string FontFile(std::string_view path) const;

    void RegisterPrefab(std::string path, Prefab prefab);
    bool HasPrefab(std::string_view path) const;
    // Throws AssetError naming the path when nothing is registered under it.
    const Prefab& Load(std::string_view path) const;
    // Drops every prefab, keeping what was decoded, so content read again can register its
    // own: a fuzz target reads a new aircraft list per input without decoding every model.
    void ForgetPrefabs() { m_prefabs.clear(); }

private:
    // Throws AssetError "<kind> "<path>": no file <where>" when the source lacks the file.
    void Need(std::string_view kind, std::string_view path, const std::string& file) const;

    std::unique_ptr<AssetSource> m_source;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> m_models;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> m_textures;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_clips;
    std::map<std::string, Prefab, std::less<>> m_prefabs;
};

// Creates one object per model node under parent (keeping the node tree), each node with
// a mesh drawn by a MeshRenderer using the model's material, or `material` when given.
// The first root node is renamed rootName when that is not empty; returns it.
Object& InstantiateModel(Scene& scene, const Model& model, Object* parent,
                         const std::string& rootName = {},
                         std::shared_ptr<Material> material = nullptr);

}  // namespace engine
