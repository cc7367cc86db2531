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

}  // namespace
}  // namespace algebra::win32::test
