#include "engine/assets/Assets.h"

#include <stdexcept>

#include "engine/assets/GlbReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Wav.h"

namespace engine {

namespace {

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

}  // namespace

Assets::Assets(std::filesystem::path root) : m_root(std::move(root)) {}

Assets::~Assets() = default;

std::filesystem::path Assets::File(std::string_view path, std::string_view extension) const {
    // Appended, not replaced: an asset name may itself hold a dot.
    std::string name(path);
    name += extension;
    return m_root / name;
}

std::shared_ptr<const Model> Assets::LoadModel(std::string_view path) {
    if (auto it = m_models.find(path); it != m_models.end()) return it->second;
    auto model = std::make_shared<const Model>(ReadGlb(File(path, ".glb"), std::string(path)));
    m_models.emplace(std::string(path), model);
    return model;
}

std::shared_ptr<const Texture> Assets::LoadTexture(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    const std::filesystem::path file = File(path, ".png");
    if (!std::filesystem::is_regular_file(file)) {
        throw AssetError("texture " + Quoted(path) + ": no file " + file.string());
    }
    auto texture = std::make_shared<const Texture>(Texture{std::string(path)});
    m_textures.emplace(std::string(path), texture);
    return texture;
}

const AudioClip& Assets::LoadClip(std::string_view path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return *it->second;
    try {
        auto clip = std::make_unique<AudioClip>(LoadWav(File(path, ".wav")));
        return *m_clips.emplace(std::string(path), std::move(clip)).first->second;
    } catch (const AudioError& e) {
        throw AssetError("sound " + Quoted(path) + ": " + e.what());
    }
}

std::filesystem::path Assets::FontFile(std::string_view path) const {
    std::filesystem::path file = File(path, ".ttf");
    if (!std::filesystem::is_regular_file(file)) {
        throw AssetError("font " + Quoted(path) + ": no file " + file.string());
    }
    return file;
}

void Assets::RegisterPrefab(std::string path, Prefab prefab) {
    if (!prefab) throw std::invalid_argument("prefab " + Quoted(path) + " has no builder");
    if (m_prefabs.contains(path)) {
        throw std::invalid_argument("prefab " + Quoted(path) + " is already registered");
    }
    m_prefabs.emplace(std::move(path), std::move(prefab));
}

bool Assets::HasPrefab(std::string_view path) const {
    return m_prefabs.find(path) != m_prefabs.end();
}

const Prefab& Assets::Load(std::string_view path) const {
    auto it = m_prefabs.find(path);
    if (it == m_prefabs.end()) throw AssetError("no prefab registered as " + Quoted(path));
    return it->second;
}

}  // namespace engine
