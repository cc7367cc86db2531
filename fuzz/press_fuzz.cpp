// Presses of the calculate button with any kind and any field texts, in
// sequence on one calculation, as a pupil could make them.
//
// Input: records of a kind byte and six texts, each text ended by a 0x00 byte.
// Properties: each press ends in an answer or in one of the four failures with
// its exact message; a failure leaves the result line as it was; no other
// exception escapes; the floating-point environment is the same after every
// press as before it.

#include <array>
#include <cfenv>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "fuzz/fuzz_target.h"
#include "numtext/number_text.h"

namespace {

using namespace algebra;

class FuzzWindow : public CalculationWindow {
public:
    std::array<std::string, 6> fields;
    std::string caption;
    bool shown = false;
    bool captionSet = false;

    std::string editText(int number) const override { return fields.at(static_cast<std::size_t>(number - 1)); }
    void setLabel7Caption(std::string_view text) override
    {
        caption = text;
        captionSet = true;
    }
    void showLabel7() override { shown = true; }
};

bool isRefusalOfAField(const std::string& message, const FuzzWindow& window)
{
    for (const std::string& field : window.fields) {
        if (message == '"' + field + "\" is an invalid float")
            return true;
    }
    return false;
}

// The environment a press must hand back: rounding mode and raised flags, and
// on glibc for x86 the x87 control word and MXCSR as well.
struct FloatState {
    int rounding = 0;
    int flags = 0;
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
    unsigned controlWord = 0;
    unsigned mxcsr = 0;
#endif

    static FloatState now()
    {
        FloatState state;
        state.rounding = std::fegetround();
        state.flags = std::fetestexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
        std::fenv_t environment{};
        std::fegetenv(&environment);
        state.controlWord = environment.__control_word;
#if defined(__x86_64__)
        state.mxcsr = environment.__mxcsr;
#endif
#endif
        return state;
    }
    bool operator==(const FloatState&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int kRoundings[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    DefaultFormatSettings = {'.', ','};
    Calculation calculation;
    FuzzWindow window;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    while (!input.empty()) {
        const auto selector = static_cast<unsigned char>(input.front());
        input.remove_prefix(1);
        calculation.M = selector % 7;
        if ((selector & 0x80U) != 0)
            DefaultFormatSettings = {',', '\xA0'};
        for (std::string& field : window.fields) {
            const std::size_t end = input.find('\0');
            field = std::string(input.substr(0, end));
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        }

        std::fesetround(kRoundings[(selector >> 3U) % 4]);
        const FloatState before = FloatState::now();
        const std::string captionBefore = window.caption;
        window.shown = false;
        window.captionSet = false;
        try {
            calculation.Button7Click(window);
            FUZZ_CHECK(window.shown);
            FUZZ_CHECK(window.captionSet == (calculation.M != 0));
            FUZZ_CHECK(calculation.M == 0 || !window.caption.empty());
        } catch (const Failure& failure) {
            switch (failure.kind()) {
            case FailureKind::Convert:
                FUZZ_CHECK(isRefusalOfAField(failure.message(), window));
                break;
            case FailureKind::ZeroDivide:
                FUZZ_CHECK(failure.message() == "Division by zero");
                break;
            case FailureKind::Invalid:
                FUZZ_CHECK(failure.message() == "Invalid floating point operation");
                break;
            case FailureKind::Overflow:
                FUZZ_CHECK(failure.message() == "Floating point overflow");
                break;
            }
            FUZZ_CHECK(!window.shown);
            FUZZ_CHECK(window.caption == captionBefore);
        } catch (...) {
            FUZZ_CHECK(!"an exception other than a failure escaped the press");
        }
        FUZZ_CHECK(FloatState::now() == before);
        std::fesetround(FE_TONEAREST);
    }
    return 0;
}
