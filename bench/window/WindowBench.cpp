// The game in its window beside a bare window in the same Xvfb (run under xvfb-run), each
// figure as a ratio to its bare baseline measured in this run:
// - start: launch to the first drawn menu frame of the game, against a bare SDL2 + GLES3
//   window that clears and swaps once (both whole processes, median of several), in wall
//   time and in processor time;
// - frame: a drawn run frame and a drawn menu frame at 540x960, against a bare clear+swap
//   frame of that size, with the draw calls of each frame; the three are timed in turn a few
//   times and each figure is the median, so a neighbour's load lands on all of them;
// - memory: peak resident memory of a windowed autopilot run above the bare window's.
// `bench_window --bare` is the bare window itself. `bench_window --game <aerodash>` takes the
// start and memory of that build of the game instead (an A/B against another checkout's build,
// with this same bench) and skips the frames, which this build draws in its own process.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "bench/support/WindowedGame.h"
#include "engine/assets/AssetRoot.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/gles/Clear.h"
#include "engine/platform/gles/GlesRenderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr glm::ivec2 kScreen = bench::BenchWindow::kScreen;  // the bare window is the game's size
constexpr glm::vec4 kClearColour{0.2f, 0.4f, 0.7f, 1.0f};
constexpr int kLaunches = 5;
constexpr int kWarmUp = 60;
constexpr int kTimedFrames = 300;
constexpr int kFrameRounds = 3;

struct Child {
    double seconds;
    double cpuSeconds;  // user and system, its own threads included
    long peakKilobytes;
};

// Runs a program to its end; its wall time, processor time (which a loaded machine
// stretches less) and peak resident memory.
Child Launch(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(errno));
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " " + args[1] + " failed");
    }
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

// Each figure's median over the launches.
Child MedianLaunch(const std::vector<std::string>& args) {
    std::vector<Child> runs;
    for (int i = 0; i < kLaunches; ++i)
        runs.push_back(Launch(args));
    const auto median = [&](auto field) {
        std::sort(runs.begin(), runs.end(),
                  [&](const Child& a, const Child& b) { return a.*field < b.*field; });
        return runs[runs.size() / 2].*field;
    };
    return {median(&Child::seconds), median(&Child::cpuSeconds), median(&Child::peakKilobytes)};
}

int BareWindow() {
    engine::DesktopWindow window({kScreen, false});
    engine::ClearDrawable(window.DrawableSize(), kClearColour);
    window.Present();
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A frame's mean wall time and the processor time the whole process spent on it (Mesa's
// rasteriser threads included), which a loaded machine stretches less.
struct FrameTime {
    double wallMs;
    double cpuMs;
};

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

FrameTime MeanFrameMs(const std::function<void()>& frame) {
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    auto start = Clock::now();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < kTimedFrames; ++i)
        frame();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kTimedFrames,
            (ProcessCpuMs() - cpuStart) / kTimedFrames};
}

FrameTime BareFrameMs() {
    engine::DesktopWindow window({kScreen, false});
    return MeanFrameMs([&] {
        engine::ClearDrawable(window.DrawableSize(), kClearColour);
        window.Present();
    });
}

struct DrawnFrame {
    FrameTime time;
    engine::GlesRenderer::FrameStats stats;
};

// A scene of the game drawn in the window, the autopilot flying runs.
DrawnFrame GameFrame(const std::filesystem::path& assetRoot, const char* sceneName) {
    bench::WindowedGame game(assetRoot, 1);
    game.Load(sceneName);
    FrameTime time = MeanFrameMs([&] {
        game.Step();
        game.Window().Show();
    });
    return {time, game.Window().Renderer()->LastFrame()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare") return BareWindow();
    const bool otherGame = argc > 2 && std::string(argv[1]) == "--game";
    const std::string self = std::filesystem::canonical("/proc/self/exe");
    if (argc > 1 && (!otherGame || argc > 3)) {
        fmt::print(stderr, "usage: bench_window [--bare | --game <aerodash>]\n");
        return 2;
    }
    const std::string game = otherGame ? argv[2] : AERODASH_GAME;
    const std::string save =
        (std::filesystem::temp_directory_path() / fmt::format("bench-window-{}.db", getpid()))
            .string();
    // No sound card here: OpenAL's null device keeps time without one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // What the menu has written before a run: past the tutorial, an aircraft, a difficulty.
    for (const auto& [key, type, value] : {std::tuple{"AlreadyPlay", "int", "1"},
                                           {"Plane", "string", "SpowithF1Camel"},
                                           {"Difficulty", "string", "Hard"}}) {
        Launch({game, "--save", save, "save", "set", key, type, value});
    }

    Child bare = MedianLaunch({self, "--bare"});
    Child menu = MedianLaunch({game, "--save", save, "--scene", "Menu", "--frames", "1"});
    fmt::print("start, median of {} launches\n", kLaunches);
    fmt::print("{:<44} {:>8.3f} s {:>15.3f} s cpu\n", "bare window, one clear+swap", bare.seconds,
               bare.cpuSeconds);
    fmt::print("{:<44} {:>8.3f} s {:>6.2f}x bare {:>8.3f} s cpu {:>6.2f}x bare\n",
               "game to its first drawn menu frame", menu.seconds, menu.seconds / bare.seconds,
               menu.cpuSeconds, menu.cpuSeconds / bare.cpuSeconds);

    Child run = Launch(
        {game, "--save", save, "--scene", "Race_Unlimited", "--autopilot", "--seconds", "20"});
    fmt::print("peak memory\n");
    fmt::print("{:<44} {:>8.1f} MB\n", "bare window", bare.peakKilobytes / 1024.0);
    fmt::print("{:<44} {:>8.1f} MB {:>+6.1f} MB above bare\n", "windowed autopilot run, 20 s",
               run.peakKilobytes / 1024.0, (run.peakKilobytes - bare.peakKilobytes) / 1024.0);
    std::filesystem::remove(save);
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(save + suffix);
    if (otherGame) return 0;

    const std::filesystem::path assets = engine::FindAssetRoot(game);
    constexpr std::array<const char*, 2> kScenes{"Race_Unlimited", "Menu"};
    std::vector<double> bareWall, bareCpu;
    std::array<std::vector<double>, kScenes.size()> sceneWall, sceneCpu;
    std::array<DrawnFrame, kScenes.size()> last{};
    for (int round = 0; round < kFrameRounds; ++round) {
        const FrameTime bare = BareFrameMs();
        bareWall.push_back(bare.wallMs);
        bareCpu.push_back(bare.cpuMs);
        for (size_t s = 0; s < kScenes.size(); ++s) {
            last[s] = GameFrame(assets, kScenes[s]);
            sceneWall[s].push_back(last[s].time.wallMs);
            sceneCpu[s].push_back(last[s].time.cpuMs);
        }
    }
    const double wall = Median(bareWall), cpu = Median(bareCpu);
    fmt::print("frame at {}x{}, median of {} rounds of {} frames (wall time; processor time)\n",
               kScreen.x, kScreen.y, kFrameRounds, kTimedFrames);
    fmt::print("{:<44} {:>8.2f} ms {:>15.2f} ms cpu\n", "bare clear+swap", wall, cpu);
    for (size_t s = 0; s < kScenes.size(); ++s) {
        const double w = Median(sceneWall[s]), c = Median(sceneCpu[s]);
        fmt::print(
            "{:<44} {:>8.2f} ms {:>6.2f}x bare {:>8.2f} ms cpu {:>6.2f}x bare   draw calls {} "
            "world + {} interface\n",
            kScenes[s], w, w / wall, c, c / cpu, last[s].stats.worldDrawCalls,
            last[s].stats.interfaceDrawCalls);
    }
    return 0;
}
