// The settings store under the real game: what a player is told when it fails, what a kill or
// a failed write at any moment leaves, and `aerodash save` used beside a running game.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text of the store's notice in a dump, "" when none is shown.
std::string NoticeIn(const json& dump) {
    for (const json& element : dump["elements"]) {
        if (element["path"] == "StoreNotice/StoreNoticePanel/StoreNoticeText") {
            return element.value("text", "");
        }
    }
    return "";
}

bool Logged(const Game& game, const std::string& part) {
    for (const json& e : game.EventsOf("log")) {
        if (e["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(StoreKeptAside, TheNoticeSaysWhereTheOldFileIsInTheInterfaceAndTheEvents) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a one-byte file", [](const fs::path& p) { std::ofstream(p) << "x"; }},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "mine.txt") << "keep me";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        c.make(game.Store());
        Game::Result r = game.Run({"--headless", "--scene", "Menu", "--frames", "5", "--dump",
                                   game.Dump(), "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<fs::path> kept;
        for (const auto& item : fs::directory_iterator(game.Folder())) {
            if (item.path().filename().string().starts_with("settings.db.broken-"))
                kept.push_back(item.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        if (fs::is_directory(kept[0])) {
            EXPECT_EQ(ReadBytes(kept[0] / "mine.txt"), "keep me");
        } else {
            EXPECT_EQ(ReadBytes(kept[0]), "x");
        }
        const std::string notice = NoticeIn(game.ReadDump());
        EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
        EXPECT_TRUE(Logged(game, kept[0].string()));
        EXPECT_EQ(game.SaveDump()["AlreadyPlay"]["value"], 1) << "a fresh store took its place";
    }
}

// A folder on a tmpfs of its own, so the disk can fill; empty when none can be mounted here.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : m_folder(folder) {
        fs::create_directories(folder);
        m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (m_mounted) umount(m_folder.c_str());
    }
    bool Mounted() const { return m_mounted; }
    // Fills the disk but for about `left` bytes.
    void Fill(size_t left) const {
        std::ofstream filler(m_folder / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        const fs::space_info space = fs::space(m_folder);
        for (size_t written = 0; written + left < space.available; written += block.size())
            filler << block;
    }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

// A first launch through the tutorial, the developer's bucks and a restart, then purchases in
// the hangar: an aircraft, a bonus use, an upgrade and a paint scheme.
std::string MenuWalk() {
    std::ostringstream s;
    for (int i = 0; i < 10; ++i)
        s << 0.5 + 0.2 * i << " tap 540 1100\n";
    s << "2.6 tap-ui ResetPlayerpref.boost()\n"
         "2.8 tap-ui ResetPlayerpref.Play()\n"
         "4.0 tap-ui InterfaceMainMenu.NextMenu(HangarMenu)\n"
         "4.6 tap-ui MenuPlane.Next()\n"
         "4.8 tap-ui MenuPlane.Next()\n"
         "5.0 tap-ui MenuPlane.Buy(false)\n"
         "5.2 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomAircraft)\n"
         "5.8 tap-ui MenuPlane.BuyBonus()\n"
         "6.0 tap-ui MenuPlane.BuySpeed(false)\n"
         "6.2 tap-ui InterfaceMainMenu.BackButton()\n"
         "6.8 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomPainter)\n"
         "7.4 tap-ui MenuPlane.NextTexture()\n"
         "7.6 tap-ui MenuPlane.BuyTexture()\n";
    return s.str();
}

std::vector<std::string> MenuWalkArguments(const Game& game) {
    return {"--headless", "--scene",   "Menu", "--developer", "--input",
            game.Script(MenuWalk()), "--seconds", "8"};
}

TEST(StoreFullDisk, DuringPlayTheGameGoesOnOnItsValuesAndSaysProgressIsNotBeingSaved) {
    Game game;
    SmallDisk disk(game.Folder() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const std::string store = (game.Folder() / "disk" / "settings.db").string();
    Game::Result first = game.Run({"--headless", "--scene", "Menu", "--frames", "3", "--save", store});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    disk.Fill(40 * 1024);  // the log's index fits, the hangar's purchases do not

    std::vector<std::string> args = MenuWalkArguments(game);
    args.insert(args.end(), {"--save", store, "--dump", game.Dump(), "--events", game.Events()});
    Game::Result r = game.Run(args);

    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string notice = NoticeIn(game.ReadDump());
    EXPECT_NE(notice.find(store), std::string::npos) << notice;
    EXPECT_NE(notice.find("not being saved"), std::string::npos) << notice;
    EXPECT_TRUE(Logged(game, "not being saved"));
    // The game went on with what it bought in memory.
    bool bought = false;
    for (const json& e : game.EventsOf("store"))
        bought = bought || e["key"] == "TextureBuyed_Plane(2)Texture(1)";
    EXPECT_TRUE(bought);
}

}  // namespace
