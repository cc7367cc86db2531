#pragma once

// The median of a benchmark's runs.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace algebra::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace algebra::bench
