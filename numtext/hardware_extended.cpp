/*
 * Splits a hardware long double into sign, significand and exponent, rebuilds it from them, and
 * picks the exception for a refused result. Both conversions copy bytes in one shared layout, so
 * they must change together. The header's operators call the throwing functions only after their
 * own tests fail.
 */
#include <cfloat>

#if LDBL_MANT_DIG == 64

#include "numtext/hardware_extended.h"

#include <array>
#include <cstring>

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

HardwareExtended::Fields HardwareExtended::fields() const noexcept
{
    // x86 layout: the significand in the low eight bytes, then sign and biased exponent.
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &m_value, sizeof m_value);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes.data(), sizeof significand);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8U);
    const int biased = static_cast<int>(top & 0x7FFFU);
    // Biased 0 has the same scale as biased 1, so both report -16382.
    return {(top & 0x8000U) != 0, significand, biased == 0 ? -16382 : biased - 16383};
}

HardwareExtended HardwareExtended::fromFields(Fields fields) noexcept
{
    // At exponent -16382 the integer bit decides: significand 2^63 is stored with biased exponent
    // 1, anything smaller with 0.
    const int biased = fields.exponent == -16382 && (fields.significand >> 63U) == 0 ? 0 : fields.exponent + 16383;
    const unsigned top = (fields.negative ? 0x8000U : 0U) | (static_cast<unsigned>(biased) & 0x7FFFU);
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &fields.significand, sizeof fields.significand);
    bytes[8] = static_cast<unsigned char>(top & 0xFFU);
    bytes[9] = static_cast<unsigned char>(top >> 8U);
    long double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return HardwareExtended(value, Raw{});
}

void HardwareExtended::throwNotFinite(long double result)
{
    // The caller has already excluded finite results, so whatever is not NaN here is an infinity.
    if (std::isnan(result))
        throw EInvalidOp();
    throw EOverflow();
}

void HardwareExtended::throwDivisionByZero(HardwareExtended dividend)
{
    if (dividend.m_value == 0 || std::isnan(dividend.m_value))
        throw EInvalidOp();
    throw EZeroDivide();
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra

#endif
