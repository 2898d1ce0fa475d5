// `aerodash save dump|set|reset` on a store.
#include <bit>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "tests/store/StoreValues.h"
#include "tests/store/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;

// Runs the command on a store in memory, so these tests check its words, output and status without
// a disk. The store keeps its values between runs within one test.
class StoreCommandTest : public ::testing::Test {
protected:
    // Both streams are emptied first, so after a call they hold only what that call printed. The
    // result is the exit status: 0 for success, 1 when the store could not keep a write, 2 for
    // wrong words or values.
    int Run(const Args& args) {
        m_out.str("");
        m_err.str("");
        return RunStoreCommand(m_store, args, m_out, m_err);
    }

    MemoryStore m_store;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(StoreCommandTest, DumpPrintsEveryKeyAsJsonInKeyOrder) {
    // Listed in key order, the order the dump must have. The text contains quotes, a line break
    // and a character of three UTF-8 bytes, so escaping is covered as well.
    const std::vector<StoreEntry> entries = {
        {"Coins", int32_t{250}}, {"Plane", "Spowith \"F1\"\n\xe2\x9c\x88"s},
        {"SpeedMax", 3.4e38f},   {"Xp", 0.1f},
        {"Zero", -0.0f},
    };
    // Written backwards, so a dump in order of writing would not match.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        Write(m_store, it->key, it->value);

    ASSERT_EQ(Run({"dump"}), 0) << m_err.str();
    // Json is the ordered kind, which keeps the keys as they stand in the text. The library's
    // default kind sorts them and would hide a wrong order.
    const Json dump = Json::parse(m_out.str());

    std::vector<StoreEntry> parsed;
    for (const auto& [key, item] : dump.items()) {
        const auto type = ParseStoreType(item.at("type").get<std::string>());
        ASSERT_TRUE(type) << item;
        const Json& value = item.at("value");
        switch (*type) {
            case StoreType::Int:
                parsed.push_back({key, value.get<int32_t>()});
                break;
            case StoreType::Float:
                // The number is read as a double and narrowed, as a reader of the dump would do
                // it; the printed digits must lead back to exactly the same float.
                parsed.push_back({key, static_cast<float>(value.get<double>())});
                break;
            case StoreType::String:
                parsed.push_back({key, value.get<std::string>()});
                break;
        }
    }
    EXPECT_EQ(parsed, entries);
    // -0.0f == 0.0f is true, so the comparison above would accept a lost sign; the bits differ.
    // "Zero" is the last key, hence back().
    EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(parsed.back().value)),
              std::bit_cast<uint32_t>(-0.0f));
    // The shortest text of the float, not of the double it widens to (0.10000000149011612).
    EXPECT_EQ(dump["Xp"]["value"].get<double>(), 0.1);
    EXPECT_EQ(m_out.str(), dump.dump(2) + "\n") << "pretty-printed with two spaces";
}

TEST_F(StoreCommandTest, DumpOfAnEmptyStoreIsAnEmptyObject) {
    ASSERT_EQ(Run({"dump"}), 0);
    // A store without keys must still print valid JSON, "{}" and not nothing or null.
    EXPECT_EQ(Json::parse(m_out.str()), Json::object());
}

TEST_F(StoreCommandTest, DumpNamesFloatsThatJsonCannotHold) {
    // JSON has no numbers for infinity or NaN, so the dump gives them as strings while the command
    // still succeeds.
    m_store.SetFloat("Inf", std::numeric_limits<float>::infinity());
    m_store.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    m_store.SetFloat("NegInf", -std::numeric_limits<float>::infinity());
    ASSERT_EQ(Run({"dump"}), 0);
    const Json dump = Json::parse(m_out.str());
    EXPECT_EQ(dump["Inf"]["value"], "inf");
    EXPECT_EQ(dump["Nan"]["value"], "nan");
    EXPECT_EQ(dump["NegInf"]["value"], "-inf");
}

TEST_F(StoreCommandTest, DumpShowsBytesThatAreNotUtf8AsReplacementCharacters) {
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. The JSON library by default throws on
    // such text when it prints, so key and value both need replacing.
    m_store.SetString("Name\xff", "ace\xfe");
    ASSERT_EQ(Run({"dump"}), 0) << m_err.str();
    const std::string replacement = "\xef\xbf\xbd";  // U+FFFD
    EXPECT_EQ(Json::parse(m_out.str())["Name" + replacement]["value"], "ace" + replacement);
}

TEST_F(StoreCommandTest, SetWritesOneKeyOfTheNamedType) {
    struct Case {
        Args args;
        StoreEntry written;
    };
    // Both ends of the int range must be accepted. 1e-40 lies below the smallest normal float,
    // about 1.18e-38, but can still be held with less precision, so it is not out of range. "12"
    // under string stays text, and an empty text is a value too.
    const Case cases[] = {
        {{"set", "Coins", "int", "250"}, {"Coins", int32_t{250}}},
        {{"set", "Coins", "int", "-2147483648"}, {"Coins", std::numeric_limits<int32_t>::min()}},
        {{"set", "Coins", "int", "2147483647"}, {"Coins", std::numeric_limits<int32_t>::max()}},
        {{"set", "Xp", "float", "0.1"}, {"Xp", 0.1f}},
        {{"set", "Xp", "float", "-3.4e38"}, {"Xp", -3.4e38f}},
        {{"set", "Xp", "float", "1e-40"}, {"Xp", 1e-40f}},
        {{"set", "Plane", "string", "Spowith F1 Camel"}, {"Plane", "Spowith F1 Camel"s}},
        {{"set", "Plane", "string", "12"}, {"Plane", "12"s}},
        {{"set", "Plane", "string", ""}, {"Plane", ""s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Cleared each round, so that the store must then hold exactly the one entry just set.
        m_store.DeleteAll();
        EXPECT_EQ(Run(c.args), 0) << m_err.str();
        EXPECT_THAT(m_store.Entries(), ElementsAre(c.written));
        EXPECT_EQ(m_err.str(), "");
    }
}

TEST_F(StoreCommandTest, SetRefusesABadValueOrTypeAndWritesNothing) {
    struct Case {
        const char* type;
        const char* value;
        const char* named;  // what the message must point at
    };
    // The ints just past either end are refused, not wrapped round. 1e39 would fit a double but
    // not a float, whose largest value is about 3.4e38. Spaces, hex, exponents and a decimal comma
    // are refused for the whole text, not read up to the odd character, and type names are
    // case-sensitive.
    const Case cases[] = {
        {"int", "12.5", "\"12.5\""},
        {"int", "2147483648", "out of range"},
        {"int", "-2147483649", "out of range"},
        {"int", "", "not a number"},
        {"int", " 7", "not a number"},
        {"int", "7 ", "not a number"},
        {"int", "0x10", "not a number"},
        {"int", "1e3", "not a number"},
        {"int", "many", "\"many\""},
        {"float", "1e39", "out of range"},
        {"float", "nan", "not a finite number"},
        {"float", "inf", "not a finite number"},
        {"float", "-inf", "not a finite number"},
        {"float", "1.5x", "not a number"},
        {"float", "1,5", "not a number"},
        {"float", "", "not a number"},
        {"bool", "1", "unknown type \"bool\""},
        {"Int", "1", "unknown type \"Int\""},
    };
    // The key already has a value, so a refused set that overwrote or deleted it would show.
    m_store.SetInt("Coins", 250);
    const std::vector<StoreEntry> before = m_store.Entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.value + "\"");
        EXPECT_EQ(Run({"set", "Coins", c.type, c.value}), 2);
        EXPECT_THAT(m_err.str(), HasSubstr(c.named));
        EXPECT_EQ(m_store.Entries(), before);
    }
}

TEST_F(StoreCommandTest, ResetDeletesEveryKey) {
    m_store.SetInt("Coins", 250);
    m_store.SetString("Plane", "SpowithF1Camel");
    EXPECT_EQ(Run({"reset"}), 0);
    EXPECT_THAT(m_store.Entries(), IsEmpty());
}

TEST_F(StoreCommandTest, WrongWordsGetTheUsageAndChangeNothing) {
    struct Case {
        Args args;
        const char* named;
    };
    // The command word itself is not counted: {"set", "Coins", "int"} has two arguments where
    // three are expected.
    const Case cases[] = {
        {{}, "missing command"},
        {{"list"}, "unknown command \"list\""},
        {{"Dump"}, "unknown command \"Dump\""},
        {{"dump", "now"}, "expected 0 argument(s), got 1"},
        {{"reset", "all"}, "expected 0 argument(s), got 1"},
        {{"set", "Coins", "int"}, "expected 3 argument(s), got 2"},
        {{"set", "Coins", "int", "1", "2"}, "expected 3 argument(s), got 4"},
    };
    m_store.SetInt("Coins", 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_THAT(m_err.str(), HasSubstr(c.named));
        EXPECT_THAT(m_err.str(), HasSubstr("usage: aerodash save"));
        // Complaints go to the error stream alone, so a program that reads the output never takes
        // the usage for a dump.
        EXPECT_EQ(m_out.str(), "");
        EXPECT_EQ(m_store.GetInt("Coins"), 250);
    }
}

TEST(StoreCommandOnDisk, WriteTheStoreCannotKeepFailsWithItsReason) {
    store_test::TempDir dir;
    const auto path = dir.path() / "settings.db";
    auto store = SqliteStore::Open(path).store;
    // The store is still open but its file is gone, so it cannot keep the next write.
    std::filesystem::remove(path);
    std::ostringstream out, err;

    // The words and the value are right, so the status is 1 and not the 2 given for wrong usage: a
    // script can tell that the store failed.
    EXPECT_EQ(RunStoreCommand(*store, {"set", "Coins", "int", "5"}, out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr(path.string()));
}

}  // namespace
}  // namespace engine
