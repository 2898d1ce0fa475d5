/*
 * Checks how the menu's content files are read and refused. The first tests take the shipped JSON,
 * as it stands or with one value spoiled in memory, and hand it to the content parser. The
 * ContentFolder tests write files into a temporary asset folder and go through engine::Assets, so
 * they also cover JSON syntax, list items and paths. A refusal must be an AssetError, and its
 * message is compared with the place and fault expected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "MenuWorld.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "scenes/Content.h"

using menu_test::ContentFile;

TEST(MenuContentFile, TheShippedContentDescribesElevenAircraftInHangarOrder) {
    const auto content = menu_test::ShippedContent();
    ASSERT_EQ(content.aircraft.size(), 11u);
    EXPECT_EQ(content.aircraft.front().name, "SpowithF1Camel");
    EXPECT_EQ(content.aircraft.front().coins, 0);
    // Each aircraft costs more and asks more of the pilot than the one before.
    for (size_t n = 1; n < content.aircraft.size(); ++n) {
        SCOPED_TRACE(content.aircraft[n].name);
        EXPECT_GT(content.aircraft[n].coins, content.aircraft[n - 1].coins);
        EXPECT_GT(content.aircraft[n].bucks, content.aircraft[n - 1].bucks);
        EXPECT_GT(content.aircraft[n].level, content.aircraft[n - 1].level);
    }
    EXPECT_EQ(content.mapNames.size(), 5u);
}

// Each case spoils one value of otherwise good content, so the refusal can come from that value
// alone. The expected message is looked for as a part of the real one, which may say more after
// it: "coins" set to -5 in entry 3 must give at least the text up to "is -5".
TEST(MenuContentFile, BadContentIsRefusedNamingTheEntryAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json& aircraft, nlohmann::json& menu)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a negative price", [](auto& a, auto&) { a["aircraft"][3]["coins"] = -5; },
         "aircraft.json aircraft 3: \"coins\" is -5"},
        {"an unknown bonus", [](auto& a, auto&) { a["aircraft"][2]["bonus"] = "Rocket"; },
         "aircraft.json aircraft 2: bonus \"Rocket\" is none of"},
        {"a repeated name", [](auto& a, auto&) { a["aircraft"][4]["name"] = "FokkerDr1"; },
         "aircraft.json aircraft 4: name \"FokkerDr1\" repeats"},
        {"a missing title", [](auto& a, auto&) { a["aircraft"][0].erase("title"); },
         "aircraft.json aircraft 0: \"title\" is missing"},
        {"a name that would leave the asset folder",
         [](auto& a, auto&) { a["aircraft"][5]["name"] = "../../x"; },
         "aircraft.json aircraft 5: \"name\" is \"../../x\": a name is letters, digits or _"},
        {"an entry that is not an object", [](auto& a, auto&) { a["aircraft"][6] = 12; },
         "aircraft.json aircraft 6: expected an object"},
        {"a pilot level of 0", [](auto& a, auto&) { a["aircraft"][1]["level"] = 0; },
         "aircraft.json aircraft 1: \"level\" is 0"},
        {"a missing screen colour", [](auto&, auto& m) { m["background"].erase("Radio"); },
         "menu.json background: \"Radio\" is missing"},
        {"a colour out of range", [](auto&, auto& m) { m["background"]["Shop"][0] = 2.0; },
         "menu.json background Shop: colour components lie in 0 to 1"},
        {"a camera view of two numbers",
         [](auto&, auto& m) {
             m["camera"]["hide"] = nlohmann::json::array({0.0, 1.0});
         },
         "menu.json camera \"hide\": expected 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so the damage done by one case does not reach the next.
        nlohmann::json aircraft = ContentFile("aircraft");
        nlohmann::json menu = ContentFile("menu");
        c.spoil(aircraft, menu);
        try {
            scenes::menu::ParseMenuContent(aircraft, menu, ContentFile("map_styles"));
            // Reached when the parser lets the spoiled content through. An exception of another
            // type is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A content file read from an asset folder of the test's own.
class ContentFolder : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test programs that run at the same time out of
    // each other's files.
    ContentFolder()
        : m_root(std::filesystem::temp_directory_path() /
                 ("aerodash-content-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_root / "content");
    }
    ~ContentFolder() override { std::filesystem::remove_all(m_root); }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk when the caller goes on to read it. An earlier file of the same name is overwritten.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_root / "content" / (name + ".json")) << text;
    }
    // The message of the AssetError that reading or checking the file throws.
    std::string Refusal(const std::function<void(const engine::Assets&)>& read) {
        engine::Assets assets(m_root);
        try {
            read(assets);
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        // Stands in for a message when nothing was thrown. It contains none of the texts the tests
        // look for, so accepted content fails them and shows up in their output.
        return "(accepted)";
    }

    std::filesystem::path m_root;
};

TEST_F(ContentFolder, BadJsonIsRefusedWithItsLineAndColumnNotTheParsersWords) {
    struct Case {
        const char* what;
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {"a comma before the end of a list", "{\n  \"tips\": [\"Fly\", ]\n}\n",
         "line 2, column 19"},
        {"a number too large for a double", "{\"tips\": [\n1e500]}", "line 2, column 5"},
        {"something after the document", "{\"tips\": []}\n{}", "line 2, column 1"},
        {"a file cut short", "{\"tips\": [\"Fly", "line 1, column 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("tips", c.text);
        const std::string message =
            Refusal([](const engine::Assets& a) { scenes::LoadContent(a, "tips"); });
        EXPECT_NE(message.find(std::string("tips.json is not valid JSON at ") + c.place),
                  std::string::npos)
            << message;
        // The JSON library starts its own messages with this tag, so finding it would mean they
        // had been passed on.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
}

TEST_F(ContentFolder, AListOfTextsWithANumberNamesTheItem) {
    Write("tips", "{\"tips\": [\"Fly\", 3]}");
    const std::string message = Refusal([](const engine::Assets& a) {
        scenes::Strings(scenes::LoadContent(a, "tips"), "tips", "tips.json");
    });
    // The index counts from 0, so [1] is the number 3 after "Fly".
    EXPECT_EQ(message, "tips.json: \"tips\" holds something other than a text at [1]");
}

TEST_F(ContentFolder, NoAssetPathLeavesTheAssetFolder) {
    // The file really exists beside the asset folder, so a refusal cannot be put down to a missing
    // file.
    std::ofstream(m_root.parent_path() / "outside.json") << "{}";
    // Three ways out: straight up, down one folder and then up two, and an absolute path.
    for (const char* path : {"../outside.json", "content/../../outside.json", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        const std::string message =
            Refusal([&](const engine::Assets& a) { a.Source().Read(path); });
        EXPECT_NE(message.find("would leave the asset folder"), std::string::npos) << message;
    }
    // The fixture removes just its own folder, and this file lies outside it.
    std::filesystem::remove(m_root.parent_path() / "outside.json");
}
