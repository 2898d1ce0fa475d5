// A content file (content/<AERODASH_FUZZ_CONTENT>.json): any bytes in its place either
// build the scenes that read it, with every other asset the game's own, or are refused
// with an error naming what is wrong. Built once per content file. The assets (models,
// textures, sounds) are decoded once per process; aircraft.json, whose names choose the
// aircraft registered, registers its own prefabs per input in place of the last input's.
// Scenes the game plays before the file is read (the menu before a run, for layouts.json)
// are built once; each input starts from the store they leave.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "fuzz/Check.h"
#include "game/outside/AdSettings.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/Content.h"
#include "scenes/SceneList.h"

namespace {

constexpr const char* kFile = "content/" AERODASH_FUZZ_CONTENT ".json";

// The generated asset folder, held in memory, with the fuzzed file in place of its own.
class FuzzedAssets : public engine::AssetSource {
public:
    void Use(std::span<const uint8_t> content) { m_content = content; }

    bool Has(std::string_view file) const override { return file == kFile || Folder().Has(file); }
    std::vector<uint8_t> Read(std::string_view file) const override {
        if (file == kFile) return {m_content.begin(), m_content.end()};
        return Cached(file);
    }
    std::string Where(std::string_view file) const override { return Folder().Where(file); }

    // Whether the bytes are the shipped file's own, which must always build.
    bool Shipped() const {
        const std::vector<uint8_t>& own = Cached(kFile);
        return std::equal(own.begin(), own.end(), m_content.begin(), m_content.end());
    }

private:
    static const engine::FolderAssetSource& Folder() {
        static const engine::FolderAssetSource folder(AERODASH_FUZZ_ASSET_DIR);
        return folder;
    }
    // Read from disk once per process: the fuzzing is in the decoding.
    static const std::vector<uint8_t>& Cached(std::string_view file) {
        static std::map<std::string, std::vector<uint8_t>, std::less<>> files;
        auto it = files.find(file);
        if (it == files.end()) it = files.emplace(std::string(file), Folder().Read(file)).first;
        return it->second;
    }

    std::span<const uint8_t> m_content;
};

constexpr bool kNamesTheAircraft = std::string_view(AERODASH_FUZZ_CONTENT) == "aircraft";

// Builds the scenes named in `names` (comma-separated) in order for one player's store, as
// the game goes from one to the next, each checked to be the scene asked for.
void Play(const engine::SceneRegistry& registry, engine::Assets& assets, engine::Store& store,
          const char* names) {
    engine::SilentAudioDevice audio;
    engine::HeadlessDeviceServices device({1080, 1920}, false, "com.aerodash.game");
    std::istringstream list(names);
    for (std::string scene; std::getline(list, scene, ',');) {
        engine::Engine engine(
            registry, {.store = &store, .audio = &audio, .device = &device, .assets = &assets}, 1);
        engine::AdsClient ads(engine, game::AdSettings::Configuration());
        engine.LoadScene(scene);
        engine.Frame(1.0f / 60.0f);
        FUZZ_CHECK(engine.CurrentScene() && engine.CurrentScene()->Name() == scene);
    }
}

// A player's store that opens holding what the scenes played before left in it.
class StoreLeft : public engine::MemoryStore {
public:
    explicit StoreLeft(std::vector<engine::StoreEntry> entries) { Load(std::move(entries)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::SceneRegistry scenes = [] {
        engine::SceneRegistry registry;
        scenes::RegisterScenes(registry);
        return registry;
    }();
    static FuzzedAssets* source = nullptr;
    static const std::unique_ptr<engine::Assets> held = [] {
        auto own = std::make_unique<FuzzedAssets>();
        source = own.get();
        auto made = std::make_unique<engine::Assets>(std::move(own));
        // The other content files' aircraft are the shipped ones, registered once.
        if (!kNamesTheAircraft) scenes::RegisterAircraftPrefabs(*made);
        return made;
    }();
    engine::Assets& assets = *held;
    source->Use(fuzz::Bytes(data, size));
    const bool shipped = source->Shipped();
    // The scenes the game plays before those that read the file read other files only, so
    // they are built once per process; each input's player starts from the store they leave.
    static const std::vector<engine::StoreEntry> before = [] {
        engine::MemoryStore store;
        Play(scenes, *held, store, AERODASH_FUZZ_BEFORE);
        return store.Entries();
    }();
    try {
        // The scenes' first step: bytes that are not JSON are refused before any is built.
        scenes::LoadContent(assets, AERODASH_FUZZ_CONTENT);
        if (kNamesTheAircraft) {
            assets.ForgetPrefabs();
            scenes::RegisterAircraftPrefabs(assets);
        }
        StoreLeft store(before);
        Play(scenes, assets, store, AERODASH_FUZZ_SCENES);
    } catch (const std::exception& e) {
        // Bad content is refused with a message; the game prints it and stops.
        if (shipped) std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(!shipped);
    }
    return 0;
}
