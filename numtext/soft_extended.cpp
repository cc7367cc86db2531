#include "numtext/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "numtext/failure.h"
#include "numtext/wide_integer.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace {

using detail::Uint128;

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFE;  // of the largest finite value
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63U;
constexpr std::uint64_t kHalf = kIntegerBit;  // one half of the last place, as rounding bits

// A nonzero finite value in a working form: value = significand * 2^(exponent - kBias - 63),
// the significand normalised (bit 63 set). The exponent is the biased one, but
// unbounded: below 1 for a denormal, and anywhere an operation takes it.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// Shifts the 128-bit number high:low right by `count` (at least 1), folding
// every bit shifted out into the lowest bit. Rounding looks only at whether
// the bits below the rounding position are less than, equal to or more than
// one half, and a folded bit keeps that answer for every such position above
// bit 0.
constexpr void shiftRightSticky(std::uint64_t& high, std::uint64_t& low, int count) noexcept
{
    if (count >= 128) {
        low = (high | low) != 0 ? 1 : 0;
        high = 0;
    } else if (count >= 64) {
        const auto inner = static_cast<unsigned>(count - 64);
        const std::uint64_t lost = low | (inner == 0 ? 0 : high << (64U - inner));
        low = (high >> inner) | (lost != 0 ? 1 : 0);
        high = 0;
    } else {
        const auto n = static_cast<unsigned>(count);
        const std::uint64_t lost = low << (64U - n);
        low = (high << (64U - n)) | (low >> n) | (lost != 0 ? 1 : 0);
        high >>= n;
    }
}

[[noreturn]] void raiseOverflow()
{
    throw EOverflow();
}

// Packs high * 2^(exponent - kBias - 63), with `low` the bits below high's
// last place (the lowest possibly a folded sticky bit), rounded to nearest,
// ties to even. `high` has bit 63 set. Results below the least normal number
// are shifted onto the denormal grid first and rounded there, once.
SoftExtended roundAndPack(bool negative, int exponent, std::uint64_t high, std::uint64_t low)
{
    if (exponent < 1) {
        shiftRightSticky(high, low, 1 - exponent);
        exponent = 0;
    }
    if (low > kHalf || (low == kHalf && (high & 1U) != 0)) {
        ++high;
        if (high == 0) {
            // Carried out of the significand: the next power of two.
            high = kIntegerBit;
            ++exponent;
        }
        // A denormal that rounds up to 2^63 has become the least normal
        // number; its integer bit says so to fromFields.
    }
    if (exponent > kMaxBiased)
        raiseOverflow();
    return SoftExtended::fromFields({negative, high, exponent == 0 ? 1 - kBias : exponent - kBias});
}

// The working form of a nonzero value; a denormal is normalised, its exponent
// going below 1.
constexpr Unpacked unpack(const SoftExtended::Fields& fields) noexcept
{
    const int shift = std::countl_zero(fields.significand);
    return {fields.negative, fields.exponent + kBias - shift, fields.significand << static_cast<unsigned>(shift)};
}

constexpr SoftExtended signedZero(bool negative) noexcept
{
    return SoftExtended::fromFields({negative, 0, 1 - kBias});
}

}  // namespace

SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b, bool subtract)
{
    const bool negativeA = a.isNegative();
    const bool negativeB = b.isNegative() != subtract;
    if (b.isZero()) {
        // Under rounding to nearest an exact zero sum is +0, unless both terms are -0.
        return a.isZero() ? signedZero(negativeA && negativeB) : a;
    }
    if (a.isZero())
        return subtract ? -b : b;

    Unpacked x = unpack(a.fields());
    Unpacked y = unpack(b.fields());
    y.negative = negativeB;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        const Unpacked larger = y;
        y = x;
        x = larger;
    }
    // x is the larger magnitude; align y to it, keeping what falls off as a sticky bit.
    std::uint64_t yHigh = y.significand;
    std::uint64_t yLow = 0;
    if (x.exponent != y.exponent)
        shiftRightSticky(yHigh, yLow, x.exponent - y.exponent);

    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int exponent = x.exponent;
    if (x.negative == y.negative) {
        low = yLow;
        high = x.significand + yHigh;
        if (high < yHigh) {
            // The sum carried into a 65th bit: one place to the right.
            low = (high << 63U) | (low >> 1U) | (low & 1U);
            high = (high >> 1U) | kIntegerBit;
            ++exponent;
        }
    } else {
        low = 0 - yLow;
        high = x.significand - yHigh - (yLow != 0 ? 1 : 0);
        if (high == 0 && low == 0)
            return signedZero(false);
        // Cancellation: normalise to the left. A sticky bit exists only when y
        // was shifted by two or more places, and then at most one place is
        // lost here, so the sticky bit stays far below the rounding position.
        if (high == 0) {
            high = low;
            low = 0;
            exponent -= 64;
        }
        const int shift = std::countl_zero(high);
        if (shift != 0) {
            const auto n = static_cast<unsigned>(shift);
            high = (high << n) | (low >> (64U - n));
            low <<= n;
            exponent -= shift;
        }
    }
    return roundAndPack(x.negative, exponent, high, low);
}

SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b)
{
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isZero() || b.isZero())
        return signedZero(negative);
    const Unpacked x = unpack(a.fields());
    const Unpacked y = unpack(b.fields());
    // Both significands lie in [2^63, 2^64), so the product lies in [2^126, 2^128).
    Uint128 product = detail::multiplyWide(x.significand, y.significand);
    int exponent = x.exponent + y.exponent - kBias + 1;
    if ((product.high & kIntegerBit) == 0) {
        product.high = (product.high << 1U) | (product.low >> 63U);
        product.low <<= 1U;
        --exponent;
    }
    return roundAndPack(negative, exponent, product.high, product.low);
}

SoftExtended SoftExtended::divide(SoftExtended a, SoftExtended b)
{
    if (b.isZero()) {
        if (a.isZero())
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isZero())
        return signedZero(negative);
    const Unpacked x = unpack(a.fields());
    const Unpacked y = unpack(b.fields());
    // The dividend is placed so that the quotient has exactly 64 bits.
    int exponent = x.exponent - y.exponent + kBias;
    Uint128 dividend{x.significand >> 1U, x.significand << 63U};
    if (x.significand < y.significand) {
        dividend = {x.significand, 0};
        --exponent;
    }
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = detail::divideWide(dividend, y.significand, remainder);
    // The bits below the quotient matter only as more than, exactly or less
    // than one half of its last place, or, once a denormal result is shifted,
    // as a sticky bit; the remainder tells all three.
    const std::uint64_t toNext = y.significand - remainder;
    const std::uint64_t low = remainder > toNext ? kHalf + 1 : remainder == toNext ? kHalf : remainder != 0 ? 1 : 0;
    return roundAndPack(negative, exponent, quotient, low);
}

SoftExtended SoftExtended::squareRoot(SoftExtended a)
{
    if (a.isZero())
        return a;
    if (a.isNegative())
        throw EInvalidOp();
    const Unpacked x = unpack(a.fields());
    // With e the unbiased exponent, value = s * 2^(e - 63). The significand
    // goes into a 128-bit radicand R, value = R * 2^(e - 126) for even e and
    // R * 2^(e - 127) for odd e, so that the power halves exactly and the
    // integer root of R has exactly 64 bits.
    const int unbiased = x.exponent - kBias;
    const bool odd = (unbiased & 1) != 0;
    const Uint128 radicand = odd ? Uint128{x.significand, 0} : Uint128{x.significand >> 1U, x.significand << 63U};
    const int exponent = (odd ? unbiased - 1 : unbiased) / 2 + kBias;

    // floor(sqrt(R)): the double root is within about 2^12 of it; start above
    // it, so that one Newton step lands on it or one above it.
    const double estimate = std::sqrt(static_cast<double>(radicand.high) * 0x1p64);
    std::uint64_t root = estimate >= 0x1p64 - 0x1p13 ? ~std::uint64_t{0}
                                                     : static_cast<std::uint64_t>(estimate) + (std::uint64_t{1} << 13U);
    if (radicand.high < root) {
        std::uint64_t unused = 0;
        const std::uint64_t quotient = detail::divideWide(radicand, root, unused);
        root = (root >> 1U) + (quotient >> 1U) + (root & quotient & 1U);
    }
    const auto squareExceeds = [&radicand](std::uint64_t r) {
        const Uint128 square = detail::multiplyWide(r, r);
        return square.high > radicand.high || (square.high == radicand.high && square.low > radicand.low);
    };
    while (squareExceeds(root))
        --root;
    while (root != ~std::uint64_t{0} && !squareExceeds(root + 1))
        ++root;

    // The remainder R - root^2 is at most 2 * root. The exact root is never a
    // half-way case; it lies above root + 1/2 exactly when the remainder
    // exceeds root.
    const Uint128 square = detail::multiplyWide(root, root);
    const std::uint64_t borrow = radicand.low < square.low ? 1 : 0;
    const Uint128 rest{radicand.high - square.high - borrow, radicand.low - square.low};
    std::uint64_t low = 0;
    if (rest.high != 0 || rest.low > root)
        low = kHalf + 1;
    else if (rest.low != 0)
        low = 1;
    return roundAndPack(false, exponent, root, low);
}

SoftExtended SoftExtended::truncate(SoftExtended a) noexcept
{
    const int unbiased = a.biasedExponent() - kBias;
    if (unbiased >= 63)
        return a;  // no fraction bits
    if (unbiased < 0)
        return signedZero(a.isNegative());
    const std::uint64_t fractionMask = (std::uint64_t{1} << static_cast<unsigned>(63 - unbiased)) - 1;
    a.m_significand &= ~fractionMask;
    return a;
}

int SoftExtended::toInt() const noexcept
{
    const int unbiased = biasedExponent() - kBias;
    if (unbiased < 0)
        return 0;
    const auto magnitude = static_cast<int>(m_significand >> static_cast<unsigned>(63 - unbiased));
    return isNegative() ? -magnitude : magnitude;
}

double SoftExtended::toDouble() const
{
    const std::uint64_t sign = isNegative() ? kIntegerBit : 0;
    if (isZero())
        return std::bit_cast<double>(sign);
    const Unpacked x = unpack(fields());
    const int unbiased = x.exponent - kBias;  // value = s * 2^(unbiased - 63)
    if (unbiased > 1023)
        raiseOverflow();

    // Double keeps 53 bits of a normal value, fewer of a denormal one: the
    // grid of double's denormals is 2^-1074.
    const int dropped = unbiased >= -1022 ? 11 : 11 + (-1022 - unbiased);
    std::uint64_t kept = 0;
    std::uint64_t rest = 0;  // the dropped bits, aligned to the top
    if (dropped < 64) {
        kept = x.significand >> static_cast<unsigned>(dropped);
        rest = x.significand << static_cast<unsigned>(64 - dropped);
    } else if (dropped == 64) {
        rest = x.significand;
    } else {
        rest = 1;  // far below half of the least denormal
    }
    if (rest > kHalf || (rest == kHalf && (kept & 1U) != 0))
        ++kept;

    // The exponent field and the significand bits add up: a rounding carry, or
    // a denormal rounded up to the least normal, moves into the exponent.
    std::uint64_t bits = kept;
    if (unbiased >= -1022)
        bits += static_cast<std::uint64_t>(unbiased + 1022) << 52U;
    if (bits >= std::uint64_t{0x7FF} << 52U)
        raiseOverflow();
    return std::bit_cast<double>(sign | bits);
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
