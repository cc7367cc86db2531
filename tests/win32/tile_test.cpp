// The tiles as the window draws them: each face against the theme's own push
// button, with visual styles and without; and a held tile whose press loses the
// mouse capture.

#include <gtest/gtest.h>

#include <windows.h>
// uxtheme.h needs the types of windows.h.
#include <uxtheme.h>
#include <vsstyle.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour_runner.h"
#include "eventually.h"
#include "numtext/failure.h"
#include "program_thread.h"
#include "window/controls.h"

namespace algebra::win32::test {
namespace {

constexpr ControlId kTile = ControlId::Button1;
constexpr ControlId kCaption = ControlId::Label8;  // lying over kTile
constexpr POINT kBareTile{2, 108};                 // on kTile, below its caption
constexpr POINT kCentre{300, 150};                 // the empty centre column

// A 32-bit top-down bitmap with a memory DC to draw on, and its pixels.
class Canvas {
public:
    Canvas(HDC like, int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<const DWORD*>(bits);
        m_dc = CreateCompatibleDC(like);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    std::vector<DWORD> pixels() const
    {
        GdiFlush();
        if (!m_bits)
            return {};
        std::vector<DWORD> pixels(m_bits, m_bits + static_cast<std::ptrdiff_t>(m_width) * m_height);
        for (DWORD& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    const DWORD* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The tile's pixels as the window shows them, once it has painted what waits.
// On the program's thread.
std::vector<DWORD> shownTile(ProgramThread& program)
{
    const HWND window = program.window();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
    const Rect tile = program.form().bounds(kTile);
    const HDC screen = GetDC(window);
    std::vector<DWORD> pixels;
    {
        Canvas canvas(screen, tile.width, tile.height);
        BitBlt(canvas.dc(), 0, 0, tile.width, tile.height, screen, tile.left, tile.top, SRCCOPY);
        pixels = canvas.pixels();
    }
    ReleaseDC(window, screen);
    return pixels;
}

// The push button of the theme the window has, in the tile's size on the
// window's background: the BUTTON class's push-button part in the face's state,
// or the classic frame when the window has no theme. On the program's thread.
std::vector<DWORD> themeFace(ProgramThread& program, TileFace face)
{
    const HWND window = program.window();
    const Rect tile = program.form().bounds(kTile);
    const HDC screen = GetDC(window);
    std::vector<DWORD> pixels;
    {
        Canvas canvas(screen, tile.width, tile.height);
        RECT box{0, 0, tile.width, tile.height};
        FillRect(canvas.dc(), &box, GetSysColorBrush(COLOR_BTNFACE));
        if (const HTHEME theme = OpenThemeData(window, L"BUTTON")) {
            const int state = face == TileFace::Pressed       ? PBS_PRESSED
                              : face == TileFace::Highlighted ? PBS_HOT
                                                              : PBS_NORMAL;
            DrawThemeBackground(theme, canvas.dc(), BP_PUSHBUTTON, state, &box, nullptr);
            CloseThemeData(theme);
        } else {
            const UINT state = face == TileFace::Pressed ? DFCS_PUSHED : face == TileFace::Highlighted ? DFCS_HOT : 0;
            DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, DFCS_BUTTONPUSH | state);
        }
        pixels = canvas.pixels();
    }
    ReleaseDC(window, screen);
    return pixels;
}

// How many pixels of the tile that its caption leaves bare differ between two
// drawings of it.
std::size_t bareDifferences(ProgramThread& program, const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    const Rect tile = program.call([&] { return program.form().bounds(kTile); });
    const Rect caption = program.call([&] { return program.form().bounds(kCaption); });
    std::size_t differing = 0;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const auto at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(tile.width) + static_cast<std::size_t>(x);
            if (!caption.contains(tile.left + x, tile.top + y) && (at >= a.size() || at >= b.size() || a[at] != b[at]))
                ++differing;
        }
    }
    return differing;
}

const char* faceName(TileFace face)
{
    switch (face) {
    case TileFace::Normal:
        return "normal";
    case TileFace::Highlighted:
        return "hot";
    case TileFace::Pressed:
        return "pressed";
    }
    return "?";
}

// The pointer seen arriving in the centre column, so that the window tracks it
// onto the tile.
void pointerToTheCentre(ProgramThread& program)
{
    program.moveTo(kCentre.x + 1, kCentre.y + 1);
    program.moveTo(kCentre.x, kCentre.y);
    program.waitIdle();
}

struct Look {
    const char* name;
    bool themed;  // else the window's theme is turned off
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.name;
}

class TileFaces : public ::testing::TestWithParam<Look> {};

// Normal with the pointer elsewhere, hot under it, pressed under the held
// button: each drawn as the theme draws that state of a push button.
TEST_P(TileFaces, AreTheThemesPushButtonInEachState)
{
    if (GetParam().themed && !IsThemeActive())
        GTEST_SKIP() << "visual styles are off on this system: no theme to draw with";
    ProgramThread program;
    if (!GetParam().themed) {
        program.call([&] { SetWindowTheme(program.window(), L" ", L" "); });
        program.waitIdle();
    }
    const bool hasTheme = program.call([&] {
        const HTHEME theme = OpenThemeData(program.window(), L"BUTTON");
        if (theme)
            CloseThemeData(theme);
        return theme != nullptr;
    });
    ASSERT_EQ(hasTheme, GetParam().themed) << "the window's theme is not what the case needs";

    const std::vector<DWORD> hot = program.call([&] { return themeFace(program, TileFace::Highlighted); });
    const std::vector<DWORD> pressed = program.call([&] { return themeFace(program, TileFace::Pressed); });
    ASSERT_GT(bareDifferences(program, hot, pressed), 0u) << "the theme draws hot and pressed alike";

    // Each state, reached from the one before.
    struct State {
        TileFace face;
        std::function<void()> reach;
    };
    const std::vector<State> states = {
        {TileFace::Normal, [&] { pointerToTheCentre(program); }},
        {TileFace::Highlighted, [&] { program.moveTo(kBareTile.x, kBareTile.y); }},
        {TileFace::Pressed, [&] { program.button(MOUSEEVENTF_LEFTDOWN); }},
    };
    for (const State& state : states) {
        const TileFace face = state.face;
        state.reach();
        program.waitIdle();
        ASSERT_STREQ(faceName(program.call([&] { return program.form().face(kTile); })), faceName(face));
        const std::vector<DWORD> shown = program.call([&] { return shownTile(program); });
        const std::vector<DWORD> expected = program.call([&] { return themeFace(program, face); });
        EXPECT_EQ(bareDifferences(program, shown, expected), 0u)
            << "pixels of the " << faceName(face) << " tile that differ from the theme's " << faceName(face)
            << " push button";
    }
    // Released away from the tile: no click.
    program.moveTo(kCentre.x, kCentre.y);
    program.button(MOUSEEVENTF_LEFTUP);
    program.waitIdle();
}

INSTANTIATE_TEST_SUITE_P(Win32Window, TileFaces, ::testing::Values(Look{"themed", true}, Look{"theme_off", false}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// What takes the mouse capture from a held tile.
struct CaptureThief {
    const char* name;
    std::function<void(ProgramThread&)> steal;  // on the test's thread
};

void PrintTo(const CaptureThief& thief, std::ostream* out)
{
    *out << thief.name;
}

class HeldTile : public ::testing::TestWithParam<CaptureThief> {};

// The hold ends with the capture: the tile is drawn pressed no longer, and the
// release that follows on it clicks nothing.
TEST_P(HeldTile, LosingTheCaptureEndsTheHold)
{
    ProgramThread program;
    Win32BehaviourWindow window(program);
    program.call([&] {
        program.application().observeFailureDialog(
            [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    });
    pointerToTheCentre(program);
    program.moveTo(kBareTile.x, kBareTile.y);
    program.button(MOUSEEVENTF_LEFTDOWN);
    program.waitIdle();
    ASSERT_STREQ(faceName(program.call([&] { return program.form().face(kTile); })), "pressed");
    const std::vector<DWORD> pressed = program.call([&] { return themeFace(program, TileFace::Pressed); });

    GetParam().steal(program);
    ASSERT_TRUE(eventually("the capture to leave the main window, and the window to take input again", [&] {
        return program.call([&] { return GetCapture() != program.window() && IsWindowEnabled(program.window()); });
    }));

    EXPECT_STRNE(faceName(program.call([&] { return program.form().face(kTile); })), "pressed");
    const std::vector<DWORD> shown = program.call([&] { return shownTile(program); });
    EXPECT_GT(bareDifferences(program, shown, pressed), 0u) << "the tile is still drawn pressed";

    program.button(MOUSEEVENTF_LEFTUP);
    program.waitIdle();
    EXPECT_EQ(window.handlerCalls(), std::vector<Handler>{}) << "the release after the capture was lost clicked";
}

INSTANTIATE_TEST_SUITE_P(Win32Window, HeldTile,
                         ::testing::Values(
                             // A failure shown while the tile is held: its dialog ends the capture.
                             CaptureThief{"failure_dialog",
                                          [](ProgramThread& program) {
                                              program.post([] { throw EZeroDivide(); });
                                              program.waitIdle();
                                          }},
                             // Another window of the program takes the capture for a while.
                             CaptureThief{"another_window",
                                          [](ProgramThread& program) {
                                              program.call([&] {
                                                  SetCapture(program.application().ownerWindow());
                                                  ReleaseCapture();
                                              });
                                              program.waitIdle();
                                          }}),
                         [](const ::testing::TestParamInfo<CaptureThief>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace algebra::win32::test
