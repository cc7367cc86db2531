// What a screen reader reads of the Win32 window through IAccessible: the
// tiles, the prompts with their fields, the title line and the answer line,
// which have no windows of their own.
//
// The objects are read directly, as WM_GETOBJECT hands them out, on the
// program's thread; the process test reads them from another process, through
// COM's marshalling.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "behaviour_runner.h"
#include "child_variant.h"
#include "program_thread.h"
#include "win32/accessibility.h"
#include "win32/wide_text.h"
#include "window/captions.h"
#include "window/controls.h"
#include "window/problem_kinds.h"

namespace algebra::win32::test {
namespace {

struct Element {
    std::string name;
    LONG role = 0;
    LONG state = 0;
};

Element elementOf(IAccessible* object, LONG id)
{
    Element element{accessibleName(object, id)};
    VARIANT value;
    if (object->get_accRole(childVariant(id), &value) == S_OK)
        element.role = value.lVal;
    if (object->get_accState(childVariant(id), &value) == S_OK)
        element.state = value.lVal;
    return element;
}

LONG childOf(ControlId control)
{
    return childIdOf(control);
}

// The client-area point at the middle of a rectangle, on the screen.
POINT screenPointAtMiddle(HWND window, const Rect& bounds)
{
    POINT point{bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
    ClientToScreen(window, &point);
    return point;
}

class Accessibility : public ::testing::Test {
protected:
    // Runs `body` with the client area's object, on the program's thread.
    template <typename Body>
    void withClient(Body&& body)
    {
        program.call([&] {
            IAccessible* client = program.form().clientObject();
            ASSERT_NE(client, nullptr);
            body(client);
            client->Release();
        });
    }

    ProgramThread program;
    Win32BehaviourWindow window{program};
};

TEST_F(Accessibility, TilesReadTheirCaptionsAndTheHiddenControlsAreInvisible)
{
    struct Expected {  // NOLINT(clang-analyzer-optin.performance.Padding): fields in the order a row reads
        ControlId control;
        const char* name;
        LONG role;
        bool invisible;
    };
    using enum ControlId;
    const Expected expected[] = {
        {Button1, "Линейное уравнение, ax+b=0", ROLE_SYSTEM_PUSHBUTTON, false},
        {Button2, "Уравнение с модулем, a|x|=b", ROLE_SYSTEM_PUSHBUTTON, false},
        {Button3, "Квадратное уравнение, ax^2+bx+c=0", ROLE_SYSTEM_PUSHBUTTON, false},
        {Button4, "Система линейных уравнений, ax+by=c", ROLE_SYSTEM_PUSHBUTTON, false},
        {Button5, "Квадратное неравенство, ax^2+bx+c>0", ROLE_SYSTEM_PUSHBUTTON, false},
        {Button6, "Линейное неравенство, ax+b>0", ROLE_SYSTEM_PUSHBUTTON, false},
        {Label14, "", ROLE_SYSTEM_STATICTEXT, false},
        {Label1, "", ROLE_SYSTEM_STATICTEXT, true},
        {Label7, "", ROLE_SYSTEM_STATICTEXT, true},
        {Edit1, "", ROLE_SYSTEM_TEXT, true},
        {Button7, "Выполнить расчет", ROLE_SYSTEM_PUSHBUTTON, false},
    };
    withClient([&](IAccessible* client) {
        for (const Expected& c : expected) {
            const Element element = elementOf(client, childOf(c.control));
            const std::string_view name = control(c.control).name;
            EXPECT_EQ(element.name, c.name) << name;
            EXPECT_EQ(element.role, c.role) << name;
            EXPECT_EQ((element.state & STATE_SYSTEM_INVISIBLE) != 0, c.invisible) << name;
        }
        EXPECT_NE(elementOf(client, childOf(Button7)).state & STATE_SYSTEM_FOCUSED, 0);
    });
}

// The children as a screen reader walks them: child ids 1 to the count, each
// tile once under its caption's words, and no caption of its own.
TEST_F(Accessibility, EachTileIsReadOnceAndTheCaptionsAreNoChildren)
{
    withClient([&](IAccessible* client) {
        long count = 0;
        ASSERT_EQ(client->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, static_cast<long>(kControls.size() - kKindChoices.size()));

        std::vector<LONG> walked;
        VARIANT next;
        HRESULT result = client->accNavigate(NAVDIR_FIRSTCHILD, childVariant(CHILDID_SELF), &next);
        while (result == S_OK && next.vt == VT_I4 && walked.size() <= kControls.size()) {
            walked.push_back(next.lVal);
            result = client->accNavigate(NAVDIR_NEXT, childVariant(next.lVal), &next);
        }
        std::vector<LONG> numbered;
        for (LONG id = 1; id <= count; ++id)
            numbered.push_back(id);
        EXPECT_EQ(walked, numbered);

        std::vector<Element> children;
        for (LONG id = 1; id <= count; ++id)
            children.push_back(elementOf(client, id));
        for (const KindChoice& choice : kKindChoices) {
            const std::string words = spokenCaption(control(choice.caption).caption);
            const auto readAs = [&](LONG role) {
                return std::count_if(children.begin(), children.end(),
                                     [&](const Element& e) { return e.name == words && e.role == role; });
            };
            EXPECT_EQ(readAs(ROLE_SYSTEM_PUSHBUTTON), 1) << words;
            EXPECT_EQ(readAs(ROLE_SYSTEM_STATICTEXT), 0) << words;
        }
    });
}

// With the system of equations chosen, all six rows shown: the children in the
// order a screen reader reads the window, the tiles down the left column and
// then down the right one, the title, each prompt directly before its field
// under the same name, a1 before b1 before c1, then the answer line and the
// push button.
TEST_F(Accessibility, ChildrenComeInReadingOrderEachPromptJustBeforeItsField)
{
    window.mouse(MouseAction::Click, MouseButton::Left, 620, 40);  // Label11
    const KindChoice& kind = *choiceOf(Handler::Button4Click);
    std::vector<std::pair<std::string, LONG>> expected = {
        {"Линейное уравнение, ax+b=0", ROLE_SYSTEM_PUSHBUTTON},
        {"Уравнение с модулем, a|x|=b", ROLE_SYSTEM_PUSHBUTTON},
        {"Квадратное уравнение, ax^2+bx+c=0", ROLE_SYSTEM_PUSHBUTTON},
        {"Система линейных уравнений, ax+by=c", ROLE_SYSTEM_PUSHBUTTON},
        {"Линейное неравенство, ax+b>0", ROLE_SYSTEM_PUSHBUTTON},
        {"Квадратное неравенство, ax^2+bx+c>0", ROLE_SYSTEM_PUSHBUTTON},
        {std::string(kind.title), ROLE_SYSTEM_STATICTEXT},
    };
    for (const std::string_view prompt : kind.prompts) {
        expected.emplace_back(prompt, ROLE_SYSTEM_STATICTEXT);
        expected.emplace_back(prompt, ROLE_SYSTEM_TEXT);
    }
    expected.emplace_back("", ROLE_SYSTEM_STATICTEXT);  // the answer line, empty
    expected.emplace_back("Выполнить расчет", ROLE_SYSTEM_PUSHBUTTON);

    withClient([&](IAccessible* client) {
        std::vector<std::pair<std::string, LONG>> read;
        VARIANT next;
        HRESULT result = client->accNavigate(NAVDIR_FIRSTCHILD, childVariant(CHILDID_SELF), &next);
        while (result == S_OK && next.vt == VT_I4 && read.size() <= kControls.size()) {
            const Element element = elementOf(client, next.lVal);
            read.emplace_back(element.name, element.role);
            result = client->accNavigate(NAVDIR_NEXT, childVariant(next.lVal), &next);
        }
        EXPECT_EQ(read, expected);
    });
}

// Over a tile's caption, a screen reader finds the tile, as it does over the
// tile's bare face.
TEST_F(Accessibility, AHitTestOverACaptionFindsItsTile)
{
    withClient([&](IAccessible* client) {
        for (const KindChoice& choice : kKindChoices) {
            const std::string_view caption = control(choice.caption).name;
            const POINT overCaption = screenPointAtMiddle(program.window(), program.form().bounds(choice.caption));
            VARIANT hit;
            ASSERT_EQ(client->accHitTest(overCaption.x, overCaption.y, &hit), S_OK) << caption;
            ASSERT_EQ(hit.vt, VT_I4) << caption;
            EXPECT_EQ(hit.lVal, childOf(choice.tile)) << caption;
            EXPECT_EQ(accessibleName(client, hit.lVal), spokenCaption(control(choice.caption).caption)) << caption;
        }
        // Below Label8, on Button1's bare face.
        POINT bare{2, 108};
        ClientToScreen(program.window(), &bare);
        VARIANT hit;
        ASSERT_EQ(client->accHitTest(bare.x, bare.y, &hit), S_OK);
        EXPECT_EQ(hit.lVal, childOf(ControlId::Button1));
    });
}

TEST_F(Accessibility, TheTitlePromptsFieldsAndAnswerReadWhatIsShown)
{
    window.mouse(MouseAction::Click, MouseButton::Left, 40, 30);  // Label8
    window.setText(ControlId::Edit1, "2");
    window.setText(ControlId::Edit2, "-5");
    window.mouse(MouseAction::Click, MouseButton::Left, 300, 300);  // Button7
    const KindChoice& kind = *choiceOf(Handler::Button1Click);
    withClient([&](IAccessible* client) {
        EXPECT_EQ(accessibleName(client, childOf(kTitleLine)), kind.title);
        EXPECT_EQ(accessibleName(client, childOf(ControlId::Label1)), kind.prompts[0]);
        EXPECT_EQ(accessibleName(client, childOf(ControlId::Label2)), kind.prompts[1]);
        EXPECT_EQ(accessibleName(client, childOf(ControlId::Edit1)), kind.prompts[0]);
        EXPECT_EQ(accessibleName(client, childOf(kResultLine)), "X = 2.5");
        EXPECT_EQ(elementOf(client, childOf(kResultLine)).state & STATE_SYSTEM_INVISIBLE, 0);
    });
    // A field's own object is named by its prompt.
    program.call([&] {
        for (const auto& [field, prompt] :
             {std::pair{ControlId::Edit1, kind.prompts[0]}, std::pair{ControlId::Edit2, kind.prompts[1]}}) {
            IAccessible* object = program.form().fieldObject(field);
            ASSERT_NE(object, nullptr) << control(field).name;
            EXPECT_EQ(accessibleName(object, CHILDID_SELF), prompt);
            EXPECT_EQ(elementOf(object, CHILDID_SELF).role, ROLE_SYSTEM_TEXT);
            object->Release();
        }
    });
}

TEST_F(Accessibility, TilesArePlacedAndPressed)
{
    withClient([&](IAccessible* client) {
        // A tile's place on the screen.
        long left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(client->accLocation(&left, &top, &width, &height, childVariant(childOf(ControlId::Button4))), S_OK);
        POINT origin{0, 0};
        ClientToScreen(program.window(), &origin);
        EXPECT_EQ(left, origin.x + 552);
        EXPECT_EQ(top, origin.y + 0);
        EXPECT_EQ(width, 144);
        EXPECT_EQ(height, 112);

        // The default action of a tile is its click, posted to run once the
        // call has returned.
        ASSERT_EQ(client->accDoDefaultAction(childVariant(childOf(ControlId::Button4))), S_OK);
    });
    program.waitIdle();
    EXPECT_EQ(window.M(), 4);
    EXPECT_EQ(window.caption(kTitleLine), choiceOf(Handler::Button4Click)->title);
}

// Each IAccessible entry that takes a child id, called with `child`.
struct ChildEntry {
    const char* name;
    std::function<HRESULT(IAccessible*, VARIANT)> call;
};

const ChildEntry kChildEntries[] = {
    {"get_accChild",
     [](IAccessible* object, VARIANT child) {
         IDispatch* found = nullptr;
         return object->get_accChild(child, &found);
     }},
    {"get_accName",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accName(child, &text);
     }},
    {"get_accValue",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accValue(child, &text);
     }},
    {"get_accDescription",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accDescription(child, &text);
     }},
    {"get_accRole",
     [](IAccessible* object, VARIANT child) {
         VARIANT role;
         return object->get_accRole(child, &role);
     }},
    {"get_accState",
     [](IAccessible* object, VARIANT child) {
         VARIANT state;
         return object->get_accState(child, &state);
     }},
    {"get_accHelp",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accHelp(child, &text);
     }},
    {"get_accHelpTopic",
     [](IAccessible* object, VARIANT child) {
         BSTR file = nullptr;
         long topic = 0;
         return object->get_accHelpTopic(&file, child, &topic);
     }},
    {"get_accKeyboardShortcut",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accKeyboardShortcut(child, &text);
     }},
    {"get_accDefaultAction",
     [](IAccessible* object, VARIANT child) {
         BSTR text = nullptr;
         return object->get_accDefaultAction(child, &text);
     }},
    {"accSelect", [](IAccessible* object, VARIANT child) { return object->accSelect(SELFLAG_TAKEFOCUS, child); }},
    {"accLocation",
     [](IAccessible* object, VARIANT child) {
         long left = 0, top = 0, width = 0, height = 0;
         return object->accLocation(&left, &top, &width, &height, child);
     }},
    {"accNavigate",
     [](IAccessible* object, VARIANT child) {
         VARIANT end;
         return object->accNavigate(NAVDIR_NEXT, child, &end);
     }},
    {"accDoDefaultAction", [](IAccessible* object, VARIANT child) { return object->accDoDefaultAction(child); }},
    {"put_accName", [](IAccessible* object, VARIANT child) { return object->put_accName(child, nullptr); }},
    {"put_accValue", [](IAccessible* object, VARIANT child) { return object->put_accValue(child, nullptr); }},
};

// The one lookup of a child id raises for an id that names nothing; every
// entry answers that with an error code under its guard, so that nothing
// unwinds into the screen reader's oleacc (here: into the test).
TEST_F(Accessibility, AChildIdThatNamesNothingIsAnErrorCodeFromEveryEntry)
{
    VARIANT empty;
    VariantInit(&empty);
    const VARIANT past = childVariant(static_cast<LONG>(kControls.size()));  // past the last child
    const VARIANT negative = childVariant(-7);
    withClient([&](IAccessible* client) {
        for (const ChildEntry& entry : kChildEntries) {
            for (const VARIANT& child : {past, negative, empty})
                EXPECT_EQ(entry.call(client, child), E_INVALIDARG)
                    << entry.name << " " << child.vt << ":" << child.lVal;
        }
    });
    // An edit box's own object has no children: only CHILDID_SELF names anything.
    program.call([&] {
        IAccessible* field = program.form().fieldObject(ControlId::Edit1);
        ASSERT_NE(field, nullptr);
        for (const ChildEntry& entry : kChildEntries)
            EXPECT_EQ(entry.call(field, childVariant(1)), E_INVALIDARG) << entry.name;
        field->Release();
    });
}

// A screen reader may hold the objects after the window has gone: every entry
// then answers RPC_E_DISCONNECTED and touches nothing of the window.
TEST_F(Accessibility, AfterTheWindowHasGoneEveryEntryAnswersDisconnected)
{
    IAccessible* client = program.call([&] { return program.form().clientObject(); });
    IAccessible* field = program.call([&] { return program.form().fieldObject(ControlId::Edit1); });
    ASSERT_TRUE(client && field);
    PostMessageW(program.window(), WM_CLOSE, 0, 0);
    program.exitCode();
    for (const ChildEntry& entry : kChildEntries) {
        EXPECT_EQ(entry.call(client, childVariant(CHILDID_SELF)), RPC_E_DISCONNECTED) << entry.name;
        EXPECT_EQ(entry.call(field, childVariant(CHILDID_SELF)), RPC_E_DISCONNECTED) << entry.name;
    }
    long count = 0;
    EXPECT_EQ(client->get_accChildCount(&count), RPC_E_DISCONNECTED);
    field->Release();
    client->Release();
}

}  // namespace
}  // namespace algebra::win32::test
