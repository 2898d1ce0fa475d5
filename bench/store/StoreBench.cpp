// The settings store's cost, each figure as a ratio against a baseline taken in the same run
// on the same file system (machines here are shared and noisy):
// - a write that returns: median against a bare SQLite commit, synchronous=NORMAL in WAL
//   (and the synchronous=FULL commit every write used to be, for comparison);
// - the menu's first frame on an empty store (the whole first launch) and on a second visit,
//   against the same frames with the store in memory;
// - the frame that starts a new scene, durable point included, against the same in memory.
//
// bench_store [FOLDER]: the files go in FOLDER (default: the system's temporary folder).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreSystem.h"
#include "game/outside/AdSettings.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Microseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A bare SQLite table written one autocommit row at a time, as plain as a store can be.
class BareCommit {
public:
    BareCommit(const fs::path& file, const char* synchronous) {
        sqlite3_open(file.c_str(), &m_db);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, fmt::format("PRAGMA synchronous={}", synchronous).c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_exec(m_db, "CREATE TABLE t (key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                     nullptr);
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO t VALUES (?, ?)", -1, &m_put, nullptr);
    }
    ~BareCommit() {
        sqlite3_finalize(m_put);
        sqlite3_close(m_db);
    }
    void Write(const std::string& key, int value) {
        sqlite3_bind_text(m_put, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(m_put, 2, value);
        sqlite3_step(m_put);
        sqlite3_reset(m_put);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
};

void Writes(const fs::path& folder) {
    constexpr int kSamples = 400;
    auto store = engine::SqliteStore::Open(folder / "store.db").store;
    BareCommit normal(folder / "normal.db", "NORMAL");
    BareCommit full(folder / "full.db", "FULL");
    std::vector<double> ours, bare, synced;
    // Interleaved, so that the machine's moods fall on all three alike.
    for (int i = 0; i < kSamples; ++i) {
        const std::string key = "Key" + std::to_string(i % 40);
        ours.push_back(Microseconds([&] { store->SetInt(key, i); }));
        bare.push_back(Microseconds([&] { normal.Write(key, i); }));
        if (i % 4 == 0) synced.push_back(Microseconds([&] { full.Write(key, i); }));
    }
    const double mine = Median(ours), baseline = Median(bare), before = Median(synced);
    fmt::print(
        "write: median {:.1f} us, bare synchronous=NORMAL WAL commit {:.1f} us: {:.2f}x "
        "(goal <= 1.5x)\n",
        mine, baseline, mine / baseline);
    fmt::print(
        "write: a synchronous=FULL commit, as every write was before, {:.1f} us: {:.1f}x "
        "a write now\n",
        before, before / mine);
    std::vector<double> points;
    for (int i = 0; i < 20; ++i) {
        store->SetInt("Key0", i);
        points.push_back(Microseconds([&] { store->DurablePoint(); }));
    }
    fmt::print("durable point after a write: median {:.1f} us ({:.1f}x a write)\n", Median(points),
               Median(points) / mine);
}

// The game's engine on a store, playing scenes headless frame by frame.
struct Game {
    explicit Game(engine::Store& store)
        : device({1080, 1920}, false, "com.aerodash.game"),
          assets(AERODASH_ASSET_DIR),
          engine((scenes::RegisterScenes(registry), registry), {&store, &audio, &device, &assets},
                 1),
          systems(engine, {1080, 1920}),
          storeSystem(store),
          ads(engine, game::AdSettings::Configuration()) {
        scenes::RegisterAircraftPrefabs(assets);
        engine.AddSystem(storeSystem);
    }
    // The time of the frame that starts `scene`, then of a few frames after.
    double StartScene(const char* scene) {
        engine.LoadScene(scene);
        const double start = Microseconds([&] { engine.Frame(1.0f / 60.0f); });
        for (int i = 0; i < 3; ++i)
            engine.Frame(1.0f / 60.0f);
        return start;
    }

    engine::SceneRegistry registry;
    engine::HeadlessDeviceServices device;
    engine::SilentAudioDevice audio;
    engine::Assets assets;
    engine::Engine engine;
    app::EngineSystems systems;
    engine::StoreSystem storeSystem;
    engine::AdsClient ads;
};

struct SceneFrames {
    double firstLaunch, secondVisit, run;
};

SceneFrames Frames(engine::Store& store) {
    Game game(store);
    SceneFrames frames{};
    frames.firstLaunch = game.StartScene("Menu");
    frames.secondVisit = game.StartScene("Menu");
    frames.run = game.StartScene("Race_Unlimited");
    return frames;
}

void SceneStarts(const fs::path& folder) {
    constexpr int kRounds = 7;
    std::vector<double> disk[3], memory[3];
    for (int round = 0; round < kRounds; ++round) {
        const fs::path file = folder / fmt::format("game{}.db", round);
        SceneFrames onDisk{};
        {
            auto store = engine::SqliteStore::Open(file).store;
            onDisk = Frames(*store);
        }
        engine::MemoryStore inMemory;
        const SceneFrames onMemory = Frames(inMemory);
        const double d[] = {onDisk.firstLaunch, onDisk.secondVisit, onDisk.run};
        const double m[] = {onMemory.firstLaunch, onMemory.secondVisit, onMemory.run};
        for (int i = 0; i < 3; ++i) {
            disk[i].push_back(d[i]);
            memory[i].push_back(m[i]);
        }
    }
    const char* names[] = {"menu's first frame, first launch (one transaction)",
                           "menu's first frame, second visit", "a run's first frame"};
    for (int i = 0; i < 3; ++i) {
        const double d = Median(disk[i]), m = Median(memory[i]);
        fmt::print(
            "{}: {:.2f} ms on disk, {:.2f} ms in memory: the store adds {:.2f} ms "
            "({:.2f}x; a frame is 16.7 ms)\n",
            names[i], d / 1000, m / 1000, (d - m) / 1000, d / m);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        (argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path()) / "aerodash-bench-store";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Writes(folder);
    SceneStarts(folder);
    fs::remove_all(folder);
    return 0;
}
