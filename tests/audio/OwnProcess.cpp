/*
 * Reruns the current gtest test in a fresh process of the same program and turns that process's
 * exit status into the result of the calling test. InOwnProcess looks in the environment for a
 * marker holding the test's full name; without it, RunCopy starts a copy filtered to that one test
 * and waits for it to end. SkipOwnProcess leaves a copy with its own status, which RunCopy reads
 * as a skip instead of a failure.
 */
#include "OwnProcess.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace audio_test {

namespace {

// Names the test a copy runs for; it also keeps that copy from starting copies.
constexpr std::string_view kMarker = "AERODASH_AUDIO_OWN_PROCESS";
// The exit status of a copy that skipped its test.
constexpr int kSkipped = 77;

std::string CurrentTest() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

void RunCopy(const std::string& test) {
    std::string filter = "--gtest_filter=" + test;
    std::string prefix = std::string(kMarker) + "=";
    std::string marker = prefix + test;
    std::string program = "/proc/self/exe";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        // An inherited marker is dropped, so getenv in the copy can find only the one added below.
        if (!std::string_view(*e).starts_with(prefix)) env.push_back(*e);
    }
    env.push_back(marker.data());
    env.push_back(nullptr);
    char* argv[] = {program.data(), filter.data(), nullptr};

    std::fflush(nullptr);  // the copy writes to the same output
    pid_t pid = 0;
    // posix_spawn returns its error number, unlike waitpid below, which leaves it in errno.
    if (int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data())) {
        FAIL() << "cannot start a process for " << test << ": " << std::strerror(error);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) {
        GTEST_SKIP() << test << " skipped in its own process (the reason is above)";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << test << " failed in its own process (its output is above), status " << status;
}

}  // namespace

bool InOwnProcess() {
    std::string test = CurrentTest();
    const char* marker = std::getenv(std::string(kMarker).c_str());
    if (marker && test == marker) return true;
    RunCopy(test);
    return false;
}

void SkipOwnProcess(const std::string& reason) {
    std::fprintf(stderr, "SKIPPED %s: %s\n", CurrentTest().c_str(), reason.c_str());
    std::exit(kSkipped);
}

}  // namespace audio_test
