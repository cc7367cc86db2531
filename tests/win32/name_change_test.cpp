// The name-change events that a screen reader hears from the Win32 window when a
// label's caption changes: each names the label by the child id under which the
// client area's object shows it. Heard in place of NotifyWinEvent, on the
// program's thread; the process test hears the events of the real program
// through a WinEvent hook in another process.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour_runner.h"
#include "child_variant.h"
#include "program_thread.h"
#include "win32/accessibility.h"
#include "win32/wide_text.h"
#include "window/controls.h"
#include "window/problem_kinds.h"

namespace algebra::win32::test {
namespace {

// What the client area's object says of the child that an event names, at the
// moment of the event.
struct Heard {
    DWORD event = 0;
    HWND window = nullptr;
    LONG object = 0;
    LONG child = 0;
    std::string name;  // empty when the object knows no such child
    LONG role = 0;
};

Heard heard(IAccessible* client, DWORD event, HWND window, LONG object, LONG child)
{
    Heard what{event, window, object, child, {}, 0};
    BSTR name = nullptr;
    if (client->get_accName(childVariant(child), &name) == S_OK && name) {
        what.name = toUtf8(name);
        SysFreeString(name);
    }
    VARIANT role;
    if (client->get_accRole(childVariant(child), &role) == S_OK && role.vt == VT_I4)
        what.role = role.lVal;
    return what;
}

struct Renamed {
    const char* name;
    std::string_view caption;  // that the label takes once kind 1 is chosen
    LONG role;                 // of the object renamed: the label, or the field it is the prompt of
};

void PrintTo(const Renamed& renamed, std::ostream* out)
{
    *out << renamed.name;
}

class NameChange : public ::testing::TestWithParam<Renamed> {};

// Kind 1 chosen: the label's new caption is heard as the name of a static text
// that the client area's object shows, on the main window's client area; a
// prompt's, also as the new name of its field, which the focus may be in.
TEST_P(NameChange, NamesTheLabelByItsChildId)
{
    ProgramThread program;
    Win32BehaviourWindow window(program);
    std::vector<Heard> events;
    IAccessible* client = program.call([&] {
        IAccessible* object = program.form().clientObject();
        program.form().setWinEventNotifier([&events, object](DWORD event, HWND hwnd, LONG id, LONG child) {
            events.push_back(heard(object, event, hwnd, id, child));
        });
        return object;
    });
    ASSERT_NE(client, nullptr) << "no accessible object";

    const KindChoice& kind = kKindChoices.front();
    const Rect caption = window.bounds(kind.caption);
    window.mouse(MouseAction::Click, MouseButton::Left, caption.left + 5, caption.top + 5);
    program.call([&] {
        program.form().setWinEventNotifier(NotifyWinEvent);
        client->Release();
    });

    std::string names;
    bool found = false;
    for (const Heard& event : events) {
        if (event.event != EVENT_OBJECT_NAMECHANGE)
            continue;
        EXPECT_EQ(event.window, program.window());
        EXPECT_EQ(event.object, static_cast<LONG>(OBJID_CLIENT));
        names += "\n  child " + std::to_string(event.child) + ": «" + event.name + "»";
        if (event.name == GetParam().caption && event.role == GetParam().role)
            found = true;
    }
    EXPECT_TRUE(found) << "no name change named an object of role " << GetParam().role << " «" << GetParam().caption
                       << "»; heard:" << names;
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, NameChange,
    ::testing::Values(Renamed{"title", kKindChoices.front().title, ROLE_SYSTEM_STATICTEXT},
                      Renamed{"first_prompt", kKindChoices.front().prompts.front(), ROLE_SYSTEM_STATICTEXT},
                      Renamed{"first_field", kKindChoices.front().prompts.front(), ROLE_SYSTEM_TEXT}),
    [](const ::testing::TestParamInfo<Renamed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace algebra::win32::test
