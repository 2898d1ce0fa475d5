/*
 * Drives the game binary as a child process and turns what it leaves into values a test can check.
 * Each object owns a temporary folder for its store, scripts, dump and event log, so its runs
 * build on one store while separate objects stay apart. A test first passes Dump() or Events() to
 * a run, and only then reads that file back.
 */
#include "Game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// Inside single quotes the shell expands nothing; a quote in the word closes, escapes and reopens
// them, so it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Game::Game() {
    std::random_device seed;
    m_folder = std::filesystem::temp_directory_path() /
               ("aerodash-scenario-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(m_folder);
}

Game::~Game() {
    std::filesystem::remove_all(m_folder);
}

Game::Result Game::Run(const std::vector<std::string>& arguments) const {
    std::string command = Quote(AERODASH_BINARY);
    bool ownStore = true;
    for (const std::string& a : arguments)
        ownStore = ownStore && a != "--save";
    if (ownStore) command += " --save " + Quote(Store());
    for (const std::string& a : arguments)
        command += " " + Quote(a);
    command += " </dev/null 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    std::array<char, 4096> buffer;
    size_t n;
    // Reading to the end before pclose keeps the child from blocking on a full pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Game::Script(const std::string& text) const {
    // Shared by all Game objects, so no call overwrites an earlier script.
    static int count = 0;
    std::filesystem::path path = m_folder / ("script" + std::to_string(++count) + ".txt");
    std::ofstream(path) << text;
    return path.string();
}

nlohmann::json Game::SaveDump() const {
    // Standard error is merged into the output, so a stray message there would make the parse
    // throw.
    Result r = Run({"save", "dump"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return nlohmann::json::parse(r.output);
}

nlohmann::json Game::ReadDump() const {
    std::ifstream in(Dump());
    return nlohmann::json::parse(in);
}

std::vector<nlohmann::json> Game::ReadEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(Events());
    std::string line;
    while (std::getline(in, line))
        events.push_back(nlohmann::json::parse(line));
    return events;
}

std::vector<nlohmann::json> Game::EventsOf(const std::string& kind) const {
    std::vector<nlohmann::json> matching;
    for (auto& e : ReadEvents()) {
        if (e["event"] == kind) matching.push_back(e);
    }
    return matching;
}
