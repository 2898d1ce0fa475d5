/*
 * Checks how app::ParseCommandLine reads the screenshot options and which uses of them it refuses.
 * A helper turns a list of words into an argument array, and refusals are recognised by a part of
 * the error's message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

app::Options Parse(std::vector<std::string> words) {
    // The first argument is the program's name, so the options start at index 1. It goes in before
    // the pointers are taken, since inserting later could move the strings they point into.
    words.insert(words.begin(), "aerodash");
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(ScreenshotOptions, AreTakenForTheWindow) {
    app::Options o =
        Parse({"--screenshot", "shot.png", "--screenshot-at", "1.5", "--seconds", "2"});
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.screenshotAt, 1.5);
    app::Options first = Parse({"--screenshot", "shot.png"});
    EXPECT_FALSE(first.screenshotAt) << "the first frame unless told";
}

TEST(ScreenshotOptions, WrongUseIsNamed) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    for (const Case& c : {
             Case{{"--headless", "--screenshot", "a.png"}, "not with --headless"},
             Case{{"--headless", "--screenshot-at", "1"}, "not with --headless"},
             Case{{"--screenshot-at", "1"}, "needs --screenshot"},
             Case{{"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at"},
             Case{{"--screenshot", "a.png", "--screenshot-at", "3", "--seconds", "2"},
                  "--screenshot-at 3 is not before the run ends at --seconds 2"},
         }) {
        try {
            Parse(c.words);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const app::CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
