/*
 * Starts the desktop platform with sound made unavailable, then plays a small scene for three
 * frames on the services it hands out. The environment variable has to be set before the platform
 * is constructed, as OpenAL Soft reads it when it starts up, and it stays set for the rest of the
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/headless/Harness.h"
#include "engine/ui/UiSystem.h"
#include "tests/desktop/support/TestAssets.h"
#include "tests/desktop/support/WindowScene.h"

namespace {

// The game's own set-up: the platform first, the engine on its services, then play.
TEST(DesktopPlatformTest, WithoutASoundCardItPlaysSilentAndSaysWhy) {
    // No OpenAL backend at all: what a machine without a sound card amounts to.
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    // 16 * 16 pixels of four bytes each, 1024 in all; declared before the platform, which is given
    // its address.
    const engine::Pixels icon{{16, 16}, std::vector<uint8_t>(16 * 16 * 4, 200)};
    engine::DesktopPlatform platform({.windowSize = {360, 640},
                                      .packageIdentifier = "com.aerodash.test",
                                      .reportGyroscope = true,
                                      .icon = &icon});
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&platform.Audio()), nullptr);
    EXPECT_FALSE(platform.SilenceReason().empty());
    EXPECT_TRUE(platform.Device().GyroscopeSupported()) << "asked to report one";

    engine::SceneRegistry scenes;
    desktop_testing::Presses presses;
    scenes.Add("Window", [&](engine::Scene& s) { BuildWindowScene(s, presses); });
    engine::Assets assets(desktop_testing::TestAssetRoot());
    // The engine gets pointers to the platform's services and the assets, so these are declared
    // first and destroyed after it.
    engine::Engine engine(
        scenes, {.audio = &platform.Audio(), .device = &platform.Device(), .assets = &assets}, 1);
    engine::UiSystem ui;
    engine.AddSystem(ui);
    engine.LoadScene("Window");
    platform.Attach(engine, ui);
    engine::Harness harness(engine, {.frames = 3});
    platform.Run(harness);
    EXPECT_EQ(harness.Frames(), 3);
    // Compared with the device's size, not the 360x640 asked for, since drawable pixels can
    // outnumber window points on a dense display.
    EXPECT_EQ(ui.ScreenSize(), glm::vec2(platform.Device().ScreenSize()));
}

}  // namespace
