#pragma once

// Counts the heap allocations of the program it is linked into: it replaces
// the global operator new and delete with ones that count and forward to
// malloc and free. Single-threaded use only.

#include <cstddef>

namespace algebra::bench {

struct AllocationCount {
    std::size_t allocations = 0;
    std::size_t bytes = 0;
};

// Everything allocated with operator new since the program started.
AllocationCount allocationsSoFar();

}  // namespace algebra::bench
