#pragma once

namespace testing_support {

// How many times the program has allocated so far (AllocationCounter.cpp replaces the global
// operator new of the program it is linked into).
long Allocations();

}  // namespace testing_support
