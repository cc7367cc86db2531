// The display of any 64-bit pattern.
//
// Input: eight bytes of a double, then a byte choosing the decimal separator.
// Properties: at most 22 characters from the digits, "-", "E" and the
// separator, or one of the three special texts; parsed back under the same
// separator, the text gives the input within what 15 significant digits allow.

#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "numtext/number_text.h"

namespace {

using namespace algebra;

Extended magnitude(Extended value)
{
    return value.isNegative() ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    double input = 0;
    std::memcpy(&input, data, sizeof input);
    const char decimal = size > 8 && (data[8] & 1U) != 0 ? ',' : '.';
    DefaultFormatSettings = {decimal, decimal == '.' ? ',' : '\xA0'};

    const std::string text = FloatToStr(input);
    if (std::isnan(input)) {
        FUZZ_CHECK(text == "Nan");
        return 0;
    }
    if (std::isinf(input)) {
        FUZZ_CHECK(text == (input > 0 ? "+Inf" : "-Inf"));
        return 0;
    }
    FUZZ_CHECK(!text.empty() && text.size() <= 22);
    for (const char c : text)
        FUZZ_CHECK((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == decimal);

    // Compared in the extended format: the text of the largest double lies
    // beyond the double range.
    const Extended back = StrToFloat(text);
    const Extended difference = magnitude(back - input);
    const Extended allowed = magnitude(Extended(input)) * 1e-14;
    FUZZ_CHECK(difference <= allowed || difference <= Extended(5e-324));
    return 0;
}
