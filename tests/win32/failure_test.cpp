// The failure dialog of the Win32 window: the system's task dialog, its text,
// its buttons and answers, and how the program goes on or ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "behaviour_runner.h"
#include "eventually.h"
#include "numtext/failure.h"
#include "program_thread.h"
#include "win32/wide_text.h"
#include "window/controls.h"
#include "window/failure_text.h"

namespace algebra::win32::test {
namespace {

// The program with its failure dialogs recorded as they come up.
class FailingProgram {
public:
    explicit FailingProgram(Application::FormFactory createForm = {}) : program(std::move(createForm))
    {
        if (!program.ended())
            watchDialogs();
    }

    void watchDialogs()
    {
        program.call([this] {
            program.application().observeFailureDialog([this](HWND dialog) {
                dialogs.push_back(dialog);
                if (failInDialog)
                    throw EZeroDivide();
                if (answerOk)
                    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
        });
    }

    // The kind of the tile caption `caption`, its fields filled in order, then
    // a click on the calculate button.
    void calculate(ControlId caption, std::initializer_list<const char*> fields)
    {
        window.mouse(MouseAction::Click, MouseButton::Left, window.bounds(caption).left + 5,
                     window.bounds(caption).top + 5);
        std::size_t row = 0;
        for (const char* field : fields)
            window.setText(kEditBoxes.at(row++), field);
        const Rect button = window.bounds(kCalculateButton);
        window.mouse(MouseAction::Click, MouseButton::Left, button.left + 20, button.top + 20);
    }

    HWND dialog() const { return dialogs.empty() ? nullptr : dialogs.back(); }

    // Waits until the program's thread has shown `count` dialogs: the task
    // dialog comes up in the program's own time, after the input that caused
    // it has been taken.
    ::testing::AssertionResult shown(std::size_t count)
    {
        return eventually("the failure dialog", [&] { return program.call([&] { return dialogs.size(); }) >= count; });
    }

    ProgramThread program;
    Win32BehaviourWindow window{program};
    std::vector<HWND> dialogs;
    bool failInDialog = false;
    bool answerOk = false;  // each dialog, once up
};

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK collectText(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(windowText(child));
    return TRUE;
}

std::vector<std::wstring> childTexts(HWND window)
{
    std::vector<std::wstring> texts;
    EnumChildWindows(window, collectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Waits until the program's thread has ended.
::testing::AssertionResult endsSoon(ProgramThread& program)
{
    return eventually("the program to end", [&program] { return program.ended(); });
}

TEST(FailureDialog, ShowsTheComposedMessageUnderTheApplicationTitle)
{
    FailingProgram failing;
    failing.calculate(ControlId::Label8, {"abc", "1"});
    ASSERT_TRUE(failing.shown(1));
    ASSERT_EQ(failing.dialogs.size(), 1u);
    const HWND dialog = failing.dialog();

    EXPECT_EQ(toUtf8(windowText(dialog)), "win32_test");
    const std::wstring body = toWide(composeFailureText("\"abc\" is an invalid float"));
    EXPECT_EQ(body, L"\"abc\" is an invalid float.\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                    L"Press Cancel to kill the program.");
    const std::vector<std::wstring> texts = childTexts(dialog);
    EXPECT_NE(std::find(texts.begin(), texts.end(), body), texts.end()) << "no part of the dialog reads the body";

    // "&OK" (1), the default, and "Cancel" (2).
    const HWND ok = GetDlgItem(dialog, IDOK);
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(windowText(ok), L"&OK");
    EXPECT_EQ(windowText(cancel), L"Cancel");
    EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    // Every window of the program is disabled while it is up.
    EXPECT_FALSE(IsWindowEnabled(failing.program.window()));
    EXPECT_FALSE(IsWindowEnabled(failing.program.call([&] { return failing.program.application().ownerWindow(); })));
    // The label keeps what it had.
    EXPECT_FALSE(failing.window.visible(kResultLine));
}

TEST(FailureDialog, OkGoesOnWithTheFocusWhereItWasAndTheNextCalculationRuns)
{
    FailingProgram failing;
    failing.calculate(ControlId::Label10, {"0", "-2", "1"});  // a = 0 divides by zero
    ASSERT_TRUE(failing.shown(1));
    ASSERT_EQ(failing.dialogs.size(), 1u);
    const std::vector<std::wstring> texts = childTexts(failing.dialog());
    EXPECT_NE(std::find(texts.begin(), texts.end(), toWide(composeFailureText("Division by zero"))), texts.end());

    // Enter chooses OK; its release on the push button clicks nothing.
    failing.window.key(Key::Return);
    EXPECT_FALSE(failing.program.ended());
    EXPECT_TRUE(IsWindowEnabled(failing.program.window()));
    EXPECT_EQ(failing.window.focus(), kCalculateButton);
    EXPECT_FALSE(failing.window.visible(kResultLine));
    EXPECT_EQ(failing.window.handlerCalls(), (std::vector{Handler::Button3Click, Handler::Button7Click}));

    // After the fault the arithmetic is as before.
    failing.calculate(ControlId::Label8, {"2", "-5"});
    EXPECT_EQ(failing.window.caption(kResultLine), "X = 2.5");

    // A second failure, a second dialog; the program goes on.
    failing.calculate(ControlId::Label8, {"abc", "1"});
    ASSERT_TRUE(failing.shown(2));
    EXPECT_EQ(failing.dialogs.size(), 2u);
    failing.window.key(Key::Return);
    EXPECT_FALSE(failing.program.ended());
    EXPECT_EQ(failing.window.caption(kResultLine), "X = 2.5");
}

// A megabyte pasted into a field: the dialog shows the first 400 characters of
// it inside the quotes, isolated for direction, and the program's words after.
TEST(FailureDialog, APastedMegabyteShowsItsFirstCharactersInsideTheQuotes)
{
    const std::string piece = "12345абв٣٤😀\u202E<b>&</b>";
    std::string megabyte;
    while (megabyte.size() < (1U << 20))
        megabyte += piece;
    const std::wstring pasted = toWide(megabyte);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    std::copy(pasted.c_str(), pasted.c_str() + pasted.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();

    FailingProgram failing;
    const Rect caption = failing.window.bounds(ControlId::Label8);
    failing.window.mouse(MouseAction::Click, MouseButton::Left, caption.left + 5, caption.top + 5);
    const Rect field = failing.window.bounds(ControlId::Edit1);
    failing.window.mouse(MouseAction::Click, MouseButton::Left, field.left + 5, field.top + 5);
    failing.program.keys({VK_CONTROL, 'V'});
    failing.program.waitIdle();
    // The clipboard given back empty: under wine, a megabyte left in it upsets
    // the rows of a middle click into a field that come later.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_EQ(failing.window.text(ControlId::Edit1), megabyte);
    const Rect button = failing.window.bounds(kCalculateButton);
    failing.window.mouse(MouseAction::Click, MouseButton::Left, button.left + 20, button.top + 20);
    ASSERT_TRUE(failing.shown(1));
    ASSERT_EQ(failing.dialogs.size(), 1u);

    std::wstring first400;
    for (int characters = 0; characters < 400; ++characters) {
        const wchar_t unit = pasted[first400.size()];
        first400 += unit;
        if (unit >= 0xD800 && unit <= 0xDBFF)
            first400 += pasted[first400.size()];
    }
    const std::wstring shown = L"\"\u2068" + first400 +
                               L"…\u2069\" is an invalid float.\r\n\r\nPress OK to ignore and "
                               L"risk data corruption.\r\nPress Cancel to kill the program.";
    const std::vector<std::wstring> texts = childTexts(failing.dialog());
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end())
        << "no part of the dialog reads the shown text";
    failing.window.key(Key::Return);
}

// The part of `dialog` whose text holds `words` as it draws itself into a
// bitmap of its size, with the height of its lines and the width of `words`.
struct DrawnText {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row
    int lineHeight = 0;
    int wordsWidth = 0;

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // The first column right of everything drawn in the rows from `top` to `bottom`.
    int inkEnd(int top, int bottom) const
    {
        const std::uint32_t paper = at(width - 1, 0);
        int end = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y) != paper)
                    end = std::max(end, x + 1);
            }
        }
        return end;
    }
};

// The child of a window whose text holds `words`, for EnumChildWindows.
struct Search {
    const std::wstring& words;
    HWND found = nullptr;
};

BOOL CALLBACK findWords(HWND child, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    if (windowText(child).find(search.words) == std::wstring::npos)
        return TRUE;
    search.found = child;
    return FALSE;
}

DrawnText drawnPart(HWND dialog, const std::wstring& words)
{
    Search search{words};
    EnumChildWindows(dialog, findWords, reinterpret_cast<LPARAM>(&search));
    DrawnText drawn;
    if (!search.found)
        return drawn;
    RECT client{};
    GetClientRect(search.found, &client);
    drawn.width = client.right;
    drawn.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, drawn.width, -drawn.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    SendMessageW(search.found, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    drawn.pixels.assign(first, first + static_cast<std::ptrdiff_t>(drawn.width) * drawn.height);
    HGDIOBJ previousFont = SelectObject(memory, reinterpret_cast<HFONT>(SendMessageW(search.found, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(memory, &metrics);
    drawn.lineHeight = metrics.tmHeight;
    SIZE extent{};
    GetTextExtentPoint32W(memory, words.c_str(), static_cast<int>(words.size()), &extent);
    drawn.wordsWidth = extent.cx;
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return drawn;
}

// A direction mark typed in a field turns the typed text alone: the program's
// words at the end of the message's line, and the lines below, are drawn as
// for the text that the marked one reads as.
TEST(FailureDialog, DirectionMarksTurnNoFixedWordRound)
{
    struct Case {
        const char* rule;
        const char* typed;
        const char* reading;
    };
    const Case cases[] = {
        {"right-to-left override", "\u202E12x", "x21"},
        {"right-to-left embedding", "\u202B12x", "12x"},
        {"a pop of an isolate before the override", "\u2069\u202E12x", "x21"},
    };
    const std::wstring words = L"\" is an invalid float.";
    const auto drawn = [&words](const char* typed) {
        FailingProgram failing;
        failing.calculate(ControlId::Label8, {typed, "1"});
        DrawnText text;
        if (failing.shown(1))
            text = drawnPart(failing.dialog(), words);
        failing.window.key(Key::Return);
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const DrawnText marked = drawn(c.typed);
        const DrawnText plain = drawn(c.reading);
        ASSERT_GT(plain.lineHeight, 0) << "no part of the dialog reads the message";
        ASSERT_EQ(marked.height, plain.height);
        ASSERT_EQ(marked.width, plain.width);
        // The program's words that end the first line, from its last ink.
        const int markedEnd = marked.inkEnd(0, plain.lineHeight);
        const int plainEnd = plain.inkEnd(0, plain.lineHeight);
        ASSERT_GE(plainEnd, plain.wordsWidth);
        int wordsDiffer = 0;
        for (int y = 0; y < plain.lineHeight; ++y) {
            for (int x = 1; x <= plain.wordsWidth && x <= markedEnd; ++x)
                wordsDiffer += marked.at(markedEnd - x, y) != plain.at(plainEnd - x, y);
        }
        EXPECT_EQ(wordsDiffer, 0) << "pixels of \" is an invalid float.\" drawn otherwise";
        // The lines below, pixel for pixel.
        int belowDiffer = 0;
        for (int y = plain.lineHeight; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x)
                belowDiffer += marked.at(x, y) != plain.at(x, y);
        }
        EXPECT_EQ(belowDiffer, 0) << "pixels of the lines below drawn otherwise";
    }
}

struct EndingAnswer {
    const char* name;
    void (*answer)(FailingProgram& failing);
};

const EndingAnswer kEndingAnswers[] = {
    {"Escape", [](FailingProgram& failing) { failing.program.keys({VK_ESCAPE}); }},
    {"Alt_F4",
     [](FailingProgram& failing) {
         failing.program.keys({VK_MENU, VK_F4});
     }},
    {"Cancel_button",
     [](FailingProgram& failing) { failing.program.keys({VK_TAB}), failing.program.keys({VK_SPACE}); }},
    {"close_box", [](FailingProgram& failing) { PostMessageW(failing.dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

class FailureDialogEnding : public ::testing::TestWithParam<EndingAnswer> {};

TEST_P(FailureDialogEnding, EndsTheProgramWithExitCode0)
{
    FailingProgram failing;
    failing.calculate(ControlId::Label8, {"abc", "1"});
    ASSERT_TRUE(failing.shown(1));
    ASSERT_EQ(failing.dialogs.size(), 1u);
    GetParam().answer(failing);
    ASSERT_TRUE(endsSoon(failing.program));
    EXPECT_EQ(failing.program.exitCode(), 0);
    EXPECT_FALSE(IsWindow(failing.dialog()));
    EXPECT_EQ(failing.dialogs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailureDialogEnding, ::testing::ValuesIn(kEndingAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FailureDialog, AFailureWhileItIsUpEndsTheProgramWithoutASecondDialog)
{
    FailingProgram failing;
    failing.failInDialog = true;
    failing.calculate(ControlId::Label8, {"abc", "1"});
    ASSERT_TRUE(endsSoon(failing.program));
    EXPECT_EQ(failing.program.exitCode(), 0);
    EXPECT_EQ(failing.dialogs.size(), 1u);
}

// A failure queued before the main window closes and delivered after the close,
// before the event loop ends: the close has ended the failure handler, so no
// dialog comes up and the program ends with exit code 0. The program's own
// windows are gone by then, with whatever was queued for them; the failure
// comes through a window of the test's, under the guard of every window
// procedure. A dialog, should one come up, is answered with OK.
TEST(FailureDialog, NoneForAFailureDeliveredAfterTheMainWindowClosed)
{
    FailingProgram failing;
    failing.answerOk = true;
    bool failed = false;  // written on the program's thread, read once it has ended
    failing.program.call([&failing, &failed] {
        PostMessageW(failing.program.window(), WM_CLOSE, 0, 0);
        failing.program.post([&failed] {
            failed = true;
            throw EZeroDivide();
        });
    });
    ASSERT_TRUE(endsSoon(failing.program));
    EXPECT_EQ(failing.program.exitCode(), 0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(failing.dialogs.size(), 0u);
}

// A window that fails while it is built: the dialog, then the exit code of the
// answer.
struct StartUpAnswer {
    const char* name;
    WORD key;
    int exitCode;
};

class StartUpFailure : public ::testing::TestWithParam<StartUpAnswer> {};

TEST_P(StartUpFailure, EndsWithTheExitCodeOfTheAnswer)
{
    std::vector<HWND> dialogs;
    ProgramThread program([&dialogs](Application& application) -> std::unique_ptr<TForm1> {
        application.observeFailureDialog([&dialogs](HWND dialog) { dialogs.push_back(dialog); });
        throw EOverflow();
    });
    ASSERT_TRUE(eventually("the failure dialog", [&] { return program.call([&] { return dialogs.size(); }) > 0; }));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(toUtf8(windowText(dialogs[0])), "win32_test");
    program.keys({GetParam().key});
    ASSERT_TRUE(endsSoon(program));
    EXPECT_EQ(program.exitCode(), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Answers, StartUpFailure,
                         ::testing::Values(StartUpAnswer{"OK_gives_217", VK_RETURN, 217},
                                           StartUpAnswer{"Cancel_gives_0", VK_ESCAPE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace algebra::win32::test
