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
        if (const char* old = getenv(kName)) m_old = old;
        value ? setenv(kName, value, 1) : unsetenv(kName);
    }
    ~AssetsVariable() { m_old ? setenv(kName, m_old->c_str(), 1) : unsetenv(kName); }

private:
    static constexpr const char* kName = "AERODASH_ASSETS";
    std::optional<std::string> m_old;
};

// The build's own asset folder holds a manifest while it lives; one it made is removed.
class BuildAssets {
public:
    BuildAssets() {
        if (fs::exists(m_manifest)) return;
        m_madeFolder = !fs::exists(m_manifest.parent_path());
        assets_test::WriteBytes(m_manifest, "{}");
        m_madeManifest = true;
    }
    ~BuildAssets() {
        if (m_madeManifest) fs::remove(m_manifest);
        if (m_madeFolder) fs::remove(m_manifest.parent_path());
    }

private:
    fs::path m_manifest = fs::path(AERODASH_DEFAULT_ASSET_DIR) / "manifest.json";
    bool m_madeFolder = false;
    bool m_madeManifest = false;
};

class AssetRootTest : public testing::Test {
protected:
    // An installed layout: <top>/app/aerodash and, when asked, <top>/assets/manifest.json.
    fs::path Program(bool withAssets) {
        if (withAssets) assets_test::WriteBytes(dir.path() / "assets/manifest.json", "{}");
        assets_test::WriteBytes(dir.path() / "app/aerodash", "");
        return dir.path() / "app/aerodash";
    }

    store_test::TempDir dir;
};

TEST_F(AssetRootTest, ChosenFolderWins) {
    store_test::TempDir chosen;
    assets_test::WriteBytes(chosen.path() / "manifest.json", "{}");
    AssetsVariable variable(chosen.path().c_str());
    EXPECT_EQ(engine::FindAssetRoot(Program(true)), chosen.path());
}

TEST_F(AssetRootTest, ChosenFolderWithoutManifestIsAnErrorNamingIt) {
    store_test::TempDir chosen;
    AssetsVariable variable(chosen.path().c_str());
    try {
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
    EXPECT_EQ(engine::FindAssetRoot(program), fs::canonical(dir.path() / "assets"));
}

TEST_F(AssetRootTest, LinkToTheProgramFindsTheAssetsOfTheRealOne) {
    AssetsVariable variable(nullptr);
    store_test::TempDir bin;
    const fs::path program = Program(true);
    fs::create_symlink(program, bin.path() / "aerodash");
    EXPECT_EQ(engine::FindAssetRoot(bin.path() / "aerodash"), fs::canonical(dir.path() / "assets"));
}

TEST_F(AssetRootTest, BuildFolderIsTheLastResort) {
    AssetsVariable variable(nullptr);
    BuildAssets build;
    EXPECT_EQ(engine::FindAssetRoot(Program(false)), fs::path(AERODASH_DEFAULT_ASSET_DIR));
}

}  // namespace
