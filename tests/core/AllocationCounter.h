#pragma once
// Every operator new of the test_core program is counted (AllocationCounter.cpp), so a test can
// show that a piece of code allocates nothing. Use this instead of replacing operator new again.

#include <cstdint>

namespace morvelt::test {

std::int64_t allocationCount();

}  // namespace morvelt::test
