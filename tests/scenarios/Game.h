#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the real game binary in a folder of its own and reads what it leaves behind.
class Game {
public:
    Game();
    ~Game();

    struct Result {
        int exitCode = 0;
        std::string output;  // standard output and error together
    };
    // Runs aerodash with these arguments (the store is this game's own unless --save is
    // given), with no standard input.
    Result Run(const std::vector<std::string>& arguments) const;
    // Writes an input script and returns its path.
    std::string Script(const std::string& text) const;

    nlohmann::json SaveDump() const;
    nlohmann::json ReadDump() const;
    std::vector<nlohmann::json> ReadEvents() const;
    std::vector<nlohmann::json> EventsOf(const std::string& kind) const;

    const std::filesystem::path& Folder() const { return m_folder; }
    std::string Store() const { return (m_folder / "settings.db").string(); }
    std::string Events() const { return (m_folder / "events.jsonl").string(); }
    std::string Dump() const { return (m_folder / "dump.json").string(); }

private:
    std::filesystem::path m_folder;
};
