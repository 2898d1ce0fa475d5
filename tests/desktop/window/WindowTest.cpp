#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/CameraMatrices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MainCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiRect.h"
#include "tests/desktop/support/CubeMesh.h"
#include "tests/desktop/support/Picture.h"
#include "tests/desktop/support/WindowGame.h"
#include "tests/desktop/support/WindowScene.h"

namespace {

namespace fs = std::filesystem;
using desktop_testing::Picture;
using desktop_testing::Presses;
namespace look = desktop_testing::look;

// A screenshot file of the test's own, removed afterwards.
class ScreenshotTest : public ::testing::Test {
protected:
    fs::path ScreenshotFile() const {
        return fs::temp_directory_path() /
               (std::string("aerodash-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override { fs::remove(ScreenshotFile()); }
};

class WindowTest : public ScreenshotTest {
protected:
    // Plays a few frames and takes a screenshot of the last.
    Picture Screenshot() {
        game.Run({.screenshot = ScreenshotFile(), .screenshotAt = 0.2});
        return Picture::Load(ScreenshotFile());
    }

    // Where a world point is drawn, in pixels from the bottom-left.
    glm::vec2 OnScreen(glm::vec3 world) {
        glm::vec2 screen = game.Ui().ScreenSize();
        auto matrices =
            engine::CameraMatricesOf(*engine::MainCamera(game.Scene()), screen.x / screen.y);
        glm::vec4 clip = matrices.projection * matrices.view * glm::vec4(world, 1.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    }

    engine::Bounds BoundsOf(const char* name) {
        engine::Object* object = game.Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object->GetComponent<engine::UiRect>()->ScreenBounds(game.Ui().ScreenSize());
    }

    Presses presses;
    desktop_testing::WindowGame game{[this](engine::Scene& s) { BuildWindowScene(s, presses); }};
};

float Brightness(glm::vec3 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST_F(WindowTest, OpensPortraitTitledAerodash) {
    EXPECT_STREQ(SDL_GetWindowTitle(game.Window().Handle()), "Aerodash");
    EXPECT_EQ(game.Window().Size(), glm::ivec2(540, 960));
    EXPECT_TRUE(SDL_GetWindowFlags(game.Window().Handle()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, RunEndsAtItsLimitsAndOwnsUpToAMissedScreenshot) {
    EXPECT_EQ(game.Run({.frames = 3}), 3);
    EXPECT_GT(game.Run({.seconds = 0.1}), 0);
    try {
        game.Run({.frames = 2, .screenshot = ScreenshotFile(), .screenshotAt = 60.0});
        ADD_FAILURE() << "a run that ended before its screenshot said nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("before the screenshot due at 60 s"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(ScreenshotFile()));
}

TEST_F(WindowTest, DeviceIsTheWindowAndItsSensors) {
    engine::DeviceServices& device = game.Device();
    EXPECT_EQ(device.ScreenSize(), game.Window().DrawableSize());
    EXPECT_EQ(device.PackageIdentifier(), "com.aerodash.test");
    // Xvfb has no motion sensors.
    EXPECT_FALSE(device.GyroscopeSupported());
    EXPECT_FALSE(device.EnableGyroscope());
    device.KeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    device.KeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(device.OpenAddress(""));
}

TEST_F(WindowTest, ScreenshotIsTheDrawnFrameTopRowFirst) {
    Picture picture = Screenshot();
    EXPECT_EQ(picture.size, game.Window().DrawableSize());
    EXPECT_GT(picture.DistinctColours(), 100u) << "a blank or nearly blank frame";
    // The bottom-left corner holds only sky; the panel sits at the top, not the bottom.
    EXPECT_NEAR(glm::distance(picture.At(glm::ivec2(2, 2)), glm::vec3(look::kSky)), 0.0f, 0.02f);
    engine::Bounds panel = BoundsOf("Panel");
    EXPECT_GT(panel.min.y, picture.size.y / 2);
}

TEST_F(WindowTest, CubesAreDrawnInTheirColoursWithFlatLitFacets) {
    Picture picture = Screenshot();
    struct Case {
        const char* name;
        glm::vec3 at;
        int strongest;  // colour channel; -1 for white and yellow stripes
    };
    for (const Case& c : {Case{"red", look::kRedCube, 0}, Case{"green", look::kGreenCube, 1},
                          Case{"striped", look::kStripedCube, -1}}) {
        SCOPED_TRACE(c.name);
        // The face towards the camera and the top face, seen from above.
        glm::vec3 front = picture.At(OnScreen(c.at + glm::vec3(0.0f, 0.0f, -0.3f)));
        glm::vec3 top = picture.At(OnScreen(c.at + glm::vec3(0.0f, 0.5f, 0.0f)));
        EXPECT_GT(glm::distance(front, glm::vec3(look::kSky)), 0.3f);
        for (glm::vec3 face : {front, top}) {
            for (int channel = 0; c.strongest >= 0 && channel < 3; ++channel) {
                if (channel != c.strongest) {
                    EXPECT_GE(face[c.strongest], face[channel]);
                }
            }
        }
        EXPECT_GT(std::abs(Brightness(front) - Brightness(top)), 0.03f)
            << "the sun lights two facets alike";
    }
}

TEST_F(WindowTest, TextureStripesShowOnTheStripedCube) {
    Picture picture = Screenshot();
    // Across the front face: white on one half, yellow (no blue) on the other.
    glm::vec3 centre = look::kStripedCube + glm::vec3(0.0f, 0.0f, -0.3f);
    float lowestBlue = 1.0f, highestBlue = 0.0f;
    for (float x = -0.3f; x <= 0.3f; x += 0.05f) {
        float blue = picture.At(OnScreen(centre + glm::vec3(x, 0.0f, 0.0f))).b;
        lowestBlue = std::min(lowestBlue, blue);
        highestBlue = std::max(highestBlue, blue);
    }
    EXPECT_GT(highestBlue - lowestBlue, 0.3f);
}

TEST_F(WindowTest, SlicedPanelKeepsItsRimAndTintsItsMiddle) {
    Picture picture = Screenshot();
    engine::Bounds panel = BoundsOf("Panel");
    float scale = game.Ui().ScreenSize().y / 1920.0f;
    int y = static_cast<int>((panel.min.y + panel.max.y) / 2);
    // The rim is 16 texture pixels, one canvas unit each, however wide the panel.
    int rim = static_cast<int>(16 * scale);
    glm::vec3 inRim = picture.At(glm::ivec2(static_cast<int>(panel.min.x) + rim / 2, y));
    glm::vec3 inside = picture.At(glm::ivec2(static_cast<int>(panel.min.x) + 3 * rim, y));
    EXPECT_NEAR(glm::distance(inside, glm::vec3(look::kPanelTint)), 0.0f, 0.05f);
    EXPECT_LT(Brightness(inRim), Brightness(inside) * 0.4f);
}

TEST_F(WindowTest, TextsDrawTheirGlyphs) {
    Picture picture = Screenshot();
    for (const char* name : {"Title", "PlayLabel", "LockedLabel"}) {
        SCOPED_TRACE(name);
        engine::Bounds b = BoundsOf(name);
        glm::ivec2 min(b.min), max(b.max);
        int area = (max.x - min.x) * (max.y - min.y);
        int white = picture.CountNear(min, max, glm::vec3(1.0f), 0.15f);
        EXPECT_GT(white, area / 100) << "no glyph pixels";
        EXPECT_LT(white, area / 3) << "a block rather than letters";
    }
    // The title's two lines: glyph pixels above and below the panel's middle.
    engine::Bounds title = BoundsOf("Title");
    int middle = static_cast<int>((title.min.y + title.max.y) / 2);
    glm::ivec2 min(title.min), max(title.max);
    EXPECT_GT(picture.CountNear({min.x, middle}, max, glm::vec3(1.0f), 0.15f), 50);
    EXPECT_GT(picture.CountNear(min, {max.x, middle}, glm::vec3(1.0f), 0.15f), 50);
}

TEST_F(WindowTest, ButtonThatIsNotInteractableLooksGreyedToHalfOpacity) {
    Picture picture = Screenshot();
    auto rimless = [&](const char* name) {
        engine::Bounds b = BoundsOf(name);
        // A strip beside the label, inside the rim.
        glm::ivec2 min(b.min + glm::vec2(20.0f)), max(glm::ivec2(b.min.x + 60.0f, b.max.y - 20.0f));
        return picture.Mean(min, max);
    };
    glm::vec3 play = rimless("PlayButton");
    glm::vec3 locked = rimless("LockedButton");
    EXPECT_NEAR(glm::distance(play, glm::vec3(look::kButtonColour)), 0.0f, 0.05f);
    // Half the colour at half opacity over the sky.
    glm::vec3 expected =
        0.5f * (0.5f * glm::vec3(look::kButtonColour)) + 0.5f * glm::vec3(look::kSky);
    EXPECT_NEAR(glm::distance(locked, expected), 0.0f, 0.05f);
}

TEST_F(WindowTest, ScriptedTapsPressOnlyTheInteractableButton) {
    engine::InputScriptPlayer script =
        game.Script("0.2 tap-ui PlayButton\n0.3 tap-ui LockedButton\n");
    // Real seconds: room for slow frames (a sanitizer build on a busy machine), since the
    // second tap lifts only on the frame after it lands.
    game.Run({.seconds = 3.0, .script = &script});
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(presses.play, 1);
    EXPECT_EQ(presses.locked, 0);
}

TEST_F(WindowTest, MouseClickOnTheWindowPressesTheButtonUnderIt) {
    game.Run({.frames = 2});  // builds the scene
    engine::Bounds button = BoundsOf("PlayButton");
    glm::vec2 centre = (button.min + button.max) * 0.5f;
    // SDL's window points have their origin at the top-left.
    glm::ivec2 window = game.Window().Size();
    glm::vec2 perPixel = glm::vec2(window) / glm::vec2(game.Window().DrawableSize());
    int x = static_cast<int>(centre.x * perPixel.x);
    int y = static_cast<int>(window.y - centre.y * perPixel.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.button = {
            type,
            SDL_GetTicks(),
            SDL_GetWindowID(game.Window().Handle()),
            0,
            SDL_BUTTON_LEFT,
            static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
            1,
            0,
            x,
            y};
        SDL_PushEvent(&event);
    }
    game.Run({.frames = 3});
    EXPECT_EQ(presses.play, 1);
}

// Under Xvfb there is no window manager: the window itself must cover the display, and the
// picture must be drawn and laid out at the display's size, not only reported at it.
TEST_F(WindowTest, F11FillsTheDisplayAndASecondF11RestoresTheWindow) {
    auto pressF11 = [&] {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(game.Window().Handle());
        event.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&event);
        game.Run({.frames = 3});
    };
    auto panelShows = [&](const Picture& picture) {
        engine::Bounds panel = BoundsOf("Panel");
        glm::vec3 middle = picture.At((panel.min + panel.max) * 0.5f + glm::vec2(0.0f, 30.0f));
        return glm::distance(middle, glm::vec3(look::kPanelTint)) < 0.05f;
    };
    game.Run({.frames = 2});
    const glm::ivec2 windowed = game.Window().DrawableSize();
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();

    pressF11();
    EXPECT_TRUE(game.Window().Fullscreen());
    Picture full = Screenshot();
    EXPECT_EQ(full.size, glm::ivec2(display.w, display.h));
    EXPECT_EQ(game.Ui().ScreenSize(), glm::vec2(full.size));
    EXPECT_TRUE(panelShows(full)) << "the panel is not drawn where it is laid out";

    pressF11();
    EXPECT_FALSE(game.Window().Fullscreen());
    Picture back = Screenshot();
    EXPECT_EQ(back.size, windowed);
    EXPECT_EQ(game.Ui().ScreenSize(), glm::vec2(windowed));
    EXPECT_TRUE(panelShows(back));
}

TEST_F(WindowTest, ResizedWindowDrawsAndLaysOutAtItsNewSize) {
    game.Run({.frames = 2});
    SDL_SetWindowSize(game.Window().Handle(), 720, 720);
    Picture picture = Screenshot();
    EXPECT_EQ(picture.size, game.Window().DrawableSize());
    EXPECT_EQ(game.Ui().ScreenSize(), glm::vec2(picture.size));
    engine::Bounds panel = BoundsOf("Panel");
    glm::vec3 middle = picture.At((panel.min + panel.max) * 0.5f + glm::vec2(0.0f, 30.0f));
    EXPECT_NEAR(glm::distance(middle, glm::vec3(look::kPanelTint)), 0.0f, 0.05f);
}

TEST_F(WindowTest, ReloadedSceneKeepsOnTheGpuOnlyWhatItUses) {
    game.Run({.frames = 2});
    EXPECT_EQ(game.Renderer().LastFrame().meshesOnGpu, 3u);
    EXPECT_EQ(game.Renderer().LastFrame().texturesOnGpu, 2u);  // the panel and the stripes
    // Built again, the scene makes three new cube meshes: the old three go.
    game.Engine().LoadScene("Test");
    game.Run({.frames = 2});
    EXPECT_EQ(game.Renderer().LastFrame().meshesOnGpu, 3u);
    EXPECT_EQ(game.Renderer().LastFrame().texturesOnGpu, 2u);
}

TEST_F(WindowTest, InterfaceImagesGoUpAtTheirOwnSizeAndWorldMapsWithTheirMipmaps) {
    game.Run({.frames = 2});
    // The interface samples its images at their own level only: the panel's 64x64 alone.
    // The world's stripes (32x32) go up with every smaller level, down to 1x1.
    size_t stripes = 0;
    for (size_t side = 32; side >= 1; side /= 2)
        stripes += side * side * 4;
    EXPECT_EQ(game.Renderer().LastFrame().textureBytesOnGpu, 64u * 64u * 4u + stripes);
}

TEST(EmissionMapWindowTest, IsMadeOnTheGpuOnlyOnceItsGlowShows) {
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = std::make_shared<engine::Texture>(engine::Texture{"textures/stripes"});
    material->emissionMap = std::make_shared<engine::Texture>(engine::Texture{"textures/grey"});
    desktop_testing::WindowGame game([&](engine::Scene& scene) {
        scene.CreateObject("Camera").GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
        scene.Find("Camera")->AddComponent<engine::Camera>();
        auto& renderer = scene.CreateObject("Cube").AddComponent<engine::MeshRenderer>();
        renderer.mesh = desktop_testing::CubeMesh();
        renderer.material = material;
    });
    // Under the default emission colour, black, the map adds nothing: only the stripes go up.
    game.Run({.frames = 2});
    EXPECT_EQ(game.Renderer().LastFrame().texturesOnGpu, 1u);
    material->emissionColour = {1.0f, 1.0f, 1.0f, 1.0f};
    game.Run({.frames = 2});
    EXPECT_EQ(game.Renderer().LastFrame().texturesOnGpu, 2u);
}

// Meshes out of view are left out of the draws, and one that reaches into the view from
// beyond its edge is drawn: five cubes of a material each before a camera at -6, of which
// one is ahead, one straddles the right edge (the view is 1.95 wide on each side there), one
// is behind the camera, one far to the left and one mirrored there by its parent.
class OutsideViewWindowTest : public ScreenshotTest {};

TEST_F(OutsideViewWindowTest, OnlyMeshesReachingIntoTheViewAreDrawn) {
    desktop_testing::WindowGame game([](engine::Scene& scene) {
        engine::Object& camera = scene.CreateObject("Camera");
        camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
        camera.AddComponent<engine::Camera>().clearColour = look::kSky;
        engine::Object& mirror = scene.CreateObject("Mirror");
        mirror.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        engine::Object* root = nullptr;
        for (auto [name, at, parent] : {std::tuple{"Ahead", glm::vec3(0, 0, 0), root},
                                        {"Edge", {2.2f, 0, 0}, root},
                                        {"Behind", {0, 0, -12}, root},
                                        {"Left", {-40, 0, 0}, root},
                                        {"MirroredLeft", {40, 0, 0}, &mirror}}) {
            engine::Object& cube = scene.CreateObject(name, parent);
            cube.GetTransform().SetLocalPosition(at);
            auto& renderer = cube.AddComponent<engine::MeshRenderer>();
            renderer.mesh = desktop_testing::CubeMesh();
            renderer.material = std::make_shared<engine::Material>();
        }
    });
    game.Run({.screenshot = ScreenshotFile(), .screenshotAt = 0.2});
    EXPECT_EQ(game.Renderer().LastFrame().worldDrawCalls, 2);
    // The edge cube's near face fills the right edge of the screen at mid-height.
    Picture shot = Picture::Load(ScreenshotFile());
    glm::ivec2 edge(shot.size.x - 2, shot.size.y / 2);
    EXPECT_GT(glm::distance(shot.At(edge), glm::vec3(look::kSky)), 0.2f);
}

// One cube per look, in a row before a camera, without a sun: what only the material's
// own light, its texture's placement and the fog make.
void BuildMaterialScene(engine::Scene& scene) {
    engine::Object& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.clearColour = look::kSky;
    auto& settings = scene.CreateObject("Settings").AddComponent<engine::RenderSettings>();
    settings.ambient = glm::vec3(0.5f);
    settings.fogColour = {1.0f, 1.0f, 1.0f};
    settings.fogStart = 20.0f;
    settings.fogEnd = 40.0f;
    auto stripes = std::make_shared<engine::Texture>(engine::Texture{"textures/stripes"});
    auto cube = [&](const char* name, glm::vec3 at) -> engine::Material& {
        engine::Object& o = scene.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        auto& renderer = o.AddComponent<engine::MeshRenderer>();
        renderer.mesh = desktop_testing::CubeMesh();
        renderer.material = std::make_shared<engine::Material>();
        return *renderer.material;
    };
    engine::Material& glowing = cube("Glowing", {-1.5f, 1.0f, 0.0f});
    glowing.colour = {0.0f, 0.0f, 0.0f, 1.0f};
    glowing.emissionColour = {1.0f, 0.0f, 1.0f, 1.0f};
    cube("Plain", {1.5f, 1.0f, 0.0f}).mainTexture = stripes;
    engine::Material& shifted = cube("Shifted", {1.5f, -1.0f, 0.0f});
    shifted.mainTexture = stripes;
    shifted.mainTextureOffset = {0.5f, 0.0f};
    cube("Far", {0.0f, 0.0f, 60.0f}).colour = {0.0f, 0.0f, 0.0f, 1.0f};
    cube("White", {-1.5f, -1.0f, 0.0f});
    auto grey = std::make_shared<engine::Texture>(engine::Texture{"textures/grey"});
    cube("Occluded", {0.0f, -2.5f, 0.0f}).occlusionMap = grey;
    engine::Material& patterned = cube("Patterned", {0.0f, 2.5f, 0.0f});
    patterned.colour = {0.0f, 0.0f, 0.0f, 1.0f};
    patterned.emissionColour = {1.0f, 1.0f, 1.0f, 1.0f};
    patterned.emissionMap = stripes;
    engine::Material& shaded = cube("ShadedStripes", {-1.5f, -2.5f, 0.0f});
    shaded.mainTexture = stripes;
    shaded.occlusionMap = grey;
    engine::Material& dark = cube("DarkGlowMap", {1.5f, 2.5f, 0.0f});
    dark.mainTexture = stripes;
    // Under the default emission colour, black, the map can add nothing.
    dark.emissionMap = stripes;
}

// Cubes with normal maps under a sun that shines from the camera straight at their front
// faces, in a dim ambient, with no shine.
void BuildNormalMapScene(engine::Scene& scene) {
    engine::Object& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
    camera.AddComponent<engine::Camera>();
    auto& sun = scene.CreateObject("Sun").AddComponent<engine::Light>();
    sun.colour = glm::vec3(1.0f);
    sun.intensity = 0.5f;
    scene.CreateObject("Settings").AddComponent<engine::RenderSettings>().ambient = glm::vec3(0.2f);
    auto cube = [&](const char* name, glm::vec3 at, const char* normalMap) {
        engine::Object& o = scene.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        auto& renderer = o.AddComponent<engine::MeshRenderer>();
        renderer.mesh = desktop_testing::CubeMesh();
        renderer.material = std::make_shared<engine::Material>();
        renderer.material->glossiness = 0.0f;
        renderer.material->normalMap =
            std::make_shared<engine::Texture>(engine::Texture{normalMap});
    };
    cube("Flat", {-1.0f, 0.0f, 0.0f}, "textures/flat_normal");
    cube("Tilted", {1.0f, 0.0f, 0.0f}, "textures/tilted_normal");
}

// A scene drawn in the window and photographed once.
class DrawnSceneTest : public ScreenshotTest {
protected:
    explicit DrawnSceneTest(void (*build)(engine::Scene&)) : drawn(build) {}
    // The colour where a world point is drawn.
    glm::vec3 Seen(glm::vec3 world) {
        glm::vec2 screen = drawn.Ui().ScreenSize();
        auto m = engine::CameraMatricesOf(*engine::MainCamera(drawn.Scene()), screen.x / screen.y);
        glm::vec4 clip = m.projection * m.view * glm::vec4(world, 1.0f);
        return shot.At((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen);
    }
    void SetUp() override {
        drawn.Run({.screenshot = ScreenshotFile(), .screenshotAt = 0.2});
        shot = Picture::Load(ScreenshotFile());
    }
    desktop_testing::WindowGame drawn;
    Picture shot;
};

class MaterialWindowTest : public DrawnSceneTest {
protected:
    MaterialWindowTest() : DrawnSceneTest(BuildMaterialScene) {}
};

TEST_F(MaterialWindowTest, EmissionGlowsWithoutLight) {
    glm::vec3 glow = Seen({-1.5f, 1.0f, -0.5f});
    EXPECT_NEAR(glm::distance(glow, glm::vec3(1.0f, 0.0f, 1.0f)), 0.0f, 0.05f);
}

TEST_F(MaterialWindowTest, MainTextureOffsetMovesTheTextureAcrossTheFace) {
    // Half the texture's width along: the stripe on one side of the front face moves to
    // the other, so the same spot changes between white and yellow.
    glm::vec3 plain = Seen({1.5f - 0.25f, 1.0f, -0.5f});
    glm::vec3 shifted = Seen({1.5f - 0.25f, -1.0f, -0.5f});
    EXPECT_GT(std::abs(plain.b - shifted.b), 0.2f);
    EXPECT_NEAR(plain.r, shifted.r, 0.05f);
}

TEST_F(MaterialWindowTest, OcclusionMapDarkensTheAmbient) {
    // White in the ambient of 0.5, and under a mid-grey occlusion map half that.
    glm::vec3 white = Seen({-1.5f, -1.0f, -0.5f});
    glm::vec3 occluded = Seen({0.0f, -2.5f, -0.5f});
    EXPECT_NEAR(glm::distance(white, glm::vec3(0.5f)), 0.0f, 0.03f);
    EXPECT_NEAR(glm::distance(occluded, glm::vec3(0.25f)), 0.0f, 0.03f);
}

TEST_F(MaterialWindowTest, EmissionMapPatternsTheGlow) {
    // The stripes' yellow half and white half (the image's left is the face's right, seen
    // from the front), glowing on a black cube.
    glm::vec3 left = Seen({-0.25f, 2.5f, -0.5f});
    glm::vec3 right = Seen({0.25f, 2.5f, -0.5f});
    EXPECT_NEAR(glm::distance(left, glm::vec3(1.0f, 220.0f / 255.0f, 0.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(right, glm::vec3(1.0f)), 0.0f, 0.05f);
}

TEST_F(MaterialWindowTest, OcclusionMapDarkensTheMainTextureWithIt) {
    // The same stripes under the ambient, and under the mid-grey occlusion map half as bright.
    glm::vec3 plain = Seen({1.5f - 0.25f, 1.0f, -0.5f});
    glm::vec3 shaded = Seen({-1.5f - 0.25f, -2.5f, -0.5f});
    EXPECT_NEAR(glm::distance(shaded, plain * (128.0f / 255.0f)), 0.0f, 0.03f);
}

TEST_F(MaterialWindowTest, EmissionMapUnderABlackEmissionColourAddsNothing) {
    glm::vec3 plain = Seen({1.5f - 0.25f, 1.0f, -0.5f});
    glm::vec3 dark = Seen({1.5f - 0.25f, 2.5f, -0.5f});
    EXPECT_NEAR(glm::distance(dark, plain), 0.0f, 0.02f);
}

TEST_F(MaterialWindowTest, EachSetOfMapsFetchedHasOneShader) {
    // Nine cubes, each its own material, in three sets of maps fetched: the main texture
    // only (Glowing, Far and White on the white texture; Plain, Shifted, and DarkGlowMap,
    // whose black emission colour leaves its emission map unread), the main texture carrying
    // the occlusion map in its alpha (Occluded on white, ShadedStripes), and emission besides
    // (Patterned, on white).
    EXPECT_EQ(drawn.Renderer().LastFrame().worldShaders, 3);
    EXPECT_EQ(drawn.Renderer().LastFrame().worldDrawCalls, 9);
}

TEST_F(MaterialWindowTest, FogHidesWhatLiesBeyondItsEnd) {
    EXPECT_NEAR(glm::distance(Seen({0.0f, 0.0f, 59.5f}), glm::vec3(1.0f)), 0.0f, 0.02f);
}

class NormalMapWindowTest : public DrawnSceneTest {
protected:
    NormalMapWindowTest() : DrawnSceneTest(BuildNormalMapScene) {}
};

TEST_F(NormalMapWindowTest, TiltedNormalsTakeLessOfTheSun) {
    // Ambient 0.2 plus the sun's 0.5 times the cosine between the normal and the sun: 1 on
    // the flat map, 0.6 where the map turns the normal by 53 degrees (its z is rebuilt
    // from x and y, so a map of two channels bends the same).
    EXPECT_NEAR(glm::distance(Seen({-1.0f, 0.0f, -0.5f}), glm::vec3(0.7f)), 0.0f, 0.03f);
    EXPECT_NEAR(glm::distance(Seen({1.0f, 0.0f, -0.5f}), glm::vec3(0.5f)), 0.0f, 0.03f);
}

// Cubes under scales that differ by axis (one of them mirroring), turned, under a sun from
// the upper left: three with the tilted normal map (one with its texture tiled three times
// along v), and one made of shared corners without a map.
struct StretchedCube {
    const char* name;
    glm::vec3 at;
    glm::vec3 scale;  // of a parent, so that the cube's own turn is sheared by it
    glm::vec3 turn;   // the cube's own, in degrees
    bool mapped;
    glm::vec2 textureScale{1.0f, 1.0f};
};
constexpr StretchedCube kStretchedCubes[] = {
    {"Stretched", {-1.4f, 2.6f, 0.0f}, {1.8f, 1.0f, 1.0f}, {25.0f, 35.0f, 0.0f}, true},
    {"Mirrored", {1.4f, 2.6f, 0.0f}, {-1.6f, 1.2f, 0.7f}, {-20.0f, 30.0f, 10.0f}, true},
    {"Tiled", {-1.4f, -0.6f, 0.0f}, {1.0f, 0.6f, 1.5f}, {30.0f, -40.0f, 0.0f}, true, {1, 3}},
    {"SharedCorners", {1.4f, -0.6f, 0.0f}, {1.5f, 1.0f, 1.0f}, {25.0f, -35.0f, 0.0f}, false},
};

void BuildStretchedScene(engine::Scene& scene) {
    engine::Object& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    engine::Object& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetLocalEulerAngles({-15.0f, 20.0f, 0.0f});
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.colour = glm::vec3(1.0f);
    sun.intensity = 0.5f;
    scene.CreateObject("Settings").AddComponent<engine::RenderSettings>().ambient = glm::vec3(0.2f);
    auto tilted = std::make_shared<engine::Texture>(engine::Texture{"textures/tilted_normal"});
    for (const StretchedCube& c : kStretchedCubes) {
        engine::Object& parent = scene.CreateObject(std::string(c.name) + "Parent");
        parent.GetTransform().SetLocalPosition(c.at);
        parent.GetTransform().SetLocalScale(c.scale);
        engine::Object& cube = scene.CreateObject(c.name);
        cube.SetParent(&parent, false);
        cube.GetTransform().SetLocalEulerAngles(c.turn);
        auto& renderer = cube.AddComponent<engine::MeshRenderer>();
        renderer.mesh =
            c.mapped ? desktop_testing::CubeMesh() : desktop_testing::SharedCornerCubeMesh();
        renderer.material = std::make_shared<engine::Material>();
        renderer.material->glossiness = 0.0f;
        renderer.material->mainTextureScale = c.textureScale;
        if (c.mapped) renderer.material->normalMap = tilted;
    }
}

class StretchedWindowTest : public DrawnSceneTest {
protected:
    StretchedWindowTest() : DrawnSceneTest(BuildStretchedScene) {}
};

// How bright the middle of each facet of a white cube should be, worked out from its corners
// as placed in the world: the facet's normal, turned to the side of its corners' normals,
// bent by the tilted map (x 0.8, z 0.6) along the way u grows on the facet.
struct FacetLight {
    glm::vec3 middle;
    float brightness;
};
std::vector<FacetLight> SeenFacets(const engine::Object& cube, const engine::Material& material,
                                   glm::vec3 camera, glm::vec3 towardsSun) {
    const engine::Mesh& mesh = *cube.GetComponent<engine::MeshRenderer>()->mesh;
    const glm::mat4 world = cube.GetTransform().WorldMatrix();
    std::vector<FacetLight> facets;
    for (size_t first = 0; first < mesh.indices.size(); first += 3) {
        glm::vec3 p[3], side(0.0f);
        glm::vec2 uv[3];
        for (int i = 0; i < 3; ++i) {
            uint32_t v = mesh.indices[first + i];
            p[i] = glm::vec3(world * glm::vec4(mesh.positions[v], 1.0f));
            side += glm::mat3(world) * mesh.normals[v];
            uv[i] = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[v] * material.mainTextureScale;
        }
        glm::vec3 across = glm::cross(p[1] - p[0], p[2] - p[0]);
        glm::vec3 n = glm::normalize(across);
        if (glm::dot(n, side) < 0.0f) n = -n;
        glm::vec3 middle = (p[0] + p[1] + p[2]) / 3.0f;
        // Only facets well in view: the cube is convex, so none hides another.
        if (glm::dot(n, glm::normalize(camera - middle)) < 0.3f) continue;
        if (material.normalMap) {
            auto gradient = [&](int axis) {
                float d1 = uv[1][axis] - uv[0][axis], d2 = uv[2][axis] - uv[0][axis];
                return (glm::cross(p[2] - p[0], across) * d1 +
                        glm::cross(across, p[1] - p[0]) * d2) /
                       glm::dot(across, across);
            };
            glm::vec3 t = gradient(0), b = gradient(1);
            float longer = std::sqrt(std::max(glm::dot(t, t), glm::dot(b, b)));
            n = glm::normalize(t / longer * 0.8f + n * 0.6f);
        }
        facets.push_back({middle, 0.2f + 0.5f * std::max(glm::dot(n, towardsSun), 0.0f)});
    }
    return facets;
}

TEST_F(StretchedWindowTest, EachFacetIsLitByItsOwnNormalAndMapFrameAsPlacedInTheWorld) {
    const glm::vec3 camera = drawn.Scene().Find("Camera")->GetTransform().Position();
    const glm::vec3 towardsSun = -drawn.Scene().Find("Sun")->GetTransform().Forward();
    for (const StretchedCube& c : kStretchedCubes) {
        SCOPED_TRACE(c.name);
        const engine::Object& cube = *drawn.Scene().Find(c.name);
        const auto facets = SeenFacets(cube, *cube.GetComponent<engine::MeshRenderer>()->material,
                                       camera, towardsSun);
        // Two or three faces of a cube are in view, two facets each.
        EXPECT_GE(facets.size(), 4u);
        for (const FacetLight& f : facets) {
            EXPECT_NEAR(glm::distance(Seen(f.middle), glm::vec3(f.brightness)), 0.0f, 0.03f)
                << "expected " << f.brightness << " at " << f.middle.x << ", " << f.middle.y << ", "
                << f.middle.z;
        }
    }
}

}  // namespace
