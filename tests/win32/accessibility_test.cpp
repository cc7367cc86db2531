// What a screen reader reads of the Win32 window through IAccessible: the
// tiles, the prompts with their fields, the title line and the answer line,
// which have no windows of their own.
//
// The objects are read directly, as WM_GETOBJECT hands them out: wine's oleacc
// cannot marshal IAccessible (LresultFromObject answers E_NOINTERFACE, within
// the process too), so AccessibleObjectFromWindow fails under wine; the
// process test shows that as a visible skip.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <optional>
#include <string>

#include "program_thread.h"
#include "script_runner.h"
#include "win32/wide_text.h"
#include "window/controls.h"

namespace algebra::win32::test {
namespace {

struct Element {
    std::string name;
    LONG role = 0;
    LONG state = 0;
};

VARIANT childVariant(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string nameOf(IAccessible* object, LONG id)
{
    BSTR name = nullptr;
    if (object->get_accName(childVariant(id), &name) != S_OK || !name)
        return {};
    const std::string text = toUtf8(name);
    SysFreeString(name);
    return text;
}

Element elementOf(IAccessible* object, LONG id)
{
    Element element{nameOf(object, id)};
    VARIANT value;
    if (object->get_accRole(childVariant(id), &value) == S_OK)
        element.role = value.lVal;
    if (object->get_accState(childVariant(id), &value) == S_OK)
        element.state = value.lVal;
    return element;
}

LONG childOf(std::string_view control)
{
    return static_cast<LONG>(*controlIndex(control) + 1);
}

class Accessibility : public ::testing::Test {
protected:
    // Runs `body` with the client area's object, on the program's thread.
    template <typename Body>
    void withClient(Body&& body)
    {
        program.call([&] {
            IAccessible* client = program.form().accessibleObject("TForm1");
            ASSERT_NE(client, nullptr);
            body(client);
            client->Release();
        });
    }

    ProgramThread program;
    Win32ScriptWindow window{program};
};

TEST_F(Accessibility, TilesReadTheirCaptionsAndTheHiddenControlsAreInvisible)
{
    struct Expected {
        const char* control;
        const char* name;
        LONG role;
        bool invisible;
    };
    const Expected expected[] = {
        {"Button1", "Линейное уравнение, ax+b=0", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Button2", "Уравнение с модулем, a|x|=b", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Button3", "Квадратное уравнение, ax^2+bx+c=0", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Button4", "Система линейных уравнений, ax+by=c", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Button5", "Квадратное неравенство, ax^2+bx+c>0", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Button6", "Линейное неравенство, ax+b>0", ROLE_SYSTEM_PUSHBUTTON, false},
        {"Label11", "Система линейных уравнений, ax+by=c", ROLE_SYSTEM_STATICTEXT, false},
        {"Label14", "", ROLE_SYSTEM_STATICTEXT, false},
        {"Label1", "", ROLE_SYSTEM_STATICTEXT, true},
        {"Label7", "", ROLE_SYSTEM_STATICTEXT, true},
        {"Edit1", "", ROLE_SYSTEM_TEXT, true},
        {"Button7", "Выполнить расчет", ROLE_SYSTEM_PUSHBUTTON, false},
    };
    withClient([&](IAccessible* client) {
        long count = 0;
        ASSERT_EQ(client->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, static_cast<long>(kControls.size()));
        for (const Expected& control : expected) {
            const Element element = elementOf(client, childOf(control.control));
            EXPECT_EQ(element.name, control.name) << control.control;
            EXPECT_EQ(element.role, control.role) << control.control;
            EXPECT_EQ((element.state & STATE_SYSTEM_INVISIBLE) != 0, control.invisible) << control.control;
        }
        EXPECT_NE(elementOf(client, childOf("Button7")).state & STATE_SYSTEM_FOCUSED, 0);
    });
}

TEST_F(Accessibility, TheTitlePromptsFieldsAndAnswerReadWhatIsShown)
{
    window.mouse(MouseAction::Click, MouseButton::Left, 40, 30);  // Label8
    window.set("Edit1", "2");
    window.set("Edit2", "-5");
    window.mouse(MouseAction::Click, MouseButton::Left, 300, 300);  // Button7
    withClient([&](IAccessible* client) {
        EXPECT_EQ(nameOf(client, childOf("Label14")), "Линейное уравнение");
        EXPECT_EQ(nameOf(client, childOf("Label1")), "Введите a");
        EXPECT_EQ(nameOf(client, childOf("Label2")), "Введите b");
        EXPECT_EQ(nameOf(client, childOf("Label7")), "X = 2.5");
        EXPECT_EQ(elementOf(client, childOf("Label7")).state & STATE_SYSTEM_INVISIBLE, 0);
    });
    // A field's own object is named by its prompt.
    program.call([&] {
        for (const auto& [field, prompt] : {std::pair{"Edit1", "Введите a"}, std::pair{"Edit2", "Введите b"}}) {
            IAccessible* object = program.form().accessibleObject(field);
            ASSERT_NE(object, nullptr) << field;
            EXPECT_EQ(nameOf(object, CHILDID_SELF), prompt);
            EXPECT_EQ(elementOf(object, CHILDID_SELF).role, ROLE_SYSTEM_TEXT);
            object->Release();
        }
    });
}

TEST_F(Accessibility, TilesArePlacedHitAndPressed)
{
    withClient([&](IAccessible* client) {
        // A tile's place on the screen, and what lies under a point.
        long left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(client->accLocation(&left, &top, &width, &height, childVariant(childOf("Button4"))), S_OK);
        POINT origin{0, 0};
        ClientToScreen(program.window(), &origin);
        EXPECT_EQ(left, origin.x + 552);
        EXPECT_EQ(top, origin.y + 0);
        EXPECT_EQ(width, 144);
        EXPECT_EQ(height, 112);
        VARIANT hit;
        ASSERT_EQ(client->accHitTest(origin.x + 2, origin.y + 108, &hit), S_OK);
        EXPECT_EQ(hit.lVal, childOf("Button1"));
        ASSERT_EQ(client->accHitTest(origin.x + 40, origin.y + 30, &hit), S_OK);
        EXPECT_EQ(hit.lVal, childOf("Label8"));

        // The default action of a tile is its click.
        ASSERT_EQ(client->accDoDefaultAction(childVariant(childOf("Button4"))), S_OK);
    });
    EXPECT_EQ(window.M(), 4);
    EXPECT_EQ(window.caption("Label14"), "Система линейных уравнений");
}

}  // namespace
}  // namespace algebra::win32::test
