// The count of what operator new hands out while counting is on. The program's
// one file that includes allocation_counter.h replaces operator new to count;
// any file of the program may include this to read the count.
#pragma once

#include <atomic>

namespace allocation_counter {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Counts the allocations made while it lives.
class Scope {
public:
    Scope()
    {
        allocations = 0;
        counting = true;
    }
    ~Scope() { counting = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    long count() const { return allocations; }
};

}  // namespace allocation_counter

