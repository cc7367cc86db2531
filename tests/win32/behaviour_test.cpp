// The window's behaviour rows, played on the real Win32 window with the
// system's own input.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "behaviour_runner.h"
#include "program_thread.h"
#include "window/controls.h"

namespace algebra::win32::test {
namespace {

using algebra::test::BehaviourRow;

class BehaviourRows : public ::testing::TestWithParam<BehaviourRow> {};

TEST_P(BehaviourRows, Hold)
{
    ProgramThread program;
    Win32BehaviourWindow window(program);
    std::string differences;
    for (const std::string& difference : playRow(GetParam(), window))
        differences += "\n  " + difference;
    EXPECT_TRUE(differences.empty()) << GetParam().name << differences;
}

// "a click on a caption's text runs its tile's handler" as
// a_click_on_a_caption_s_text_runs_its_tile_s_handler.
std::string rowName(const ::testing::TestParamInfo<BehaviourRow>& info)
{
    std::string name;
    for (const char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Win32Window, BehaviourRows,
                         ::testing::ValuesIn(algebra::test::behaviourRows().begin(),
                                             algebra::test::behaviourRows().end()),
                         rowName);

// The edit boxes' windows are made when the first of them is shown, yet lie as
// if made with the window: above Button7 in their order, in the window's font,
// without a length limit.
TEST(EditBoxes, MadeWhenFirstShownTheyLieAsIfMadeWithTheWindow)
{
    ProgramThread program;
    Win32BehaviourWindow window(program);
    window.mouse(MouseAction::Click, MouseButton::Left, 40, 30);  // Label8: Edit1 and Edit2 shown
    program.call([&] {
        std::vector<std::string> order;
        for (HWND child = GetWindow(program.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const auto index = static_cast<std::size_t>(GetDlgCtrlID(child) - 1);  // the control's id is its index + 1
            order.emplace_back(index < kControls.size() ? kControls[index].name : "?");
        }
        EXPECT_EQ(order, (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button7"}));

        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        for (const ControlId box : kEditBoxes) {
            const HWND edit = program.form().controlWindow(box);
            const std::string_view name = control(box).name;
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight) << name;
            EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName)) << name;
            EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << name;
        }
    });
}

// The push button reaches two pixels below the client area, which clips them:
// whichever control has the focus, the client area keeps its size and has no
// scroll bars, every control keeps its place, and what the button's window can
// show is its top 47 rows.
TEST(PushButton, ClippedByTheClientAreaWhateverHasTheFocus)
{
    ProgramThread program;
    Win32BehaviourWindow window(program);
    window.mouse(MouseAction::Click, MouseButton::Left, 620, 40);  // Label11: all six fields shown
    for (const ControlId focus : kTabOrder) {
        window.key(Key::Tab);
        ASSERT_EQ(window.focus(), focus);
        const std::string_view name = control(focus).name;
        program.call([&] {
            RECT client{};
            GetClientRect(program.window(), &client);
            EXPECT_EQ(client.right, 696) << name;
            EXPECT_EQ(client.bottom, 335) << name;
            EXPECT_EQ(GetWindowLongW(program.window(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0) << name;
            for (const Control& c : kControls) {
                Rect place = program.form().bounds(c.id);
                if (const HWND native = program.form().controlWindow(c.id)) {
                    RECT rect{};
                    GetWindowRect(native, &rect);
                    MapWindowPoints(nullptr, program.window(), reinterpret_cast<POINT*>(&rect), 2);
                    place = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
                }
                EXPECT_EQ(place.left, c.bounds.left) << name << ": " << c.name;
                EXPECT_EQ(place.top, c.bounds.top) << name << ": " << c.name;
                if (c.id == kCalculateButton) {
                    EXPECT_EQ(place, c.bounds) << name;
                }
            }
            // The button's own rectangle within what its device context may
            // paint, which (the button class painting with its parent's clip)
            // is the client area.
            const HWND button = program.form().controlWindow(kCalculateButton);
            const HDC dc = GetDC(button);
            RECT paintable{}, own{}, shown{};
            GetClipBox(dc, &paintable);
            ReleaseDC(button, dc);
            GetClientRect(button, &own);
            IntersectRect(&shown, &paintable, &own);
            EXPECT_EQ(shown.left, 0) << name;
            EXPECT_EQ(shown.top, 0) << name;
            EXPECT_EQ(shown.right, 408) << name;
            EXPECT_EQ(shown.bottom, 47) << name;
        });
    }
}

}  // namespace
}  // namespace algebra::win32::test
