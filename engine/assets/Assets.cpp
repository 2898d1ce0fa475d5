/*
 * Turns extensionless asset paths into files of one source and keeps each decoded result in a map
 * under that path. A load looks in its map first, then checks or reads the file, and stores the
 * result only on success, so a failed load is tried again next time. Models and textures are
 * shared with the caller, while clips and prefabs are handed out as references into the maps.
 * Prefabs come from RegisterPrefab, not from the source, and must be registered before Load asks
 * for them.
 */
#include "engine/assets/Assets.h"

#include <stdexcept>

#include "engine/assets/GlbReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Ogg.h"
#include "engine/audio/Wav.h"

namespace engine {

namespace {

// Seconds: the effects last up to about two, the tunes over a minute.
constexpr float kDecodedWholeUnder = 10.0f;

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// "fonts/Body.v2" with ".glyphs" gives "fonts/Body.v2.glyphs"; replacing the extension would lose
// ".v2".
std::string File(std::string_view path, std::string_view extension) {
    // Appended, not replaced: an asset name may itself hold a dot.
    std::string file(path);
    file += extension;
    return file;
}

}  // namespace

Assets::Assets(std::filesystem::path root)
    : m_source(std::make_unique<FolderAssetSource>(std::move(root))) {}

Assets::Assets(std::unique_ptr<AssetSource> source) : m_source(std::move(source)) {}

// Defined here because the header only declares AudioClip, and destroying the unique_ptrs in
// m_clips needs the whole type.
Assets::~Assets() = default;

void Assets::Need(std::string_view kind, std::string_view path, const std::string& file) const {
    if (!m_source->Has(file)) {
        throw AssetError(std::string(kind) + " " + Quoted(path) + ": no file " +
                         m_source->Where(file));
    }
}

std::shared_ptr<const Model> Assets::LoadModel(std::string_view path) {
    if (auto it = m_models.find(path); it != m_models.end()) return it->second;
    const std::string file = File(path, ".glb");
    if (!m_source->Has(file)) {
        throw AssetError("model " + Quoted(path) + " (" + m_source->Where(file) +
                         "): no such file");
    }
    auto model = std::make_shared<const Model>(
        ReadGlb(m_source->Read(file), std::string(path), m_source->Where(file)));
    m_models.emplace(std::string(path), model);
    return model;
}

std::shared_ptr<const Texture> Assets::LoadTexture(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    Need("texture", path, File(path, ".png"));
    // The texture holds just its path, so this cached object costs no pixel memory.
    auto texture = std::make_shared<const Texture>(Texture{std::string(path)});
    m_textures.emplace(std::string(path), texture);
    return texture;
}

// The clip is owned by m_clips through a pointer, so the returned reference stays good as more
// clips are added.
const AudioClip& Assets::LoadClip(std::string_view path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return *it->second;
    // Sounds come compressed (Ogg Vorbis); a name without an .ogg is read as WAV.
    const std::string ogg = File(path, ".ogg");
    const bool compressed = m_source->Has(ogg);
    // With neither file present the .wav is the one read, so it is the one the error names.
    const std::string file = compressed ? ogg : File(path, ".wav");
    try {
        // "sounds/boost" gives "boost". Without a slash rfind returns npos, which plus one wraps
        // to 0 and keeps the whole path.
        std::string name(path.substr(path.rfind('/') + 1));
        auto bytes = m_source->Read(file);
        auto clip = std::make_unique<AudioClip>(
            compressed ? ReadOgg(std::move(bytes), name, m_source->Where(file))
                       : DecodeWav(bytes, name, m_source->Where(file)));
        // An effect is decoded whole here, as its scene loads, so playing it starts at once; a
        // tune stays compressed and is decoded as it plays.
        if (clip->Streamed() && clip->Length() < kDecodedWholeUnder) {
            *clip = DecodeOgg(clip->Ogg(), std::move(name), m_source->Where(file));
        }
        return *m_clips.emplace(std::string(path), std::move(clip)).first->second;
    } catch (const std::runtime_error& e) {  // unreadable (AssetError) or not a sound
        throw AssetError("sound " + Quoted(path) + ": " + e.what());
    }
}

std::string Assets::FontFile(std::string_view path) const {
    std::string file = File(path, ".glyphs");
    Need("font", path, file);
    return file;
}

void Assets::RegisterPrefab(std::string path, Prefab prefab) {
    // An empty builder is refused here, where the registering code is at hand, rather than when
    // the prefab is first used.
    if (!prefab) throw std::invalid_argument("prefab " + Quoted(path) + " has no builder");
    if (m_prefabs.contains(path)) {
        throw std::invalid_argument("prefab " + Quoted(path) + " is already registered");
    }
    m_prefabs.emplace(std::move(path), std::move(prefab));
}

bool Assets::HasPrefab(std::string_view path) const {
    return m_prefabs.find(path) != m_prefabs.end();
}

// The reference points into m_prefabs and is dead after ForgetPrefabs.
const Prefab& Assets::Load(std::string_view path) const {
    auto it = m_prefabs.find(path);
    if (it == m_prefabs.end()) throw AssetError("no prefab registered as " + Quoted(path));
    return it->second;
}

}  // namespace engine
