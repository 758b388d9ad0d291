#pragma once
// Counts heap allocations, so a test can show that a warm frame allocates nothing.
// It replaces the global operator new: include it in one source of a test program only.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace apex::test {
inline std::size_t gAllocations = 0;
}  // namespace apex::test

void* operator new(const std::size_t size) {
    ++apex::test::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
