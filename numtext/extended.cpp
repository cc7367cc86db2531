#include "numtext/extended.h"

#include <array>
#include <cstddef>

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace {

// The building of 10^k is a chain of rounded products, so any 10^k can be had
// from the nearest earlier link. The exact links, up to 10^27, are all kept:
// they are the scales of typed numbers. Beyond, every sixteenth link is kept
// and the rest are rebuilt from there with at most fifteen products.
constexpr int kLastExactPower = 27;  // 10^27 = 5^27 * 2^27, and 5^27 < 2^64
constexpr int kLastFinitePower = 4932;
constexpr int kStride = 16;

const std::array<Extended, kLastExactPower + 1>& exactPowers()
{
    static const auto table = [] {
        std::array<Extended, kLastExactPower + 1> powers{};
        Extended power = 1.0;
        for (Extended& entry : powers) {
            entry = power;
            power = power * 10.0;
        }
        return powers;
    }();
    return table;
}

const std::array<Extended, kLastFinitePower / kStride + 1>& powerCheckpoints()
{
    static const auto table = [] {
        std::array<Extended, kLastFinitePower / kStride + 1> links{};
        Extended power = 1.0;
        for (int k = 0; k <= kLastFinitePower; ++k) {
            if (k % kStride == 0)
                links[static_cast<std::size_t>(k / kStride)] = power;
            if (k < kLastFinitePower)
                power = power * 10.0;
        }
        return links;
    }();
    return table;
}

}  // namespace

Extended powerOfTen(int k)
{
    if (k <= kLastExactPower)
        return exactPowers()[static_cast<std::size_t>(k)];
    if (k > kLastFinitePower)
        throw EOverflow();  // the 4933rd product already leaves the range
    int built = k - k % kStride;
    Extended power = powerCheckpoints()[static_cast<std::size_t>(built / kStride)];
    for (; built < k; ++built)
        power = power * 10.0;
    return power;
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
