/*
 * Exercises engine::Assets against a temporary folder that each test fills with just the files it
 * needs. Textures, clips and fonts are asked for by a path without extension, while prefabs are
 * functions registered in memory under a path. Repeated loads are compared by identity to show
 * that they are shared, failed ones by the text of their AssetError, and prefabs by instantiating
 * them in a test scene and looking for the object they create.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "tests/assets/Files.h"
#include "tests/store/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

class AssetsTest : public testing::Test {
protected:
    // Runs the call, expecting an AssetError whose message holds every one of `parts`.
    template <class F>
    static void ExpectAssetError(F&& call, std::initializer_list<std::string> parts) {
        // Only AssetError is caught; an exception of another type leaves the helper and fails the
        // test by itself.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& e) {
            for (const std::string& part : parts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }

    store_test::TempDir dir;
    // Declared after dir because its initialiser uses dir's path; members are destroyed in
    // reverse, so the folder also outlives the assets.
    engine::Assets assets{dir.path()};
};

TEST_F(AssetsTest, TextureIsFoundByPathOnce) {
    assets_test::WritePng(dir.path() / "Textures/3/1.png");
    const auto texture = assets.LoadTexture("Textures/3/1");
    EXPECT_EQ(texture->path, "Textures/3/1");
    // Equal pointers mean the second load gave back the same texture and not a second copy.
    EXPECT_EQ(assets.LoadTexture("Textures/3/1"), texture);
}

TEST_F(AssetsTest, MissingTextureNamesItsPath) {
    assets_test::WritePng(dir.path() / "Textures/3/1.png");
    // The message has to hold both the quoted path that was asked for and the name of the file
    // looked for.
    ExpectAssetError([&] { assets.LoadTexture("Textures/3/2"); }, {"\"Textures/3/2\"", "2.png"});
}

TEST_F(AssetsTest, ClipIsReadFromItsWavOnce) {
    // Eight values in two channels make four frames. The two extremes of int16_t are among them,
    // so a slip in sign or range while reading would show.
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5, 6, 7};
    assets_test::WriteWav(dir.path() / "sounds/boost.wav", 8000, 2, samples);
    const engine::AudioClip& clip = assets.LoadClip("sounds/boost");
    // The clip's name is the last part of its path.
    EXPECT_EQ(clip.Name(), "boost");
    EXPECT_EQ(clip.SampleRate(), 8000);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.Samples(), samples);
    // Addresses are compared, since an equal but separate clip would pass a comparison by value.
    EXPECT_EQ(&assets.LoadClip("sounds/boost"), &clip);
}

// A generated effect is decoded whole as it loads, so it starts at once when played; a tune
// stays compressed, decoded as it plays.
TEST_F(AssetsTest, AnEffectsOggIsDecodedWholeAndATunesKeptCompressed) {
    // Real encoded files are copied from the built assets, because the test helpers write only WAV
    // and PNG.
    const std::filesystem::path generated = AERODASH_ASSET_DIR;
    for (const char* file : {"sounds/click.ogg", "music/menu_0.ogg"}) {
        std::filesystem::create_directories((dir.path() / file).parent_path());
        std::filesystem::copy_file(generated / file, dir.path() / file);
    }
    const engine::AudioClip& effect = assets.LoadClip("sounds/click");
    EXPECT_EQ(effect.Name(), "click");
    EXPECT_FALSE(effect.Streamed());
    EXPECT_GT(effect.FrameCount(), 1000u);
    // One sample for each frame, so the effect is expected to have a single channel.
    EXPECT_EQ(effect.Samples().size(), effect.FrameCount());
    // A peak above 10000, about a third of full scale, rules out a clip of the right length that
    // decoded to near silence.
    EXPECT_GT(*std::max_element(effect.Samples().begin(), effect.Samples().end()), 10000);
    const engine::AudioClip& tune = assets.LoadClip("music/menu_0");
    EXPECT_TRUE(tune.Streamed());
    // The length checked below has to be known without any decoded samples.
    EXPECT_TRUE(tune.Samples().empty());
    EXPECT_GT(tune.Length(), 60.0f);
}

TEST_F(AssetsTest, UnreadableClipsNameTheirPathAndTheProblem) {
    assets_test::WriteBytes(dir.path() / "sounds/noise.wav", "static, not a wave");
    // The two failures differ: here no file exists to open, while below one opens but lacks a wave
    // header.
    ExpectAssetError([&] { assets.LoadClip("sounds/missing"); }, {"\"sounds/missing\"", "open"});
    ExpectAssetError([&] { assets.LoadClip("sounds/noise"); },
                     {"\"sounds/noise\"", "not a RIFF WAVE"});
}

TEST_F(AssetsTest, FontFileIsFoundOrNamed) {
    assets_test::WriteBytes(dir.path() / "fonts/Title.glyphs", "font bytes");
    // The result keeps the extension and is relative to the root, so it can be handed straight to
    // Source().Read.
    EXPECT_EQ(assets.FontFile("fonts/Title"), "fonts/Title.glyphs");
    EXPECT_EQ(assets.Source().Read("fonts/Title.glyphs"),
              std::vector<uint8_t>({'f', 'o', 'n', 't', ' ', 'b', 'y', 't', 'e', 's'}));
    ExpectAssetError([&] { assets.FontFile("fonts/Body"); }, {"\"fonts/Body\"", "Body.glyphs"});
}

// Makes a prefab that creates one object of the given name, which tells a test whose prefab ran.
// The name is captured by copy because the prefab outlives this call.
engine::Prefab Named(std::string name) {
    return [name](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
        return scene.CreateObject(name, parent);
    };
}

TEST_F(AssetsTest, RegisteredPrefabIsLoadedByItsPath) {
    assets.RegisterPrefab("Planes/InGame/Plane_Mig", Named("Mig"));
    EXPECT_TRUE(assets.HasPrefab("Planes/InGame/Plane_Mig"));
    EXPECT_FALSE(assets.HasPrefab("Planes/InGame/Plane_Spitfire"));
    testing_support::TestEngine t(
        [&](engine::Scene& s) { s.Instantiate(assets.Load("Planes/InGame/Plane_Mig")); });
    t.Frame();
    EXPECT_NE(t.Scene().Find("Mig"), nullptr);
}

TEST_F(AssetsTest, UnknownPrefabNamesItsPath) {
    ExpectAssetError([&] { assets.Load("Planes/InGame/Plane_Spitfire"); },
                     {"\"Planes/InGame/Plane_Spitfire\""});
}

TEST_F(AssetsTest, RegisteringAPathTwiceFailsAndKeepsTheFirst) {
    assets.RegisterPrefab("Planes/InGame/Plane_Mig", Named("First"));
    try {
        assets.RegisterPrefab("Planes/InGame/Plane_Mig", Named("Second"));
        ADD_FAILURE() << "registered twice";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Planes/InGame/Plane_Mig\""), std::string::npos)
            << e.what();
    }
    testing_support::TestEngine t(
        [&](engine::Scene& s) { s.Instantiate(assets.Load("Planes/InGame/Plane_Mig")); });
    t.Frame();
    EXPECT_NE(t.Scene().Find("First"), nullptr);
    // The rejected registration must leave no trace: the scene shows which prefab the path still
    // leads to.
    EXPECT_EQ(t.Scene().Find("Second"), nullptr);
}

TEST_F(AssetsTest, ForgottenPrefabsMayBeRegisteredAgainWhileLoadedFilesStay) {
    assets_test::WritePng(dir.path() / "Textures/3/1.png");
    const auto texture = assets.LoadTexture("Textures/3/1");
    assets.RegisterPrefab("Planes/InGame/Plane_Mig", Named("First"));
    assets.ForgetPrefabs();
    EXPECT_FALSE(assets.HasPrefab("Planes/InGame/Plane_Mig"));
    ExpectAssetError([&] { assets.Load("Planes/InGame/Plane_Mig"); },
                     {"\"Planes/InGame/Plane_Mig\""});
    // Throws if the path is still taken, so this call also proves that the first registration is
    // gone.
    assets.RegisterPrefab("Planes/InGame/Plane_Mig", Named("Second"));
    // The same pointer as before: forgetting prefabs leaves the loaded textures alone.
    EXPECT_EQ(assets.LoadTexture("Textures/3/1"), texture);
    testing_support::TestEngine t(
        [&](engine::Scene& s) { s.Instantiate(assets.Load("Planes/InGame/Plane_Mig")); });
    t.Frame();
    EXPECT_NE(t.Scene().Find("Second"), nullptr);
    EXPECT_EQ(t.Scene().Find("First"), nullptr);
}

}  // namespace
