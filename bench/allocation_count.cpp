#include "bench/allocation_count.h"

#include <cstdlib>
#include <new>

namespace algebra::bench {
namespace {

AllocationCount counted;

}  // namespace

AllocationCount allocationsSoFar()
{
    return counted;
}

}  // namespace algebra::bench

// Every other form of plain operator new (arrays, nothrow) comes here through
// the library's defaults. Kept in a file of its own so that the compiler never
// sees a new and its free together and warns of a mismatch.
void* operator new(std::size_t size)
{
    ++algebra::bench::counted.allocations;
    algebra::bench::counted.bytes += size;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
