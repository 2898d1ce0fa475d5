/*
 * Checks the order in which engine::FindAssetRoot looks for the asset folder: first the one
 * AERODASH_ASSETS names, then places worked out from the program's path. Each test lays out a
 * small tree in a temporary folder and sets or clears the variable before the search, so the
 * environment of the run does not decide the result.
 */
#include <stdlib.h>

#include <optional>

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetRoot.h"
#include "tests/assets/Files.h"
#include "tests/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears AERODASH_ASSETS for one test, putting back what was there.
class AssetsVariable {
public:
    explicit AssetsVariable(const char* value) {
        // Copied into a string, since the pointer getenv returns may not survive the setenv or
        // unsetenv that follows.
        if (const char* old = getenv(kName)) m_old = old;
        // Null clears the variable.
        value ? setenv(kName, value, 1) : unsetenv(kName);
    }
    ~AssetsVariable() { m_old ? setenv(kName, m_old->c_str(), 1) : unsetenv(kName); }

private:
    static constexpr const char* kName = "AERODASH_ASSETS";
    std::optional<std::string> m_old;
};

class AssetRootTest : public testing::Test {
protected:
    // A build's layout: <top>/app/aerodash and, when asked, <top>/assets/manifest.json.
    fs::path Program(bool withAssets) {
        if (withAssets) assets_test::WriteBytes(dir.path() / "assets/manifest.json", "{}");
        // An empty file is enough, as the tests only search from its path and never run it.
        assets_test::WriteBytes(dir.path() / "app/aerodash", "");
        return dir.path() / "app/aerodash";
    }
    // An installed layout: <prefix>/bin/aerodash and <prefix>/share/aerodash/manifest.json.
    fs::path Installed() {
        assets_test::WriteBytes(dir.path() / "share/aerodash/manifest.json", "{}");
        assets_test::WriteBytes(dir.path() / "bin/aerodash", "");
        return dir.path() / "bin/aerodash";
    }

    store_test::TempDir dir;
};

TEST_F(AssetRootTest, ChosenFolderWins) {
    store_test::TempDir chosen;
    assets_test::WriteBytes(chosen.path() / "manifest.json", "{}");
    AssetsVariable variable(chosen.path().c_str());
    // Program(true) also makes a valid assets folder, so this shows the variable beating it.
    EXPECT_EQ(engine::FindAssetRoot(Program(true)), chosen.path());
}

TEST_F(AssetRootTest, ChosenFolderWithoutManifestIsAnErrorNamingIt) {
    store_test::TempDir chosen;
    AssetsVariable variable(chosen.path().c_str());
    try {
        // A usable assets folder exists here too: a bad choice has to fail and not fall back to
        // it.
        engine::FindAssetRoot(Program(true));
        FAIL() << "found a folder";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(chosen.path().string()), std::string::npos)
            << e.what();
    }
}

TEST_F(AssetRootTest, FolderBesideTheProgramsFolderComesNext) {
    AssetsVariable variable(nullptr);
    const fs::path program = Program(true);
    // The expected path is resolved because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(engine::FindAssetRoot(program), fs::canonical(dir.path() / "assets"));
}

TEST_F(AssetRootTest, LinkToTheProgramFindsTheAssetsOfTheRealOne) {
    AssetsVariable variable(nullptr);
    store_test::TempDir bin;
    const fs::path program = Program(true);
    fs::create_symlink(program, bin.path() / "aerodash");
    // The link's own surroundings hold no assets, so only following it to the real program can
    // succeed.
    EXPECT_EQ(engine::FindAssetRoot(bin.path() / "aerodash"), fs::canonical(dir.path() / "assets"));
}

TEST_F(AssetRootTest, InstalledProgramFindsTheSharedFolderOfItsPrefix) {
    AssetsVariable variable(nullptr);
    const fs::path program = Installed();
    EXPECT_EQ(engine::FindAssetRoot(program), fs::canonical(dir.path() / "share/aerodash"));
}

TEST_F(AssetRootTest, ProgramWithoutAssetsNamesThePlacesTriedAndNoOthers) {
    AssetsVariable variable(nullptr);
    const fs::path program = Program(false);
    try {
        engine::FindAssetRoot(program);
        FAIL() << "found a folder";
    } catch (const engine::AssetError& e) {
        const std::string top = fs::canonical(dir.path()).string();
        // The whole message is compared, so an extra place, a lost one or a changed order fails.
        EXPECT_EQ(std::string(e.what()), "no asset folder with a manifest.json; looked in " + top +
                                             "/share/aerodash, " + top + "/assets");
    }
}

}  // namespace
