// Where the player's settings store lives, from the environment and the password database.
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/StorePath.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves the two environment variables before each test and puts them back afterwards, since the
// tests overwrite them for the whole process.
class DefaultStorePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied into a string because a later setenv may invalidate what getenv returned. The
            // optional keeps an unset variable apart from an empty one.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved)
            Set(name.c_str(), value ? value->c_str() : nullptr);
    }
    // A null value unsets the variable. The 1 makes setenv replace a value that is already there.
    static void Set(const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    }

    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST_F(DefaultStorePathTest, FollowsTheDataFolderOfTheUser) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Built before any call to DefaultStorePath, because getpwuid returns storage that a later
    // call may overwrite.
    const std::string fromPasswd = fs::path(user->pw_dir) / ".local/share/aerodash/settings.db";
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME comes first, then HOME, then the password database. A value that is unset,
    // empty or relative is passed over, so "data" with HOME at /home/ace falls to the folder under
    // HOME.
    const Case cases[] = {
        {"/data", "/home/ace", "/data/aerodash/settings.db"},
        {"data", "/home/ace", "/home/ace/.local/share/aerodash/settings.db"},
        {"", "/home/ace", "/home/ace/.local/share/aerodash/settings.db"},
        {nullptr, "/home/ace", "/home/ace/.local/share/aerodash/settings.db"},
        {nullptr, "", fromPasswd},
        {nullptr, "ace", fromPasswd},
        {"data", nullptr, fromPasswd},
    };
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", c.home);
        EXPECT_EQ(DefaultStorePath(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// A child process gives up root and its environment, leaving the test process as it was. It sends
// the path or the error text through a pipe, and its exit code tells the outcome: 0 refused, 1
// path given, 3 user not changed, 4 pipe not written.
TEST_F(DefaultStorePathTest, RefusesWhenNoFolderIsKnownRatherThanUsingTheWorkingFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become a user the password database lacks";
    constexpr uid_t kUnknownUser = 54321;
    ASSERT_EQ(getpwuid(kUnknownUser), nullptr);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        // Called as root, this changes the real user id as well, the one getuid returns.
        if (setuid(kUnknownUser) != 0) _exit(3);
        try {
            const std::string path = DefaultStorePath().string();
            if (write(ends[1], path.data(), path.size()) < 0) _exit(4);
            // _exit leaves without running the exit handlers or flushing the buffers copied from
            // the parent.
            _exit(1);
        } catch (const StoreError& error) {
            const std::string message = error.what();
            if (write(ends[1], message.data(), message.size()) < 0) _exit(4);
            _exit(0);
        }
    }
    // While the parent held its own write end open, the read loop below would never see the end of
    // the pipe.
    close(ends[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    close(ends[0]);
    int status = 0;
    // Waits only after the pipe is drained, so the child cannot be stuck writing to a full one.
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a path was given: " << message;
    // The refusal has to name both the variable and the option a player can set.
    EXPECT_NE(message.find("HOME"), std::string::npos) << message;
    EXPECT_NE(message.find("--save"), std::string::npos) << message;
}

}  // namespace
}  // namespace engine
