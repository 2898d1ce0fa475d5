// A run of the game drawn in its window after a given number of fixed 1/60 s steps, in a
// given map style, written as a PNG. The steps, the seed and the stored settings are fixed,
// so two builds reach the same moment and their pictures can be compared pixel for pixel
// (a windowed game goes by the real clock, so its screenshots never show the same moment).
//   bench_shot STYLE FRAMES FILE   (STYLE 0-4, the stored EnvironmentStyle)
#include <charconv>
#include <cstdint>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "bench/support/WindowedGame.h"
#include "engine/platform/gles/Screenshot.h"

namespace {

constexpr uint32_t kSeed = 5;
constexpr int kStyles = 5;

bool ParseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void Shoot(int style, int frames, const char* file) {
    bench::WindowedGame game(AERODASH_ASSET_DIR, kSeed);
    game.Window().Store().SetInt("EnvironmentStyle", style);
    game.Window().Store().SetInt("Daytime", 1);  // full day
    game.Load("Race_Unlimited");
    for (int i = 0; i < frames; ++i) {
        game.Step();
        // The last frame stays in the back buffer to be read.
        if (i + 1 < frames) game.Window().Show();
    }
    engine::WriteScreenshot(file, game.Window().DrawableSize());
}

}  // namespace

int main(int argc, char** argv) {
    int style = 0, frames = 0;
    if (argc != 4 || !ParseInt(argv[1], style) || !ParseInt(argv[2], frames)) {
        fmt::print(stderr, "usage: bench_shot STYLE FRAMES FILE\n");
        return 2;
    }
    if (style < 0 || style >= kStyles) {
        fmt::print(stderr, "bench_shot: map style {} is not one of 0 to {}\n", style, kStyles - 1);
        return 2;
    }
    if (frames < 1) {
        fmt::print(stderr, "bench_shot: {} frames: at least 1 is needed\n", frames);
        return 2;
    }
    try {
        Shoot(style, frames, argv[3]);
    } catch (const std::exception& e) {
        fmt::print(stderr, "bench_shot: {}\n", e.what());
        return 1;
    }
    return 0;
}
