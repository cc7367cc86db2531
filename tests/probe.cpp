// probe: runs generated case tables against the real parse and display.
//
// One request per line on standard input, one answer per line on standard
// output. Fields are separated by whitespace in requests and by one tab in
// answers; texts travel as the lowercase hex of their UTF-8 bytes ("-" for the
// empty text) and separators as the two hex digits of their byte.
//
//   parse D T TEXT            ->  OK sign significand exponent double | FAIL kind message
//   format D BITS             ->  TEXT
//   calc D T M F1 F2 ... F6   ->  UNCHANGED | TEXT answer | FAIL kind message
//
// `significand` is the 64-bit significand in 16 hex digits, `exponent` the
// unbiased exponent (value = (-1)^sign * significand * 2^(exponent - 63); zero
// and denormals carry -16382), `double` the value rounded to double in 16 hex
// digits or OVERFLOW. `kind` is convert, overflow, zerodivide or invalid.
// `calc` presses the calculate button once with kind code M (a digit 0 to 6)
// and the six field texts; every press works on the same calculation, so the
// working values carry over from line to line as they do in the window.
// UNCHANGED answers a press with no kind chosen, which only shows the result
// line. A request that cannot be read gets ERROR and a reason.

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "numtext/number_text.h"

namespace {

using namespace algebra;

std::optional<std::string> fromHex(const std::string& hex)
{
    if (hex == "-")
        return std::string();
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = hex[j];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string toHex(const std::string& bytes)
{
    if (bytes.empty())
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4U];
        hex += digits[c & 0xFU];
    }
    return hex;
}

std::string hex64(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

const char* kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::Convert:
        return "convert";
    case FailureKind::ZeroDivide:
        return "zerodivide";
    case FailureKind::Invalid:
        return "invalid";
    case FailureKind::Overflow:
        return "overflow";
    }
    return "unknown";
}

struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

char separator(const std::string& hex)
{
    const auto byte = fromHex(hex);
    if (hex.size() != 2 || !byte)
        throw BadRequest("a separator is two hex digits");
    return (*byte)[0];
}

std::string text(const std::string& hex)
{
    const auto bytes = fromHex(hex);
    if (!bytes)
        throw BadRequest("a text is hex digits in pairs, or -");
    return *bytes;
}

std::string failed(const Failure& failure)
{
    return std::string("FAIL\t") + kindName(failure.kind()) + '\t' + toHex(failure.message());
}

std::string parse(const std::vector<std::string>& fields)
{
    if (fields.size() != 4)
        throw BadRequest("parse takes D T TEXT");
    DefaultFormatSettings = {separator(fields[1]), separator(fields[2])};
    const std::string input = text(fields[3]);
    try {
        const Extended value = StrToFloat(input);
        const Extended::Fields parts = value.fields();
        std::string stored;
        try {
            stored = hex64(std::bit_cast<std::uint64_t>(value.toDouble()));
        } catch (const EOverflow&) {
            stored = "OVERFLOW";
        }
        return "OK\t" + std::to_string(parts.negative ? 1 : 0) + '\t' + hex64(parts.significand) + '\t' +
               std::to_string(parts.exponent) + '\t' + stored;
    } catch (const Failure& failure) {
        return failed(failure);
    }
}

std::string format(const std::vector<std::string>& fields)
{
    if (fields.size() != 3 || fields[2].size() != 16)
        throw BadRequest("format takes D BITS, BITS being 16 hex digits");
    DefaultFormatSettings.DecimalSeparator = separator(fields[1]);
    const auto bytes = fromHex(fields[2]);
    if (!bytes)
        throw BadRequest("BITS must be hex digits");
    std::uint64_t bits = 0;
    for (const unsigned char c : *bytes)
        bits = (bits << 8U) | c;
    return toHex(FloatToStr(std::bit_cast<double>(bits)));
}

// The window of the probe: field texts from the request, the caption kept.
class ProbeWindow : public CalculationWindow {
public:
    std::array<std::string, 6> fields;
    std::string caption;

    std::string editText(int number) const override { return fields.at(static_cast<std::size_t>(number - 1)); }
    void setLabel7Caption(std::string_view text) override { caption = text; }
    void showLabel7() override {}
};

std::string calc(const std::vector<std::string>& fields)
{
    static Calculation calculation;
    static ProbeWindow window;

    if (fields.size() != 10 || fields[3].size() != 1 || fields[3][0] < '0' || fields[3][0] > '6')
        throw BadRequest("calc takes D T M F1 F2 F3 F4 F5 F6, M a digit 0 to 6");
    DefaultFormatSettings = {separator(fields[1]), separator(fields[2])};
    for (std::size_t i = 0; i < window.fields.size(); ++i)
        window.fields[i] = text(fields[4 + i]);
    calculation.M = fields[3][0] - '0';

    try {
        calculation.Button7Click(window);
    } catch (const Failure& failure) {
        return failed(failure);
    }
    if (calculation.M == 0)
        return "UNCHANGED";
    return "TEXT\t" + toHex(window.caption);
}

std::string answer(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;)
        fields.push_back(word);
    if (fields.empty())
        throw BadRequest("empty request");
    if (fields[0] == "parse")
        return parse(fields);
    if (fields[0] == "format")
        return format(fields);
    if (fields[0] == "calc")
        return calc(fields);
    throw BadRequest("unknown command " + fields[0]);
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    for (std::string line; std::getline(std::cin, line);) {
        try {
            std::cout << answer(line) << '\n';
        } catch (const BadRequest& bad) {
            std::cout << "ERROR\t" << bad.what() << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
