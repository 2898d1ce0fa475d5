// The settings store under the real game: what a player is told when it fails, what a kill or
// a failed write at any moment leaves, and `aerodash save` used beside a running game.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game.h"
#include "Walks.h"
#include "tests/store/Integrity.h"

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
    return FirstLaunchToTheThirdAircraft() +
           "6.0 tap-ui MenuPlane.BuySpeed(false)\n"
           "6.2 tap-ui InterfaceMainMenu.BackButton()\n"
           "6.8 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomPainter)\n"
           "7.4 tap-ui MenuPlane.NextTexture()\n"
           "7.6 tap-ui MenuPlane.BuyTexture()\n";
}

std::vector<std::string> MenuWalkArguments(const Game& game) {
    return {"--headless", "--scene", "Menu", "--developer", "--input", game.Script(MenuWalk()),
            "--seconds",  "8"};
}

TEST(StoreFullDisk, DuringPlayTheGameGoesOnOnItsValuesAndSaysProgressIsNotBeingSaved) {
    Game game;
    SmallDisk disk(game.Folder() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const std::string store = (game.Folder() / "disk" / "settings.db").string();
    Game::Result first =
        game.Run({"--headless", "--scene", "Menu", "--frames", "3", "--save", store});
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

// The store's rows as `aerodash save dump` shows them: key to {type, value}.
using State = json;

// Every state the store passes through in a game, from its events: the state it started in,
// then the state after each frame that wrote something (a frame's writes are whole operations).
std::vector<State> StatesOf(const State& start, const std::vector<json>& events) {
    std::vector<State> states{start};
    State state = start;
    std::optional<int64_t> frame;
    for (const json& e : events) {
        if (e["event"] != "store" && e["event"] != "store-reset") continue;
        const int64_t at = e["frame"].get<int64_t>();
        if (frame && *frame != at) states.push_back(state);
        frame = at;
        if (e["event"] == "store-reset") {
            state = json::object();
        } else {
            state[e["key"].get<std::string>()] = {{"type", e["type"]}, {"value", e["value"]}};
        }
    }
    states.push_back(state);
    return states;
}

// Runs the game with the fault shim: counting (at 0), or killed or failing at write `at`.
Game::Result RunWithFault(const Game& game, const std::vector<std::string>& args, long at,
                          const char* mode, const fs::path& count = {}) {
    setenv("LD_PRELOAD", AERODASH_FAULT_SHIM, 1);
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
    setenv("AERODASH_FAULT_AT", std::to_string(at).c_str(), 1);
    setenv("AERODASH_FAULT_MODE", mode, 1);
    if (!count.empty()) setenv("AERODASH_FAULT_COUNT", count.c_str(), 1);
    Game::Result r = game.Run(args);
    for (const char* name : {"LD_PRELOAD", "ASAN_OPTIONS", "AERODASH_FAULT_AT",
                             "AERODASH_FAULT_MODE", "AERODASH_FAULT_COUNT"})
        unsetenv(name);
    return r;
}

void CopyStore(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal"}) {
        if (fs::exists(from + suffix)) {
            fs::copy_file(from + suffix, to + suffix, fs::copy_options::overwrite_existing);
        }
    }
}

struct Walk {
    const char* name;
    // Readies the store the walk starts from (nothing: a first launch).
    void (*prepare)(const Game& game);
    std::vector<std::string> (*arguments)(const Game& game);
};

// An Unlimited run flown straight on until it crashes (after 10.7 seconds with this seed),
// credited by the end-of-run panel, which then leaves for the menu.
std::vector<std::string> RunEndArguments(const Game& game) {
    return {"--headless",
            "--scene",
            "Race_Unlimited",
            "--seconds",
            "16",
            "--seed",
            "5",
            "--input",
            game.Script("12.0 tap 540 200\n12.2 tap 540 200\n"
                        "12.6 tap-ui EndGame.Menu()\n")};
}

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

const Walk kWalks[] = {
    {"a menu walk with purchases", [](const Game&) {}, MenuWalkArguments},
    {"a run's end",
     [](const Game& game) {
         ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "3"}).exitCode, 0);
     },
     RunEndArguments},
};

class StoreFaults : public testing::TestWithParam<Walk> {
protected:
    // The walk played once as a reference: its states and how many writes and syncs it makes.
    void SetUp() override {
        const Walk& walk = GetParam();
        walk.prepare(m_start);
        m_startState = m_start.SaveDump();
        Game reference;
        CopyStore(m_start.Store(), reference.Store());
        std::vector<std::string> args = walk.arguments(reference);
        args.insert(args.end(), {"--events", reference.Events()});
        const fs::path count = reference.Folder() / "count";
        Game::Result r = RunWithFault(reference, args, 0, "kill", count);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        m_points = std::stol(ReadBytes(count));
        m_states = StatesOf(m_startState, reference.ReadEvents());
        std::cout << walk.name << ": " << m_points << " writes and syncs, " << m_states.size()
                  << " states\n";
        ASSERT_EQ(m_states.back(), reference.SaveDump()) << "the events tell the whole store";
        ASSERT_GE(m_states.size(), 4u);
    }

    // Where the state left by a fault at `at` lies among the walk's states, or -1.
    int Check(const Game& game, long at) const {
        EXPECT_EQ(store_test::IntegrityOf(game.Store()), "ok") << "fault at " << at;
        const State left = game.SaveDump();
        for (size_t i = 0; i < m_states.size(); ++i) {
            if (m_states[i] == left) return static_cast<int>(i);
        }
        ADD_FAILURE() << "fault at " << at
                      << " left a state no whole operation leads to: " << left.dump();
        return -1;
    }

    Game m_start;
    State m_startState;
    long m_points = 0;
    std::vector<State> m_states;
};

TEST_P(StoreFaults, KilledAtEveryWriteAndSyncTheStoreOpensWholeAfterCompletedOperations) {
    ASSERT_GT(m_points, 10);
    int last = 0;
    for (long at = 1; at <= m_points; ++at) {
        Game game;
        CopyStore(m_start.Store(), game.Store());
        Game::Result r = RunWithFault(game, GetParam().arguments(game), at, "kill");
        ASSERT_NE(r.exitCode, 0) << "not killed at " << at << " of " << m_points;
        const int reached = Check(game, at);
        if (reached < 0) return;
        EXPECT_GE(reached, last) << "a later kill lost an operation an earlier one kept";
        last = reached;
    }
    // A kill at the last point stops the last operation, or only the sync after it.
    EXPECT_GE(last, static_cast<int>(m_states.size()) - 2);
}

TEST_P(StoreFaults, AWriteThatFailsNeverEndsTheGameAndIsKeptAtTheNextDurablePoint) {
    // Every third point keeps this quick; the kills above cover each one.
    for (long at = 1; at <= m_points; at += 3) {
        Game game;
        CopyStore(m_start.Store(), game.Store());
        std::vector<std::string> args = GetParam().arguments(game);
        args.insert(args.end(), {"--events", game.Events()});
        Game::Result r = RunWithFault(game, args, at, "fail");
        ASSERT_EQ(r.exitCode, 0) << "failing write " << at << ": " << r.output;
        if (Check(game, at) < 0) return;
        // Unless the failure hit the last keep of all, the retry kept everything.
        if (game.SaveDump() != m_states.back()) {
            EXPECT_TRUE(Logged(game, "not being saved")) << "failing write " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, StoreFaults, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& info) {
                             return info.index == 0 ? "MenuWalk" : "RunEnd";
                         });

TEST(StoreSharing, SaveCommandsBesideARunningGameMoveNothingAsideEndNoGameAndLoseNoWrite) {
    Game game;
    std::atomic<bool> playing = true;
    std::atomic<int> sideWrites = 0;
    std::vector<std::string> sideFailures;
    std::mutex failures;
    auto fail = [&](const std::string& what) {
        std::lock_guard lock(failures);
        sideFailures.push_back(what);
    };
    std::thread writer([&] {
        while (playing) {
            const int i = sideWrites;
            Game::Result r =
                game.Run({"save", "set", "Side" + std::to_string(i), "int", std::to_string(i)});
            if (r.exitCode != 0) fail("save set: " + r.output);
            ++sideWrites;
        }
    });
    std::thread reader([&] {
        while (playing) {
            Game::Result r = game.Run({"save", "dump"});
            if (r.exitCode != 0 || !json::accept(r.output)) fail("save dump: " + r.output);
        }
    });

    // A first launch with purchases, then more bonus uses bought on each visit.
    const std::string more = game.Script(
        "0.5 tap-ui InterfaceMainMenu.NextMenu(HangarMenu)\n"
        "1.0 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomAircraft)\n"
        "1.5 tap-ui MenuPlane.BuyBonus()\n"
        "1.7 tap-ui MenuPlane.BuyBonus()\n");
    std::vector<std::string> gameFailures;
    constexpr int kVisits = 12;
    for (int visit = 0; visit < kVisits; ++visit) {
        const std::vector<std::string> args =
            visit == 0 ? MenuWalkArguments(game)
                       : std::vector<std::string>{"--headless", "--scene",   "Menu", "--input",
                                                  more,         "--seconds", "2"};
        Game::Result r = game.Run(args);
        if (r.exitCode != 0) gameFailures.push_back(r.output);
    }
    playing = false;
    writer.join();
    reader.join();

    EXPECT_EQ(gameFailures, std::vector<std::string>{});
    EXPECT_EQ(sideFailures, std::vector<std::string>{});
    for (const auto& item : fs::directory_iterator(game.Folder()))
        EXPECT_EQ(item.path().filename().string().find(".broken-"), std::string::npos);
    const json save = game.SaveDump();
    EXPECT_EQ(save["NbBonus_Plane(2)"]["value"], 2 + 2 * (kVisits - 1));
    EXPECT_EQ(save["Bucks"]["value"], 100000 - 8 - 10 - 10 - 10 - 10 * 2 * (kVisits - 1));
    for (int i = 0; i < sideWrites; ++i)
        EXPECT_EQ(save["Side" + std::to_string(i)]["value"], i) << "Side" << i;
    EXPECT_GT(sideWrites, 10);
}

// A pause is a durable point: the game may be closed from the background without a word, so
// pausing a run syncs the store, once more than the same run unpaused.
TEST(StorePause, PausingARunSyncsTheStore) {
    long counted[2] = {0, 0};
    for (int paused : {0, 1}) {
        SCOPED_TRACE(paused ? "paused at 2 s" : "never paused");
        Game game;
        for (const std::vector<std::string>& key :
             std::vector<std::vector<std::string>>{{"AlreadyPlay", "int", "1"},
                                                   {"GameMode", "int", "0"},
                                                   {"Difficulty", "string", "Normal"}})
            ASSERT_EQ(game.Run({"save", "set", key[0], key[1], key[2]}).exitCode, 0);
        const fs::path count = game.Folder() / "count";
        Game::Result r =
            RunWithFault(game,
                         {"--headless", "--scene", "Race_Unlimited", "--seconds", "4", "--seed",
                          "5", "--input", game.Script(paused ? "2.0 key P\n" : "# flown on\n")},
                         0, "kill", count);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        counted[paused] = std::stol(ReadBytes(count));
    }
    EXPECT_EQ(counted[1], counted[0] + 1);
}

}  // namespace
