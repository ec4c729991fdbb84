// Counts what operator new hands out while counting is on, for the claim that
// warm text allocates nothing. It replaces the global operator new and delete,
// so exactly one source file of a program includes it.
#pragma once

#include <cstdlib>
#include <new>

#include "win16/gdi/allocation_scope.h"

// Kept out of line, so the compiler does not mistake the pairing of malloc with
// operator delete's free for a mismatch where it inlines both into a caller.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    if (allocation_counter::counting) ++allocation_counter::allocations;
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete[](void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
