#include "numtext/extended.h"

#include <array>
#include <cmath>
#include <cstring>

namespace algebra {

double Extended::toDouble() const
{
    const double rounded = static_cast<double>(m_value);
    if (std::isinf(rounded))
        throw EOverflow();
    return rounded;
}

bool Extended::isNegative() const noexcept
{
    return std::signbit(m_value);
}

Extended sqrt(Extended a)
{
    if (a.m_value < 0)
        throw EInvalidOp();
    return Extended(std::sqrt(a.m_value), Extended::Raw{});
}

Extended trunc(Extended a) noexcept
{
    return Extended(std::trunc(a.m_value), Extended::Raw{});
}

Extended::Fields Extended::fields() const noexcept
{
    // x86 layout: the significand in the low eight bytes, then sign and biased exponent.
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &m_value, sizeof m_value);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes.data(), sizeof significand);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8U);
    const int biased = static_cast<int>(top & 0x7FFFU);
    return {(top & 0x8000U) != 0, significand, biased == 0 ? -16382 : biased - 16383};
}

Extended Extended::fromFields(Fields fields) noexcept
{
    const int biased = fields.exponent == -16382 && (fields.significand >> 63U) == 0 ? 0 : fields.exponent + 16383;
    const unsigned top = (fields.negative ? 0x8000U : 0U) | (static_cast<unsigned>(biased) & 0x7FFFU);
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &fields.significand, sizeof fields.significand);
    bytes[8] = static_cast<unsigned char>(top & 0xFFU);
    bytes[9] = static_cast<unsigned char>(top >> 8U);
    long double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return Extended(value, Raw{});
}

void Extended::throwNotFinite(long double result)
{
    if (std::isnan(result))
        throw EInvalidOp();
    throw EOverflow();
}

void Extended::throwDivisionByZero(Extended dividend)
{
    if (dividend.m_value == 0 || std::isnan(dividend.m_value))
        throw EInvalidOp();
    throw EZeroDivide();
}

namespace {

// The building of 10^k is a chain of rounded products, so any 10^k can be had
// from the nearest earlier link. Every sixteenth link is kept; the rest are
// rebuilt from there with at most fifteen products.
constexpr int kLastFinitePower = 4932;
constexpr int kStride = 16;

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
    if (k > kLastFinitePower)
        throw EOverflow();  // the 4933rd product already leaves the range
    int built = k - k % kStride;
    Extended power = built == 0 ? Extended(1.0) : powerCheckpoints()[static_cast<std::size_t>(built / kStride)];
    for (; built < k; ++built)
        power = power * 10.0;
    return power;
}

}  // namespace algebra
