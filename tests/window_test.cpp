// The window's rules without a toolkit: the failure texts, the application
// title, the captions, the failure handler, the control table, the handlers of
// the main window and the script language of the behaviour rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/problem_kinds.h"
#include "numtext/failure.h"
#include "tests/expect_failure.h"
#include "tests/separator_scope.h"
#include "window/application_title.h"
#include "window/captions.h"
#include "window/controls.h"
#include "window/failure_handler.h"
#include "window/failure_text.h"
#include "window/main_form.h"
#include "window/script.h"

namespace algebra {
namespace {

using Lines = std::vector<std::string>;

// Begins with two line breaks, so the tests append it straight to a first part and get the blank
// line between. An empty message gives a text that starts with these breaks.
const std::string kChoices =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

std::string repeated(std::string_view text, int times)
{
    // Appends text as it is, whatever its length in bytes, so the number of repeats is the number
    // of characters when text is a single character.
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Code page 1251 for the Cyrillic small letters а to я (0xE0 to 0xFF), every
// other byte as Latin-1: enough of a system code page to tell decoders apart.
std::string cyrillicToUtf8(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        // char may be signed, and then the byte E0 would be -32 and fail the test below; the cast
        // makes it 224.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE0) {
            // The 32 letters lie in the same order in both codings, so an offset is enough: E0
            // gives U+0430 and FF gives U+044F.
            const unsigned codePoint = 0x430U + (byte - 0xE0U);
            // Two bytes hold the code points from U+0080 to U+07FF: the upper bits go into the
            // byte that starts from C0, the lower six into the one that starts from 80. U+0430
            // becomes D0 B0 and U+044F becomes D1 8F.
            result += static_cast<char>(0xC0U | (codePoint >> 6U));
            result += static_cast<char>(0x80U | (codePoint & 0x3FU));
        } else {
            // One byte at a time, so a byte below 80 stays itself and one from 80 to DF becomes
            // two bytes.
            result += latin1ToUtf8(std::string_view(&c, 1));
        }
    }
    return result;
}

// A decoder that must not be asked: the message was UTF-8 already.
std::string refusingDecoder(std::string_view)
{
    // Returns something recognisable rather than failing: if composing asks for it, "decoded"
    // stands where the message should be and the row's comparison fails.
    return "decoded";
}

// ---------------------------------------------------------------------------
// The failure text.

struct ComposeCase {
    const char* rule;
    std::string message;
    std::string firstPart;  // what comes before the two "Press" lines
};

TEST(ComposeFailureText, MessageFullStopAndLineBreaks)
{
    // ED A0 80 has the shape of a three-byte sequence but names a surrogate, so it is no valid
    // UTF-8 and each byte is read as Latin-1, which gives three characters. E9 0A E9 is decoded as
    // well, and its lone LF still becomes CR LF. Markup is passed on as it stands, neither removed
    // nor escaped.
    const ComposeCase cases[] = {
        {"conversion failure", "\"abc\" is an invalid float", "\"abc\" is an invalid float."},
        {"division by zero", "Division by zero", "Division by zero."},
        {"final full stop kept single", "Ends here.", "Ends here."},
        {"empty message", "", ""},
        {"CR", "a\rb", "a\r\nb."},
        {"LF", "a\nb", "a\r\nb."},
        {"CR LF", "a\r\nb", "a\r\nb."},
        {"LF CR", "a\n\rb", "a\r\nb."},
        {"LF LF", "a\n\nb", "a\r\n\r\nb."},
        {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb."},
        {"line break last", "a\n", "a\r\n."},
        {"full stop before a line break", "a.\n", "a.\r\n."},
        {"markup stays text", "\"<b>x</b><img src=x>\" is an invalid float",
         "\"<b>x</b><img src=x>\" is an invalid float."},
        {"Cyrillic UTF-8", "\"абв\" is an invalid float", "\"абв\" is an invalid float."},
        {"not UTF-8: 8-bit text", "\"\xE9t\xE9\" is an invalid float", "\"été\" is an invalid float."},
        {"not UTF-8: a surrogate's bytes taken one by one", "\xED\xA0\x80", "í\u00A0\u0080."},
        {"not UTF-8: the line breaks of the decoded text", "\xE9\n\xE9", "é\r\né."},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Called without a decoder, so a message that is not UTF-8 falls back to Latin-1: E9 74 E9
        // gives "été".
        EXPECT_EQ(composeFailureText(c.message), c.firstPart + kChoices);
    }
}

TEST(ComposeFailureText, DecoderOnlyForTextThatIsNotUtf8)
{
    struct Case {
        const char* rule;
        std::string message;
        AnsiDecoder decoder;
        std::string firstPart;
    };
    // The last three rows pass a decoder whose output would be wrong in them. Cyrillic in UTF-8,
    // plain ASCII and the empty message are all valid UTF-8 and go past it; the empty message gets
    // no full stop either.
    const Case cases[] = {
        {"the system's code page", "\"\xE0\xE1\xE2\" is an invalid float", cyrillicToUtf8,
         "\"абв\" is an invalid float."},
        {"Latin-1 by default", "\"\xE0\xE1\xE2\" is an invalid float", latin1ToUtf8, "\"àáâ\" is an invalid float."},
        {"UTF-8 is not decoded", "\"абв\" is an invalid float", refusingDecoder, "\"абв\" is an invalid float."},
        {"ASCII is not decoded", "Division by zero", refusingDecoder, "Division by zero."},
        {"the empty message is not decoded", "", refusingDecoder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(composeFailureText(c.message, c.decoder), c.firstPart + kChoices);
    }
}

TEST(IsValidUtf8, WellFormedAndMalformedSequences)
{
    struct Case {
        const char* rule;
        std::string text;
        bool valid;
    };
    // A sequence has to be the shortest for its code point. E0 9F BF would be U+07FF, which fits
    // in two bytes, and F0 8F BF BF would be U+FFFF, which fits in three, so both are refused. F4
    // 8F BF BF is the highest code point, U+10FFFF, and F4 90 80 80 would be the one after it. A
    // sequence cut short at the end of the text is refused too: E2 82 lacks its third byte.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "Division by zero", true},
        {"two bytes", "абв", true},
        {"least two-byte form", "\xC2\x80", true},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"first after the surrogates", "\xEE\x80\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"overlong two bytes for /", "\xC0\xAF", false},
        {"overlong two bytes, C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong three bytes, highest", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"high surrogate", "\xED\xA0\x80", false},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
        {"continuation without a lead", "a\x80", false},
        {"truncated two bytes", "\xD0", false},
        {"truncated three bytes", "\xE2\x82", false},
        {"truncated four bytes", "\xF0\x9F\x98", false},
        {"lead before ASCII",
         "\xD0"
         "a",
         false},
        {"8-bit text", "\xE9t\xE9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
    }
}

TEST(Latin1ToUtf8, EachByteItsOwnCodePoint)
{
    struct Case {
        const char* rule;
        std::string text;
        std::string utf8;
    };
    // The bytes 80 to 9F are control characters in Latin-1, not the printable signs that some
    // Windows code pages put there: 80 becomes U+0080, in bytes C2 80. FF, the highest byte,
    // becomes U+00FF, in bytes C3 BF.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII unchanged", "abc\r\n", "abc\r\n"},
        {"0x80", "\x80", "\u0080"},
        {"no-break space", "\xA0", "\u00A0"},
        {"0xE9", "\xE9t\xE9", "été"},
        {"0xFF", "\xFF", "ÿ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(latin1ToUtf8(c.text), c.utf8);
    }
}

TEST(ShortenForDisplay, FourHundredCodePointsOrTenLines)
{
    const std::string tenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    // One code point in four bytes, which tells counting characters from counting bytes.
    const std::string emoji = "\U0001F600";
    const std::string x400 = repeated("x", 400);
    struct Case {
        const char* rule;
        std::string firstPart;
        std::string shownPart;
    };
    // The ellipsis comes on top of the limit: 401 x's give 400 x's and the ellipsis. The break
    // between two runs of 200 adds two bytes but no characters, so that row stays at exactly 400
    // and is not cut.
    const Case cases[] = {
        {"short", "Division by zero.", "Division by zero."},
        {"400 characters", x400, x400},
        {"401 characters", x400 + "x", x400 + "…"},
        {"line breaks do not count as characters", repeated("x", 200) + "\r\n" + repeated("y", 200),
         repeated("x", 200) + "\r\n" + repeated("y", 200)},
        {"ten lines", tenLines, tenLines},
        {"eleven lines", tenLines + "\r\n11", tenLines + "…"},
        {"four-byte character kept whole", repeated("x", 399) + emoji + "yz", repeated("x", 399) + emoji + "…"},
        {"four-byte character left out whole", x400 + emoji, x400 + "…"},
        {"two-byte characters counted once", repeated("я", 401), repeated("я", 400) + "…"},
        {"megabyte", repeated("9", 1 << 20), repeated("9", 400) + "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The choices stay whole behind the shortened part, so a long message cannot push out the
        // lines that say what the buttons do.
        EXPECT_EQ(shortenForDisplay(c.firstPart + kChoices), c.shownPart + kChoices);
    }
}

TEST(ShortenForDisplay, TextWithoutTheChoices)
{
    // There are no choices to set aside here, so the limit falls on the text as a whole.
    EXPECT_EQ(shortenForDisplay(repeated("x", 401)), repeated("x", 400) + "…");
    EXPECT_EQ(shortenForDisplay(""), "");
}

// ---------------------------------------------------------------------------
// The application title and the captions.

TEST(ApplicationTitle, NameWithoutDirectoryAndExtension)
{
    struct Case {
        const char* rule;
        std::string_view path;
        std::string_view title;
    };
    // The name starts after the last backslash, slash or colon, whatever the platform: "/x/a:b.c"
    // leaves "b.c". Then the last dot goes with what follows it, so "name.tar.gz" keeps "name.tar"
    // and ".solver" keeps nothing. The dot has to be looked for in the name alone, or the one in
    // "/opt/a.b/solver" would cut the path there.
    const Case cases[] = {
        {"Windows path", "C:\\Programs\\solver.exe", "solver"},
        {"Linux path", "/usr/bin/algebra-solver", "algebra-solver"},
        {"no directory", "solver.exe", "solver"},
        {"drive only", "D:solver.exe", "solver"},
        {"dot in a directory", "/opt/a.b/solver", "solver"},
        {"last dot starts the extension", "/x/name.tar.gz", "name.tar"},
        {"colon in the name", "/x/a:b.c", "b"},
        {"mixed separators", "C:\\x/y\\z.exe", "z"},
        {"hidden file", "/x/.solver", ""},
        {"trailing dot", "/x/solver.", "solver"},
        {"Cyrillic name", "/x/решатель.bin", "решатель"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(applicationTitle(c.path), c.title);
    }
}

TEST(CaptionLines, EveryLineBreakStartsALine)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        Lines lines;
    };
    // A CR and an LF in either order are one break; two CRs are two, with an empty line between. A
    // break at the end opens a last, empty line, but an empty caption has no lines at all rather
    // than one empty line.
    const Case cases[] = {
        {"empty caption", "", {}},
        {"one line", "X = 2.5", {"X = 2.5"}},
        {"CR LF, LF, CR and LF CR each break once",
         "one\r\ntwo\nthree\rfour\n\rfive",
         {"one", "two", "three", "four", "five"}},
        {"CR CR breaks twice", "a\r\rb", {"a", "", "b"}},
        {"line break last", "a\r\n", {"a", ""}},
        {"spaces at the ends of lines kept",
         "Линейное \r\nуравнение,\r\nax+b=0",
         {"Линейное ", "уравнение,", "ax+b=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(captionLines(c.caption), c.lines);
    }
}

TEST(WithoutAccessKeyMarks, MarksNotDrawn)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        std::string_view drawn;
    };
    // Read from left to right: in "&&&x" the first two make one drawn "&", and the third marks the
    // x and goes. A mark with nothing after it goes too.
    const Case cases[] = {
        {"no mark", "Выполнить расчет", "Выполнить расчет"},
        {"mark before a Cyrillic letter", "&Файл", "Файл"},
        {"doubled mark", "a&&b", "a&b"},
        {"doubled mark, then a mark", "&&&x", "&x"},
        {"mark at the end dropped", "ab&", "ab"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(withoutAccessKeyMarks(c.caption), c.drawn);
    }
}

TEST(SpokenCaption, TileCaptionsReadAsOneLine)
{
    const std::map<std::string_view, std::string_view> spoken = {
        {"Label8", "Линейное уравнение, ax+b=0"},         {"Label9", "Уравнение с модулем, a|x|=b"},
        {"Label10", "Квадратное уравнение, ax^2+bx+c=0"}, {"Label11", "Система линейных уравнений, ax+by=c"},
        {"Label12", "Линейное неравенство, ax+b>0"},      {"Label13", "Квадратное неравенство, ax^2+bx+c>0"},
    };
    for (const auto& [label, text] : spoken) {
        SCOPED_TRACE(label);
        // The index is used without a test, so the labels listed above have to be names from the
        // control table.
        EXPECT_EQ(spokenCaption(kControls[*controlIndex(label)].caption), text);
    }
}

TEST(SpokenCaption, BlanksRunTogether)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        std::string_view spoken;
    };
    // A run of mixed blanks becomes one space: the no-break space, two bytes in UTF-8, joins the
    // plain space after it. Access-key marks go as well, so "&Файл \r\nправка" reads "Файл
    // правка". Blanks at the ends leave nothing behind, and a caption of blanks alone becomes
    // empty.
    const Case cases[] = {
        {"blanks at the ends dropped", " \r\n a b\t\r\n", "a b"},
        {"tabs and line breaks one space", "a\t\tb\n\rc", "a b c"},
        {"no-break space is a blank", "a\u00A0 b", "a b"},
        {"access-key mark removed", "&Файл \r\nправка", "Файл правка"},
        {"only blanks", " \r\n ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(spokenCaption(c.caption), c.spoken);
    }
}

// ---------------------------------------------------------------------------
// The failure handler.

// What the failure handler asked of the front-end, in order.
class FakeHost : public FailureHost {
public:
    // Holds the requests that act on the front-end. Asking for the title or the decoder leaves no
    // entry, so the tests do not fix how often the handler does that.
    Lines calls;
    // What the user does in the dialog: by default answers OK.
    std::function<FailureAnswer()> answer = [] { return FailureAnswer::Ok; };
    // A dialog that cannot wait, as in a web page: it opens and the answer comes later.
    bool answersLater = false;

    std::string applicationTitle() const override { return "solver"; }
    void endMouseCapture() override { calls.push_back("end capture"); }
    std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) override
    {
        // Recorded first, since answer() may throw or report another failure; either way the
        // dialog has to stand in the list before what follows from it.
        calls.push_back("dialog " + caption + ": " + body);
        // No value means that the dialog is open and unanswered. answer() is then not called, and
        // the test gives the answer to answerFailureDialog() itself.
        if (answersLater)
            return std::nullopt;
        return answer();
    }
    // Ends nothing, so the handler gets control back and can be tested after its end.
    void endProgram(int exitCode) override { calls.push_back("end program " + std::to_string(exitCode)); }
    AnsiDecoder ansiDecoder() const override { return cyrillicToUtf8; }
};

std::exception_ptr divisionByZero()
{
    return std::make_exception_ptr(EZeroDivide());
}

// Needs kChoices to be initialised first, which holds because both stand in this file with
// kChoices above. The text is the one showFailureDialog() records: the title, a colon, the message
// with its full stop, then the choices.
const std::string kDialog = "dialog solver: Division by zero." + kChoices;

enum class Dialog {
    Ok,
    Cancel,
    FailsThenOk,      // another failure reaches the handler while the dialog is up; the dialog then answers OK
    FailsThenCancel,  // the same, then Cancel
    Throws,           // showing the dialog raises a failure itself
};

// Rows fill these fields by position. The two flags are both bool and the two answers share a
// type, so a changed order would still compile and silently change what a row says.
struct HandlerCase {  // NOLINT(clang-analyzer-optin.performance.Padding): fields in the order a row reads
    const char* rule;
    bool initialized;
    bool terminated;
    Dialog dialog;
    FailureAnswer first;
    // Together with first, this tells three outcomes apart: shown and gone on, shown and ended,
    // not shown.
    Lines callsAfterFirst;
    FailureAnswer second;  // a later failure, the dialog answered with OK
    Lines callsAfterSecond;
};

TEST(FailureHandler, ReportsAndEnds)
{
    const Lines shownOnce = {"end capture", kDialog};
    // Serves for both reports of a row: after an end the second failure adds nothing, not even
    // "end capture", so the same three calls must still stand.
    const Lines endedInDialog = {"end capture", kDialog, "end program 0"};
    const HandlerCase cases[] = {
        {"OK goes on, and the next failure is shown too",
         true,
         false,
         Dialog::Ok,
         FailureAnswer::Ok,
         shownOnce,
         FailureAnswer::Ok,
         {"end capture", kDialog, "end capture", kDialog}},
        {"Cancel ends with 0, and nothing is shown after", true, false, Dialog::Cancel, FailureAnswer::Cancel,
         endedInDialog, FailureAnswer::Cancel, endedInDialog},
        {"a failure while the dialog is up ends once with 0", true, false, Dialog::FailsThenOk, FailureAnswer::Cancel,
         endedInDialog, FailureAnswer::Cancel, endedInDialog},
        {"a failure while the dialog is up, then Cancel: ends once", true, false, Dialog::FailsThenCancel,
         FailureAnswer::Cancel, endedInDialog, FailureAnswer::Cancel, endedInDialog},
        {"a dialog that fails ends with 0", true, false, Dialog::Throws, FailureAnswer::Cancel, endedInDialog,
         FailureAnswer::Cancel, endedInDialog},
        {"not initialised: nothing shown, goes on",
         false,
         false,
         Dialog::Cancel,
         FailureAnswer::Ok,
         {"end capture"},
         FailureAnswer::Ok,
         {"end capture", "end capture"}},
        {"main window closed: nothing shown, goes on",
         true,
         true,
         Dialog::Cancel,
         FailureAnswer::Ok,
         {"end capture"},
         FailureAnswer::Ok,
         {"end capture", "end capture"}},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeHost host;
        FailureHandler handler(host);
        // Without the first mark, or with the second, no dialog is shown, but the mouse capture is
        // still ended and the report returns OK. Those rows set the dialog to Cancel, so a dialog
        // shown by mistake would change the result as well as the calls.
        if (c.initialized)
            handler.markInitialized();
        if (c.terminated)
            handler.markTerminated();
        FailureAnswer inner = FailureAnswer::Ok;
        // Captures by reference: the lambda writes inner and calls the handler while its report()
        // is still running. Both live to the end of this turn of the loop.
        host.answer = [&]() {
            switch (c.dialog) {
            case Dialog::Ok:
                return FailureAnswer::Ok;
            case Dialog::Cancel:
                return FailureAnswer::Cancel;
            case Dialog::FailsThenOk:
                inner = handler.report(std::make_exception_ptr(EInvalidOp()));
                return FailureAnswer::Ok;
            case Dialog::FailsThenCancel:
                inner = handler.report(std::make_exception_ptr(EInvalidOp()));
                return FailureAnswer::Cancel;
            case Dialog::Throws:
                // Leaves showFailureDialog() as an exception inside report(). The handler has to
                // catch it: the row expects Cancel as a plain return value, and one "end program
                // 0".
                throw std::runtime_error("no dialog");
            }
            // Reached by none of the values above; it gives the lambda a result if the enum grows.
            return FailureAnswer::Ok;
        };

        EXPECT_EQ(handler.report(divisionByZero()), c.first);
        EXPECT_EQ(host.calls, c.callsAfterFirst);
        EXPECT_EQ(handler.handlingFailure(), c.first == FailureAnswer::Cancel);
        // halting() and handlingFailure() agree once a report has returned with its answer. They
        // differ in meaning while a dialog is open: AnswerThatComesLater finds handlingFailure()
        // true before anything has ended.
        EXPECT_EQ(handler.halting(), c.first == FailureAnswer::Cancel);
        if (c.dialog == Dialog::FailsThenOk || c.dialog == Dialog::FailsThenCancel) {
            EXPECT_EQ(inner, FailureAnswer::Cancel);
        }

        // A second dialog would be answered with OK, so a Cancel in c.second is the handler's
        // memory of the end, not the user's choice.
        host.answer = [] { return FailureAnswer::Ok; };
        EXPECT_EQ(handler.report(divisionByZero()), c.second);
        EXPECT_EQ(host.calls, c.callsAfterSecond);
    }
}

// A dialog that cannot wait for the user: the report stays open until the
// answer comes, and acts on it then as on an answer given at once.
TEST(FailureHandler, AnswerThatComesLater)
{
    enum class Meanwhile {
        Nothing,
        AnotherFailure,  // a failure reaches the handler before the answer
    };
    struct Case {
        const char* rule;
        Meanwhile meanwhile;
        FailureAnswer given;
        // Need not be the answer given: in the third row the user answers OK but the outcome is
        // Cancel, because the failure in between has already decided on the end.
        FailureAnswer outcome;
        Lines calls;
        bool nextShown;  // a later failure shows the dialog again
    };
    const Case cases[] = {
        {"OK goes on, and the next failure is shown too",
         Meanwhile::Nothing,
         FailureAnswer::Ok,
         FailureAnswer::Ok,
         {"end capture", kDialog},
         true},
        {"Cancel ends with 0",
         Meanwhile::Nothing,
         FailureAnswer::Cancel,
         FailureAnswer::Cancel,
         {"end capture", kDialog, "end program 0"},
         false},
        {"a failure before the answer ends once with 0; the answer changes nothing",
         Meanwhile::AnotherFailure,
         FailureAnswer::Ok,
         FailureAnswer::Cancel,
         {"end capture", kDialog, "end program 0"},
         false},
        {"a failure before a Cancel ends once",
         Meanwhile::AnotherFailure,
         FailureAnswer::Cancel,
         FailureAnswer::Cancel,
         {"end capture", kDialog, "end program 0"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeHost host;
        // Set before the report, or the default answer would settle the failure at once and
        // nothing would be left open.
        host.answersLater = true;
        FailureHandler handler(host);
        handler.markInitialized();

        // The report cannot wait, so it returns OK with the question still open. A caller that
        // must know whether the user has really answered has to ask awaitingAnswer().
        EXPECT_EQ(handler.report(divisionByZero()), FailureAnswer::Ok);
        EXPECT_TRUE(handler.awaitingAnswer());
        EXPECT_TRUE(handler.handlingFailure());
        if (c.meanwhile == Meanwhile::AnotherFailure) {
            // A failure while another is open is fatal whatever the user would say: the report
            // returns Cancel without waiting, and the OK in the third row can no longer change it.
            EXPECT_EQ(handler.report(std::make_exception_ptr(EInvalidOp())), FailureAnswer::Cancel);
        }

        EXPECT_EQ(handler.answerFailureDialog(c.given), c.outcome);
        EXPECT_EQ(host.calls, c.calls);
        // The answer closes the question in every row. What differs is handlingFailure(), which
        // goes back to false after OK and stays true after an end.
        EXPECT_FALSE(handler.awaitingAnswer());
        EXPECT_EQ(handler.handlingFailure(), c.outcome == FailureAnswer::Cancel);

        // An answer with no dialog open does nothing.
        EXPECT_EQ(handler.answerFailureDialog(FailureAnswer::Cancel), c.outcome);
        EXPECT_EQ(host.calls, c.calls);

        // Leaves the list to the later failure. After OK that one is shown again, with the capture
        // ended first; after an end it leaves no call at all.
        host.calls.clear();
        handler.report(divisionByZero());
        EXPECT_EQ(host.calls, c.nextShown ? (Lines{"end capture", kDialog}) : Lines{});
    }
}

// Two ways to the same end. A Cancel from the user sets noMoreFailureMessages(); a second failure
// during the dialog halts the program without setting it. Code that asks whether the program is
// ending therefore has to use halting().
TEST(FailureHandler, CancelSetsNoMoreFailureMessages)
{
    FakeHost host;
    FailureHandler handler(host);
    handler.markInitialized();
    host.answer = [] { return FailureAnswer::Cancel; };
    handler.report(divisionByZero());
    EXPECT_TRUE(handler.noMoreFailureMessages());

    FakeHost halted;
    FailureHandler second(halted);
    second.markInitialized();
    halted.answer = [&] {
        // Depends on the handler showing no dialog for a failure inside a dialog. If it did, this
        // lambda would answer that one as well and call itself without end.
        second.report(divisionByZero());
        return FailureAnswer::Ok;
    };
    second.report(divisionByZero());
    EXPECT_TRUE(second.halting());
    EXPECT_FALSE(second.noMoreFailureMessages());
}

TEST(FailureHandler, BodyComposedFromTheMessage)
{
    struct Case {
        const char* rule;
        std::exception_ptr failure;
        std::string firstPart;
    };
    // EConvertError is given the offending text and builds the message around it. The bytes E0 E1
    // E2 come out as "абв" because the handler uses the host's decoder; Latin-1 would give "àáâ".
    // The int 42 has no message to read, so a fixed one stands in.
    const Case cases[] = {
        {"conversion failure", std::make_exception_ptr(EConvertError("abc")), "\"abc\" is an invalid float."},
        {"a message in the system's code page", std::make_exception_ptr(std::runtime_error("\xE0\xE1\xE2")), "абв."},
        {"not a std::exception", std::make_exception_ptr(42), "Unknown failure."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeHost host;
        FailureHandler handler(host);
        handler.markInitialized();
        handler.report(c.failure);
        EXPECT_EQ(host.calls, (Lines{"end capture", "dialog solver: " + c.firstPart + kChoices}));
    }
}

TEST(FailureHandler, MessageOf)
{
    // The messages come without the full stop that the dialog shows: it is added when the body is
    // composed.
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(EOverflow())), "Floating point overflow");
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(std::logic_error("x"))), "x");
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(42)), "Unknown failure");
    EXPECT_EQ(FailureHandler::messageOf(nullptr), "Unknown failure");
}

TEST(FailureHandler, StartUpExitCode)
{
    // Start-up has its own codes: OK does not mean success here but gives 217, and Cancel gives 0,
    // as it does from the dialog of a running program.
    EXPECT_EQ(FailureHandler::startUpExitCode(FailureAnswer::Ok), 217);
    EXPECT_EQ(FailureHandler::startUpExitCode(FailureAnswer::Cancel), 0);
}

// ---------------------------------------------------------------------------
// The control table against the design.

const Control& control(std::string_view name)
{
    // Only for names in the table: controlIndex() gives no value for others, and an empty optional
    // must not be dereferenced.
    return kControls[*controlIndex(name)];
}

TEST(Controls, NamesInCreationOrder)
{
    // The order does not follow the numbers in the names: Label8 comes between Button1 and
    // Button2, and Button6 before Button5. A position cannot be worked out from a name, so it has
    // to be looked up.
    const std::array<std::string_view, 27> design{
        "Edit1",   "Edit2",   "Edit3",   "Edit4",  "Edit5",   "Edit6",   "Label1",  "Label2",  "Label3",
        "Label4",  "Label5",  "Label6",  "Label7", "Button7", "Button1", "Label8",  "Button2", "Button3",
        "Button4", "Button6", "Button5", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14",
    };
    std::set<std::string_view> unique;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        EXPECT_EQ(kControls[i].name, design[i]) << "control " << i;
        unique.insert(kControls[i].name);
    }
    // A repeated name would make a lookup ambiguous. The count also fails if the table is shorter
    // than the design, which the loop alone would not notice.
    EXPECT_EQ(unique.size(), 27U);
    EXPECT_EQ(controlIndex("Label14"), 26U);
    // Scripts use TForm1 for the window itself, but it is no control in the table, so looking it
    // up gives no value.
    EXPECT_EQ(controlIndex("TForm1"), std::nullopt);
}

TEST(Controls, TabOrderOnTheEditBoxesAndButton7Only)
{
    const std::map<std::string_view, int> tabOrder = {{"Edit1", 0}, {"Edit2", 1}, {"Edit3", 2},  {"Edit4", 3},
                                                      {"Edit5", 4}, {"Edit6", 5}, {"Button7", 6}};
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        const auto found = tabOrder.find(c.name);
        // Checks both directions: the seven listed have their places 0 to 6, and a control that is
        // not listed must have kNoTabStop.
        EXPECT_EQ(c.tabOrder, found == tabOrder.end() ? kNoTabStop : found->second);
    }
}

TEST(Controls, TileAndCaptionCallTheKindsHandler)
{
    for (const ProblemKind& kind : kProblemKinds) {
        SCOPED_TRACE(kind.handler);
        EXPECT_EQ(control(kind.tile).kind, ControlKind::SpeedButton);
        // The tile and its caption name the same handler, so a click on either chooses the kind.
        EXPECT_EQ(control(kind.tile).onClick, kind.handler);
        EXPECT_EQ(control(kind.caption).kind, ControlKind::Label);
        EXPECT_EQ(control(kind.caption).onClick, kind.handler);
    }
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        // Label11 is the one control with a double-click handler; for the others the name must be
        // empty.
        EXPECT_EQ(c.onDoubleClick, c.name == "Label11" ? "Button4Click" : "");
    }
    EXPECT_EQ(control("Button7").onClick, "Button7Click");
}

TEST(Controls, EachHandlerChoosesOneKind)
{
    // The codes do not follow the button numbers: Button5Click has 6 and Button6Click has 5.
    const std::map<std::string_view, double> codes = {{"Button1Click", 1}, {"Button2Click", 2}, {"Button3Click", 3},
                                                      {"Button4Click", 4}, {"Button5Click", 6}, {"Button6Click", 5}};
    for (const auto& [name, code] : codes) {
        const std::string_view handler = name;  // a lambda captures no structured binding before clang 16
        SCOPED_TRACE(handler);
        // kindOfHandler() gives a single kind, so a handler shared by two would hide one of them;
        // the count rules that out.
        EXPECT_EQ(std::count_if(kProblemKinds.begin(), kProblemKinds.end(),
                                [&](const ProblemKind& kind) { return kind.handler == handler; }),
                  1);
        // ASSERT leaves the test when the pointer is null, before the next line reads through it.
        ASSERT_NE(kindOfHandler(handler), nullptr);
        EXPECT_EQ(kindOfHandler(handler)->code, code);
    }
    // A handler of the window but not of a kind, so callers have to expect a null pointer.
    EXPECT_EQ(kindOfHandler("Button7Click"), nullptr);
}

// ---------------------------------------------------------------------------
// The handlers of the main window.

// The window as the handlers see it, every change recorded.
class FakeFormWindow : public FormWindow {
public:
    std::array<std::string, 6> fields;
    std::map<std::string, std::string, std::less<>> captions;
    std::set<std::string, std::less<>> shown;
    Lines calls;
    mutable int reads = 0;

    std::string editText(int number) const override
    {
        ++reads;
        // Edit1 is number 1 and stands at index 0. at() throws for a number outside 1 to 6, so a
        // handler that asks for a box that does not exist fails its test instead of reading stray
        // memory.
        return fields.at(static_cast<std::size_t>(number - 1));
    }
    void setCaption(std::string_view label, std::string_view caption) override
    {
        calls.push_back("caption " + std::string(label) + " " + std::string(caption));
        captions[std::string(label)] = caption;
    }
    void setShown(std::string_view control, bool show) override
    {
        calls.push_back((show ? "show " : "hide ") + std::string(control));
        // The set holds strings, so a view is turned into one before it is erased. Showing twice
        // or hiding what is hidden leaves the set as it was, while calls has an entry for each
        // request.
        if (show)
            shown.emplace(control);
        else
            shown.erase(std::string(control));
    }

    // As a kind of six fields left it, with an earlier answer shown.
    void showEverything()
    {
        // Sets the members directly, so none of this appears in calls, and a test can compare that
        // list without clearing it first.
        for (int i = 1; i <= 6; ++i) {
            shown.insert("Label" + std::to_string(i));
            shown.insert("Edit" + std::to_string(i));
            captions["Label" + std::to_string(i)] = "old prompt";
        }
        shown.insert("Label7");
        captions["Label7"] = "earlier answer";
    }
};

// The expected values are written out here rather than taken from kProblemKinds, so a wrong code,
// title or prompt in the program is caught.
struct KindCase {
    std::string_view handler;
    void (MainForm::*click)();
    double code;
    std::string_view title;
    Lines prompts;  // of Label1, Label2, ...; Edit1, Edit2, ... beside them
};

const KindCase kKinds[] = {
    {"Button1Click", &MainForm::Button1Click, 1, "Линейное уравнение", {"Введите a", "Введите b"}},
    {"Button2Click", &MainForm::Button2Click, 2, "Уравнение с модулем", {"Введите a", "Введите b"}},
    {"Button3Click", &MainForm::Button3Click, 3, "Квадратное уравнение", {"Введите a", "Введите b", "Введите c"}},
    {"Button4Click",
     &MainForm::Button4Click,
     4,
     "Система линейных уравнений",
     {"Введите a1", "Введите b1", "Введите c1", "Введите a2", "Введите b2", "Введите c2"}},
    {"Button5Click", &MainForm::Button5Click, 6, "Квадратное неравенство", {"Введите a", "Введите b", "Введите c"}},
    {"Button6Click", &MainForm::Button6Click, 5, "Линейное неравенство", {"Введите a", "Введите b"}},
};

TEST(MainForm, EachKindShowsItsPromptsAndFields)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.handler);
        FakeFormWindow window;
        window.showEverything();
        MainForm form(window);
        form.run(k.handler);

        std::set<std::string, std::less<>> expectedShown = {"Label7"};
        // The number of prompts decides the number of fields: for Button1Click these are Label1,
        // Label2, Edit1 and Edit2. The pairs 3 to 6 that showEverything() left must then be gone.
        for (std::size_t i = 1; i <= k.prompts.size(); ++i) {
            expectedShown.insert("Label" + std::to_string(i));
            expectedShown.insert("Edit" + std::to_string(i));
            EXPECT_EQ(window.captions["Label" + std::to_string(i)], k.prompts[i - 1]);
        }
        EXPECT_EQ(window.shown, expectedShown);
        EXPECT_EQ(window.captions["Label14"], k.title);
        EXPECT_EQ(form.calculation().M, k.code);
        EXPECT_EQ(window.captions["Label7"], "earlier answer");
        // Choosing a kind does not read the edit boxes, so text in them that is no number cannot
        // fail here.
        EXPECT_EQ(window.reads, 0);
        // An equal caption is not enough: the handler could have set the same text again or hidden
        // and shown the label. No call may name Label7 at all.
        for (const std::string& call : window.calls)
            EXPECT_EQ(call.find("Label7"), std::string::npos) << call;

        // The member function does the same as the handler run by its name.
        FakeFormWindow direct;
        direct.showEverything();
        MainForm directForm(direct);
        (directForm.*k.click)();
        // Same calls in the same order from the same starting state, which is why a second window
        // is used rather than the first one again.
        EXPECT_EQ(direct.calls, window.calls);
        EXPECT_EQ(directForm.calculation().M, k.code);
    }
}

TEST(MainForm, SwitchingKindsHidesTheFieldsLeftOver)
{
    FakeFormWindow window;
    MainForm form(window);
    // Shows six pairs in a window that was empty; Button1Click then needs two and has to hide
    // pairs 3 to 6. Label14 is not in the expected set, as its caption is set without a request to
    // show it.
    form.Button4Click();
    form.Button1Click();
    EXPECT_EQ(window.shown, (std::set<std::string, std::less<>>{"Edit1", "Edit2", "Label1", "Label2"}));
    EXPECT_EQ(form.calculation().M, 1.0);
}

TEST(MainForm, RunByNameAndObserver)
{
    struct Case {
        const char* rule;
        std::vector<std::string_view> handlers;
        double M;
    };
    // Names are compared exactly: another case, a trailing blank, a control's name or the empty
    // name choose nothing, and no failure is raised for them.
    const Case cases[] = {
        {"a kind by its handler", {"Button6Click"}, 5},
        {"the last kind chosen counts", {"Button4Click", "Button5Click"}, 6},
        {"no such handler", {"Button8Click"}, 0},
        {"names are exact", {"button1click", "Button1Click ", "Button1", "Label8", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeFormWindow window;
        MainForm form(window);
        std::vector<std::string_view> heard;
        form.observeHandlers([&](std::string_view handler) { heard.push_back(handler); });
        for (const std::string_view handler : c.handlers)
            form.run(handler);
        // The observer hears a name even when no handler has it, in the order of the calls. The
        // views it keeps point to string literals, so they stay valid to the end of the test.
        EXPECT_EQ(heard, c.handlers);
        EXPECT_EQ(form.calculation().M, c.M);
        if (c.M == 0) {
            EXPECT_TRUE(window.calls.empty());
        }
    }
}

TEST(MainForm, Button7ClickWithNoKindOnlyShowsLabel7)
{
    FakeFormWindow window;
    MainForm form(window);
    form.run("Button7Click");
    // Without a kind there is nothing to calculate: Label7 is shown with whatever caption it has,
    // and no caption is set.
    EXPECT_EQ(window.calls, (Lines{"show Label7"}));
}

TEST(MainForm, Button7ClickByNameCalculates)
{
    test::SeparatorScope separators('.', ',');
    FakeFormWindow window;
    window.fields = {"2", "-5", "", "", "", ""};
    MainForm form(window);
    form.run("Button1Click");
    // Choosing the kind has filled the list with prompts and fields; cleared, it holds what the
    // calculation does.
    window.calls.clear();
    form.run("Button7Click");
    // The fields 2 and -5 stand for 2x - 5 = 0, so x is 5 / 2. The four empty fields do no harm,
    // as this kind has two prompts.
    EXPECT_EQ(window.calls, (Lines{"caption Label7 X = 2.5", "show Label7"}));
}

TEST(MainForm, ParseFailureLeavesLabel7)
{
    test::SeparatorScope separators('.', ',');
    FakeFormWindow window;
    // The first two boxes belong to the kind chosen below. "5" can be read and "abc" cannot, so
    // the failure comes halfway through reading.
    window.fields = {"5", "abc", "", "", "", ""};
    window.captions["Label7"] = "earlier answer";
    MainForm form(window);
    form.Button1Click();
    window.calls.clear();
    EXPECT_FAILURE(form.run("Button7Click"), FailureKind::Convert, "\"abc\" is an invalid float");
    // The failure passes through run() to the caller, and nothing is drawn on the way: the answer
    // of an earlier calculation is neither replaced nor hidden.
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.captions["Label7"], "earlier answer");
    EXPECT_EQ(form.calculation().A, 5.0);  // stored before the second field failed
}

// ---------------------------------------------------------------------------
// The script language.

// A window that records the input a script gives it and answers the checks
// from fixed state.
class FakeScriptWindow : public ScriptWindow {
public:
    // What the steps of a script do goes here. The checks are answered from the members below,
    // which input never changes, so steps and checks can be tested apart.
    Lines input;
    std::map<std::string, Rect, std::less<>> moved;  // bounds other than the design's

    // The same handler twice, so a check that names it once must fail: repeats count.
    Lines calls = {"Button4Click", "Button4Click"};
    double kindCode = 4;
    std::string focused = "Edit1";
    std::set<std::string, std::less<>> shown = {"Edit1", "Edit2", "Label7", "Button7"};
    std::map<std::string, std::string, std::less<>> captions = {{"Label7", "X = 2.5"}, {"Label14", ""}};
    std::map<std::string, std::string, std::less<>> texts = {{"Edit1", "-2,5"}, {"Edit2", ""}};
    std::string selection = "-2,5";
    bool buttonLook = false;

    void mouse(MouseAction action, MouseButton button, int x, int y) override
    {
        // Indexed by the values of the enums, so the words must stand in the order in which the
        // enums declare theirs.
        static const char* const actions[] = {"click", "double click", "press", "release", "move"};
        static const char* const buttons[] = {"left", "right", "middle"};
        input.push_back(std::string(actions[static_cast<int>(action)]) + " " + buttons[static_cast<int>(button)] + " " +
                        std::to_string(x) + "," + std::to_string(y));
    }
    bool key(std::string_view name) override
    {
        static const std::set<std::string_view> known = {
            "Tab",        "Shift+Tab",   "Return",   "Enter",      "Space",      "Escape",
            "Left",       "Right",       "Up",       "Down",       "Home",       "End",
            "Shift+Left", "Shift+Right", "Shift+Up", "Shift+Down", "Shift+Home", "Shift+End"};
        // The window decides which keys exist. False makes the script report "no such key", and
        // nothing is recorded.
        if (!known.contains(name))
            return false;
        input.push_back("key " + std::string(name));
        return true;
    }
    void type(std::string_view text) override { input.push_back("type [" + std::string(text) + "]"); }
    void set(std::string_view control, std::string_view text) override
    {
        input.push_back("set " + std::string(control) + " [" + std::string(text) + "]");
    }

    Rect bounds(std::string_view control) const override
    {
        const auto found = moved.find(control);
        // A script aims at where the control is now, so bounds in moved go before those of the
        // design. A name that is not in moved has to be in the control table.
        return found != moved.end() ? found->second : kControls[*controlIndex(control)].bounds;
    }
    std::vector<std::string> handlerCalls() const override { return calls; }
    double M() const override { return kindCode; }
    std::string focus() const override { return focused; }
    bool visible(std::string_view control) const override { return shown.contains(control); }
    std::string caption(std::string_view label) const override
    {
        // A label that is not listed reads as empty, just like Label14, whose caption is listed as
        // empty.
        const auto found = captions.find(label);
        return found == captions.end() ? std::string() : found->second;
    }
    std::string text(std::string_view editBox) const override
    {
        const auto found = texts.find(editBox);
        return found == texts.end() ? std::string() : found->second;
    }
    std::string selectedText() const override { return selection; }
    TileFace face(std::string_view tile) const override
    {
        return tile == "Button1" ? TileFace::Highlighted : TileFace::Normal;
    }
    bool defaultLook() const override { return buttonLook; }
    // Label13 takes the points from 552,224 to the right and down, both limits included; any other
    // point is the window itself, named TForm1.
    std::string controlAt(int x, int y) const override { return x >= 552 && y >= 224 ? "Label13" : "TForm1"; }
};

TEST(Script, StepsReachTheWindow)
{
    struct Case {
        const char* rule;
        std::string_view script;
        Lines input;
    };
    // A point after @ counts from the control's corner: Button5 stands at 552,224, so
    // Button5@2,108 is 554,332. Without @ the centre is meant: Label7, moved to 144,248 with a
    // size of 500 by 22, gives 144+250 and 248+11, so 394,259. One blank ends the verb and further
    // ones belong to the text, but blanks at the ends of a step go. Two semicolons with nothing
    // between them are one in the text; with a blank between, they enclose an empty step.
    const Case cases[] = {
        {"a control's centre, halves rounded down", "click Label8", {"click left 64,53"}},
        {"a point of a control", "click Button5@2,108", {"click left 554,332"}},
        {"a control where it is now", "click Label7", {"click left 394,259"}},
        {"a point of the window", "click TForm1@300,150", {"click left 300,150"}},
        {"the window's centre", "click TForm1", {"click left 348,167"}},
        {"double click", "dclick Label11", {"double click left 623,56"}},
        {"right click", "rclick Label8", {"click right 64,53"}},
        {"middle click", "mclick Label8", {"click middle 64,53"}},
        {"a drag",
         "press Button1@2,108; move TForm1@300,150; release TForm1@300,150",
         {"press left 2,108", "move left 300,150", "release left 300,150"}},
        {"keys", "key Tab; key Shift+Tab; key Enter", {"key Tab", "key Shift+Tab", "key Enter"}},
        {"text runs to the end of the step", "type  two  words", {"type [ two  words]"}},
        {"blanks around a step dropped", "  type 2,5  ;click Label8", {"type [2,5]", "click left 64,53"}},
        {"a caption set", "set Label7 X = 2.5", {"set Label7 [X = 2.5]"}},
        {"an edit box emptied", "set Edit1 ", {"set Edit1 []"}},
        {"empty steps skipped", "; ; ;", {}},
        {"a doubled separator is one inside a step", "type a;;b", {"type [a;b]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeScriptWindow window;
        // Off its place in the table, so the Label7 row shows that the current bounds are asked
        // for; the other rows do not use it.
        window.moved["Label7"] = Rect{144, 248, 500, 22};
        // The row has no checks, so a mismatch could only be a step that was not understood.
        EXPECT_EQ(playRow({c.rule, c.script, ""}, window), Lines{});
        EXPECT_EQ(window.input, c.input);
    }
}

TEST(Script, MalformedStepsAreReported)
{
    struct Case {
        const char* rule;
        std::string_view script;
        Lines mismatches;
        Lines input;  // the steps that could be played still are
    };
    // A bad step is reported with its own text and skipped, and the steps after it still run:
    // "click Nowhere; click TForm1@1,2" reports the first and plays the second. A point after @
    // needs exactly two numbers, so one, three or letters are refused.
    const Case cases[] = {
        {"no such control",
         "click Nowhere; click TForm1@1,2",
         {"step \"click Nowhere\": no such point"},
         {"click left 1,2"}},
        {"no point", "click", {"step \"click\": no such point"}, {}},
        {"one coordinate", "click Label8@2", {"step \"click Label8@2\": no such point"}, {}},
        {"coordinates not numbers", "click Label8@a,b", {"step \"click Label8@a,b\": no such point"}, {}},
        {"three coordinates", "click Label8@1,2,3", {"step \"click Label8@1,2,3\": no such point"}, {}},
        {"no such verb", "jump Label8", {"step \"jump Label8\": no such step"}, {}},
        {"no such key", "key F13; key Tab", {"step \"key F13\": no such key"}, {"key Tab"}},
        {"a set of no control", "set Nowhere 1", {"step \"set Nowhere 1\": no such control"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeScriptWindow window;
        EXPECT_EQ(playRow({c.rule, c.script, ""}, window), c.mismatches);
        EXPECT_EQ(window.input, c.input);
    }
}

TEST(Script, ChecksCompare)
{
    struct Case {
        const char* rule;
        std::string_view checks;
        Lines mismatches;
    };
    // Two kinds of report: a check that is understood but does not hold gives the value found and
    // the value expected, and a malformed one is quoted after the word "check". An empty list is
    // expected as "none", an empty text as a pair of quotes. "fields" lists the visible edit
    // boxes, so Label7 and Button7 do not appear in it though they are shown too.
    const Case cases[] = {
        {"calls hold", "calls Button4Click Button4Click", {}},
        {"calls differ", "calls Button4Click", {"calls: Button4Click Button4Click, expected Button4Click"}},
        {"calls with no names mean none", "calls", {"calls: Button4Click Button4Click, expected none"}},
        {"focus holds", "focus Edit1", {}},
        {"focus differs", "focus Button7", {"focus: Edit1, expected Button7"}},
        {"no focus expected", "focus", {"focus: Edit1, expected none"}},
        {"M holds", "M 4", {}},
        {"M differs", "M 5", {"M: 4, expected 5"}},
        {"M not a number", "M four", {"check \"M four\": no such number"}},
        {"fields hold", "fields Edit1 Edit2", {}},
        {"fields differ", "fields Edit1 Edit2 Edit3", {"fields: Edit1 Edit2, expected Edit1 Edit2 Edit3"}},
        {"no fields expected", "fields", {"fields: Edit1 Edit2, expected none"}},
        {"visible and hidden hold", "visible Label7; hidden Label1", {}},
        {"visible differs", "visible Edit3", {"Edit3: hidden, expected visible"}},
        {"hidden differs", "hidden Button7", {"Button7: visible, expected hidden"}},
        {"caption holds, text to the end", "caption Label7 X = 2.5", {}},
        {"caption differs", "caption Label7 X = 2", {"caption Label7: \"X = 2.5\", expected \"X = 2\""}},
        {"a doubled separator is one inside a check",
         "caption Label7 X = 2;;5",
         {"caption Label7: \"X = 2.5\", expected \"X = 2;5\""}},
        {"empty caption", "caption Label14", {}},
        {"caption of no label", "caption Edit1 x", {"check \"caption Edit1 x\": no such label"}},
        {"text holds", "text Edit1 -2,5", {}},
        {"empty text", "text Edit2", {}},
        {"text differs", "text Edit2 3", {"text Edit2: \"\", expected \"3\""}},
        {"text of no edit box", "text Label7 x", {"check \"text Label7 x\": no such edit box"}},
        {"selection holds", "selected -2,5", {}},
        {"selection differs", "selected", {"selected: \"-2,5\", expected \"\""}},
        {"face holds", "face Button1 highlighted; face Button5 normal", {}},
        {"face differs", "face Button1 pressed", {"face Button1: highlighted, expected pressed"}},
        {"no such face", "face Button1 flat", {"check \"face Button1 flat\": no such face"}},
        {"face of no tile", "face Label8 normal", {"check \"face Label8 normal\": no such tile"}},
        {"default look holds", "default-look no", {}},
        {"default look differs", "default-look yes", {"default-look: no, expected yes"}},
        {"default look neither yes nor no", "default-look on", {"check \"default-look on\": yes or no expected"}},
        {"under holds", "under 600,255 Label13; under 300,150 TForm1", {}},
        {"under differs", "under 300,150 Label7", {"under 300,150: TForm1, expected Label7"}},
        {"under a malformed point", "under 300 Label7", {"check \"under 300 Label7\": no such point"}},
        {"no such check", "colour Label7 red", {"check \"colour Label7 red\": no such check"}},
        {"every check reported",
         "M 1; focus; hidden Label7",
         {"M: 4, expected 1", "focus: Edit1, expected none", "Label7: visible, expected hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeScriptWindow window;
        // The script is empty, so the checks meet the fixed state that the fake window starts
        // with.
        EXPECT_EQ(playRow({c.rule, "", c.checks}, window), c.mismatches);
    }
}

// The behaviour rows are written in the language: whatever a window leaves,
// no step or check of theirs is one that the language does not know.
TEST(Script, BehaviourRowsParse)
{
    for (const ScriptRow& row : behaviourRows()) {
        SCOPED_TRACE(row.name);
        FakeScriptWindow window;
        // Plain mismatches are passed over: this window does not react to input, so the values a
        // row checks need not come about. Those that start with "step " or "check " are about the
        // language itself, in the form that the tests of malformed steps and checks above fix. If
        // that wording changes, this test has to change with it.
        for (const std::string& mismatch : playRow(row, window)) {
            EXPECT_FALSE(mismatch.starts_with("step ")) << mismatch;
            EXPECT_FALSE(mismatch.starts_with("check ")) << mismatch;
        }
    }
}

}  // namespace
}  // namespace algebra
