#pragma once

#include <string>

namespace audio_test {

// OpenAL Soft reads its driver and configuration once per process, so a test that sets
// them starts with `if (!InOwnProcess()) return;`. In a copy of this program started
// for that test alone it returns true and the test goes on, free to set the
// environment; anywhere else it runs such a copy, passes on its result and returns false.
bool InOwnProcess();

// In the test's own process: skips the test, in the program that started it as well.
[[noreturn]] void SkipOwnProcess(const std::string& reason);

}  // namespace audio_test
