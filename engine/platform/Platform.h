#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/services/DeviceServices.h"

namespace engine {

class AssetSource;
class AudioDevice;
class Engine;
class Store;
class UiSystem;
struct Pixels;

// One frame as the platform hands it over: seconds since it began playing (real on a
// window, virtual headless) and the time the frame stands for.
struct FrameTime {
    double time = 0.0;
    float delta = 0.0f;
};

// What a platform drives: one call per frame, after it has sampled the frame's input into
// the engine and sized the interface. False once the game is done.
class FrameStep {
public:
    virtual bool Step(const FrameTime& frame) = 0;

protected:
    ~FrameStep() = default;
};

// Where the game plays: the surface, its input, the audio device, the device services and
// where the settings live. Made before the engine, which is built on its services, and kept
// until after the engine is gone. The platform owns the loop and calls the game (SDL's loop
// on the desktop, a virtual clock headless; a browser's animation frames would call the same
// step).
class Platform {
public:
    virtual ~Platform() = default;

    virtual DeviceServices& Device() = 0;
    virtual AudioDevice& Audio() = 0;
    // Why the game is silent ("" when a sound device opened), for the log.
    virtual const std::string& SilenceReason() const = 0;
    // Where the settings store lives unless the player names a file.
    virtual std::filesystem::path StorePath() const = 0;
    // The settings store the platform keeps itself (a page's storage), with a line for each
    // value it could not read; nullptr when the store is the file at StorePath(). Throws
    // StoreError when the platform's storage cannot be had.
    virtual std::unique_ptr<Store> OpenStore(std::vector<std::string>& warnings);
    // Where the game reads its assets' bytes: the files of `root`, the asset folder found
    // beside the program (a browser's preloaded files are such a folder). A platform that
    // keeps its assets elsewhere, as an APK does, gives its own source.
    virtual std::unique_ptr<AssetSource> OpenAssets(const std::filesystem::path& root) const;

    // Joins the engine, whose interface system is given: drawing and the interface's size.
    virtual void Attach(Engine& engine, UiSystem& ui) = 0;
    // Calls `step` once per frame until it returns false or the player closes the game. A
    // page's platform never returns: the browser calls the frames and drops the caller's stack
    // without destructors, so the step and what it reaches live elsewhere.
    virtual void Run(FrameStep& step) = 0;
    // Writes the frame just drawn as a PNG; throws std::runtime_error without a surface.
    virtual void Screenshot(const std::filesystem::path& file) = 0;
};

// What the window platform opens with.
struct WindowPlatformSettings {
    glm::ivec2 windowSize{540, 960};
    std::string packageIdentifier{};
    bool reportGyroscope = false;
    const Pixels* icon = nullptr;  // the window's icon
    // SDL 2 cannot tell a notch: the safe area a player or a test gives.
    SafeArea safeArea{};
};

// The window platform this build was made for (AERODASH_PLATFORM in CMake: SDL2 on the
// desktop). Throws std::runtime_error when the window cannot open.
std::unique_ptr<Platform> MakeWindowPlatform(const WindowPlatformSettings& settings);

}  // namespace engine
