#pragma once
// Counts heap allocations so a benchmark can report them per iteration. Include it from exactly
// one source of a benchmark program: it replaces the global operator new of that program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> gAllocations{0};
}

// operator new below is malloc, so free is its matching release; GCC cannot see that once it
// inlines both into one function.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
