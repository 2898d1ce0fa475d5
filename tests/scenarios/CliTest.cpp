/*
 * Runs the game with command lines and checks its exit code, what it prints and what it leaves in
 * its store. Each test makes its own Game, calls Run with a list of arguments and reads the
 * result, then looks at the store through SaveDump or at the files in the game's folder. Within a
 * test the store carries over from one Run to the next, so the order of the commands matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Game.h"

namespace {

TEST(CommandLine, BadInputIsReportedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> arguments;
        // A fragment the output has to contain, which ties the failure to the intended mistake and
        // not to some other one.
        const char* says;
    };
    Game game;
    // The first line is valid and the second is not, so the message must carry the number 2.
    std::string badScript = game.Script("0 tap 10 10\n0.5 swipe 1 2\n");
    // One Game serves the whole list, so the empty store checked at the end speaks for all these
    // runs together.
    for (const Case& c : {
             Case{{"--bogus"}, "--bogus"},
             Case{{"--headless", "--fps", "0"}, "--fps"},
             Case{{"--headless", "--seconds", "-1"}, "--seconds"},
             Case{{"--headless", "--frames", "ten"}, "--frames"},
             // An option where a value belongs is refused, not taken as a file or a scene.
             Case{{"--headless", "--events", "--frames", "5"},
                  "--events: \"--frames\" is an option, not a value"},
             Case{{"--headless", "--scene", "--developer"}, "\"--developer\" is an option"},
             Case{{"--headless", "--seconds", "--frames", "5"},
                  "--seconds: \"--frames\" is an option, not a value"},
             Case{{"--headless", "--screen", "100"}, "--screen: \"100\" is not a size"},
             Case{{"--headless", "--safe-area", "10,0,20"}, "--safe-area: \"10,0,20\" is not four"},
             Case{{"--headless", "--safe-area", "10,0,-2,0"}, "is not four pixel counts"},
             Case{{"--headless", "--safe-area", "1,2,3,4,"}, "is not four pixel counts"},
             Case{{"--headless", "--screen", "360x640", "--safe-area", "400,0,300,0"},
                  "--safe-area: \"400,0,300,0\" leaves no room on the 360x640 screen"},
             Case{{"--headless", "--scene", "Nowhere"}, "unknown scene \"Nowhere\""},
             Case{{"--headless", "--input", badScript}, ":2: unknown action \"swipe\""},
             Case{{"--headless", "--input", "/no/such/script"}, "/no/such/script"},
             Case{{"save"}, "save: say where, dump, set or reset"},
             Case{{"save", "set", "Coins", "int", "lots"}, "lots"},
         }) {
        Game::Result r = game.Run(c.arguments);
        EXPECT_NE(r.exitCode, 0) << c.says;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Nothing ran, so nothing was written.
    EXPECT_TRUE(game.SaveDump().empty());
}

TEST(CommandLine, VersionHelpAndWhereTheGameIsSavedForAFirstRun) {
    Game game;
    Game::Result version = game.Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The literals around the macro are joined at compile time, so it has to expand to a string
    // literal. The comparison covers the whole output, including the line end.
    EXPECT_EQ(version.output, "aerodash " AERODASH_VERSION "\n");

    Game::Result help = game.Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    std::istringstream lines(help.output);
    std::string line;
    while (std::getline(lines, line)) {
        // size() counts bytes, so a character outside ASCII would count more than once towards the
        // 80.
        EXPECT_LE(line.size(), 80u) << "too wide for a terminal: " << line;
    }
    for (const char* mentioned : {"--version", "--headless", "--save", "save where", "Escape"}) {
        EXPECT_NE(help.output.find(mentioned), std::string::npos) << mentioned;
    }

    // Where the store is, without making one.
    Game::Result where = game.Run({"save", "where"});
    EXPECT_EQ(where.exitCode, 0);
    EXPECT_EQ(where.output, game.Store() + "\n");
    EXPECT_FALSE(std::filesystem::exists(game.Store()));
}

TEST(CommandLine, SaveSetDumpAndReset) {
    Game game;
    // These are assertions because the dump below means nothing if a set has failed.
    ASSERT_EQ(game.Run({"save", "set", "Coins", "int", "1200"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "Xp", "float", "12.5"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "Plane", "string", "Mig15"}).exitCode, 0);
    nlohmann::json dump = game.SaveDump();
    EXPECT_EQ(dump["Coins"]["value"], 1200);
    EXPECT_EQ(dump["Xp"]["type"], "float");
    // 12.5 has an exact binary form, so it can be compared without tolerance even after being
    // stored as a float.
    EXPECT_EQ(dump["Xp"]["value"], 12.5);
    EXPECT_EQ(dump["Plane"]["value"], "Mig15");
    ASSERT_EQ(game.Run({"save", "reset"}).exitCode, 0);
    EXPECT_TRUE(game.SaveDump().empty());
}

TEST(CommandLine, AnUnreadableStoreIsKeptAsideAndTheGameStartsFresh) {
    Game game;
    { std::ofstream(game.Store()) << "not a database, but someone's progress"; }
    // The stream above is a temporary that closes at the end of its statement, so the text is on
    // disk before the game opens the store.
    Game::Result r = game.Run({"--headless", "--scene", "Proving", "--frames", "2"});
    // A store that cannot be read is reported but is no failure: the run goes on and ends with 0.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("could not be read"), std::string::npos) << r.output;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.Folder())) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, which makes it a prefix test. What
        // follows the prefix is left open, which is why the folder is searched.
        if (name.rfind("settings.db.broken-", 0) != 0) continue;
        ++kept;
        std::ifstream in(entry.path());
        // The extra parentheses keep this from being parsed as a function declaration. Stream
        // buffer iterators skip no white space, so the text is compared byte for byte.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "not a database, but someone's progress");
    }
    EXPECT_EQ(kept, 1);
    // The fresh store must have been written in place of the old one, with its starting Coins in
    // it.
    EXPECT_EQ(game.SaveDump()["Coins"]["value"], 250);
}

}  // namespace
