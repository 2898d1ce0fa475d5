// The generator as the build runs it: the same bytes every time, a manifest that
// matches the folder, and clear refusals of a broken aircraft list.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <set>
#include <sstream>

#include "asset_folder.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// What the generator wrote: the build also copies the game's content files beside them.
std::set<std::string> files_under(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string name = fs::relative(e.path(), dir).generic_string();
        if (e.is_regular_file() && name.rfind("content/", 0) != 0) files.insert(name);
    }
    return files;
}

class Generator : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("aerodash_assetgen_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the generator; returns its exit status and keeps what it printed.
    int run(const fs::path& out, const fs::path& list) {
        std::string command = std::string("\"") + AERODASH_ASSETGEN + "\" \"" + out.string() +
                              "\" \"" + list.string() + "\" > \"" + (dir / "log.txt").string() +
                              "\" 2>&1";
        int status = std::system(command.c_str());
        log = read_file(dir / "log.txt");
        return status;
    }

    fs::path dir;
    std::string log;
};

TEST_F(Generator, ManifestListsExactlyTheFilesInTheFolder) {
    std::set<std::string> listed;
    for (const auto& [path, entry] : manifest().at("files").items())
        listed.insert(path);
    listed.insert("manifest.json");
    EXPECT_EQ(files_under(asset_dir()), listed);
}

TEST_F(Generator, WritesTheSameBytesOnEveryRun) {
    ASSERT_EQ(run(dir / "again", AERODASH_AIRCRAFT_LIST), 0) << log;
    std::set<std::string> files = files_under(asset_dir());
    ASSERT_EQ(files_under(dir / "again"), files);
    for (const auto& f : files) {
        EXPECT_TRUE(read_file(asset_dir() / f) == read_file(dir / "again" / f)) << f << " differs";
    }
}

// A folder an older generator wrote, with what others put there: the stale outputs go,
// the rest stays, and no link is followed out of the folder.
TEST_F(Generator, RemovesWhatItNoLongerMakesAndNothingElse) {
    const fs::path out = dir / "out";
    const fs::path outside = dir / "outside";
    fs::create_directories(outside / "folder");
    std::ofstream(outside / "target.wav") << "theirs";
    std::ofstream(outside / "victim.glb") << "theirs";
    std::ofstream(outside / "folder" / "inner.png") << "theirs";
    for (const char* sub : {"fonts", "sounds", "content", "retired", "dropped/deep", "textures"})
        fs::create_directories(out / sub);
    const std::set<std::string> stale = {
        "fonts/DejaVuSans.ttf",  // copied in before the atlas was baked, no longer listed
        "fonts/DejaVuSans-Bold.ttf",
        "retired/old.glb",       // listed by the old manifest, in a folder no longer made
        "dropped/deep/old.png",  // listed, and the only file of its folders
        "sounds/retired.wav",    // a kind it made, in a folder it writes
    };
    const std::set<std::string> kept = {
        "content/menu.json",  // the build's copy of the content
        "notes.txt",          // a developer's own files
        "fonts/readme.txt",
        "retired/keep.png",  // not listed, in a folder it does not write
    };
    for (const auto& f : stale)
        std::ofstream(out / f) << "old";
    for (const auto& f : kept)
        std::ofstream(out / f) << "mine";
    fs::create_symlink(outside / "target.wav", out / "sounds" / "linked.wav");
    fs::create_directory_symlink(outside / "folder", out / "textures" / "linked");
    std::ofstream(out / "manifest.json") << R"({"files": {
        "fonts/interface.png": {"kind": "font"}, "retired/old.glb": {"kind": "model"},
        "dropped/deep/old.png": {"kind": "texture"},
        "../outside/victim.glb": {"kind": "model"}, "sounds/linked.wav": {"kind": "sound"},
        "textures/linked/inner.png": {"kind": "texture"}}})";

    ASSERT_EQ(run(out, AERODASH_AIRCRAFT_LIST), 0) << log;

    for (const auto& f : stale)
        EXPECT_FALSE(fs::exists(fs::symlink_status(out / f))) << f << " is still there";
    EXPECT_FALSE(fs::exists(out / "dropped")) << "the emptied folders stay";
    for (const auto& f : kept)
        EXPECT_EQ(read_file(out / f), "mine") << f;
    EXPECT_TRUE(fs::is_symlink(out / "sounds" / "linked.wav"));
    EXPECT_TRUE(fs::is_symlink(out / "textures" / "linked"));
    for (const char* f : {"target.wav", "victim.glb", "folder/inner.png"})
        EXPECT_EQ(read_file(outside / f), "theirs") << f;
    // What it makes is all there, as on a fresh folder.
    for (const auto& [path, entry] : manifest().at("files").items())
        EXPECT_TRUE(fs::is_regular_file(out / path)) << path;
}

struct BadList {
    const char* name;
    const char* json;
    const char* message;  // what the error must say
};

std::string hangar_with(const std::string& first) {
    std::string list = "{\"aircraft\":[" + first;
    for (int i = 1; i < 11; ++i)
        list += ",{\"name\":\"Plane" + std::to_string(i) + "\",\"silhouette\":\"biplane\"}";
    return list + "]}";
}

class BadAircraftList : public Generator, public testing::WithParamInterface<BadList> {};

TEST_P(BadAircraftList, IsRefusedByNameAndLeavesTheFolderAlone) {
    fs::path list = dir / "aircraft.json";
    std::ofstream(list) << GetParam().json;
    fs::path out = dir / "out";
    fs::create_directories(out);
    std::ofstream(out / "manifest.json") << "{}";
    EXPECT_NE(run(out, list), 0);
    EXPECT_NE(log.find(GetParam().message), std::string::npos) << log;
    EXPECT_EQ(files_under(out), std::set<std::string>{"manifest.json"});
    EXPECT_EQ(read_file(out / "manifest.json"), "{}");
}

const std::string kUnknown = hangar_with(R"({"name":"Zeppelin","silhouette":"airship"})");
const std::string kPath = hangar_with(R"({"name":"../escape","silhouette":"biplane"})");
const std::string kTwice = hangar_with(R"({"name":"Plane1","silhouette":"biplane"})");
const std::string kNoName = hangar_with(R"({"silhouette":"biplane"})");

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAircraftList,
    testing::Values(BadList{"NotJson", "{\"aircraft\": [", "not valid JSON"},
                    BadList{"NoList", "{\"planes\": []}", "\"aircraft\" array"},
                    BadList{"TooFew", R"({"aircraft":[{"name":"A","silhouette":"biplane"}]})",
                            "holds 11 aircraft, found 1"},
                    BadList{"UnknownSilhouette", kUnknown.c_str(),
                            "unknown silhouette \"airship\""},
                    BadList{"NameIsAPath", kPath.c_str(), "name \"../escape\""},
                    BadList{"NameRepeats", kTwice.c_str(), "name \"Plane1\" repeats"},
                    BadList{"NameMissing", kNoName.c_str(), "aircraft 0: expected string fields"}),
    [](const testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assets_test
