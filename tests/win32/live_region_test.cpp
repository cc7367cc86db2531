// What a screen reader hears from the Win32 window as a pupil goes through it:
// the live regions' changes (which UI Automation's MSAA proxy raises to its
// clients, and Narrator speaks) and the name changes of the same lines, step
// by step; what the proxy finds through IAccessibleEx; and the tiles activated
// by a screen reader's own action, which leaves the focus where it was.
//
// The events are heard on the program's thread in place of NotifyWinEvent;
// the process test hears them from another process.

#include <gtest/gtest.h>

#include <oleacc.h>
#include <servprov.h>
#include <uiautomationcore.h>

#include <functional>
#include <string>
#include <vector>

#include "behaviour_runner.h"
#include "child_variant.h"
#include "eventually.h"
#include "program_thread.h"
#include "win32/accessibility.h"
#include "win32/wide_text.h"
#include "window/controls.h"
#include "window/problem_kinds.h"
#include "window/screen_reader.h"

namespace algebra::win32::test {
namespace {

// The IAccessibleEx that UI Automation's MSAA proxy asks the client area's
// object for, and the one of its child `child`; nullptr where there is none.
IAccessibleEx* extensionOf(IAccessible* client)
{
    IServiceProvider* services = nullptr;
    if (client->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services)) != S_OK)
        return nullptr;
    IAccessibleEx* extension = nullptr;
    services->QueryService(__uuidof(IAccessibleEx), __uuidof(IAccessibleEx), reinterpret_cast<void**>(&extension));
    services->Release();
    return extension;
}

IRawElementProviderSimple* providerOfChild(IAccessible* client, LONG child)
{
    IAccessibleEx* const root = extensionOf(client);
    if (!root)
        return nullptr;
    IAccessibleEx* element = nullptr;
    root->GetObjectForChild(child, &element);
    root->Release();
    if (!element)
        return nullptr;
    IRawElementProviderSimple* provider = nullptr;
    element->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&provider));
    element->Release();
    return provider;
}

// The program with every event of the window's live regions written down as
// a screen reader would take it: "live region: text" for a live region's
// change, "name: text" for a name change of the title or answer line, each
// with the name that the element has at that moment; a live region that UI
// Automation does not find polite is marked so.
class Heard : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_client = program.call([&] {
            IAccessible* client = program.form().clientObject();
            program.form().setWinEventNotifier([this, client](DWORD event, HWND, LONG object, LONG child) {
                if (event == EVENT_OBJECT_LIVEREGIONCHANGED)
                    heard.push_back(liveRegion(client, object, child));
                else if (event == EVENT_OBJECT_NAMECHANGE &&
                         (child == childIdOf(kTitleLine) || child == childIdOf(kResultLine)))
                    heard.push_back("name: " + accessibleName(client, child));
            });
            return client;
        });
        ASSERT_NE(m_client, nullptr) << "no accessible object";
        program.call(
            [this] { program.application().observeFailureDialog([this](HWND dialog) { dialogs.push_back(dialog); }); });
    }
    void TearDown() override
    {
        if (m_client) {
            program.call([this] {
                program.form().setWinEventNotifier(NotifyWinEvent);
                m_client->Release();
            });
        }
    }

    static std::string liveRegion(IAccessible* client, LONG object, LONG child)
    {
        std::string what = "live region: " + accessibleName(client, child);
        IRawElementProviderSimple* const element = providerOfChild(client, child);
        VARIANT setting;
        VariantInit(&setting);
        if (object != OBJID_CLIENT || !element || element->GetPropertyValue(kLiveSettingProperty, &setting) != S_OK ||
            setting.vt != VT_I4 || setting.lVal != kPolite)
            what += " (not polite)";
        if (element)
            element->Release();
        return what;
    }

    // What is heard while `step` runs.
    std::vector<std::string> during(const std::function<void()>& step)
    {
        program.call([this] { heard.clear(); });
        step();
        return program.call([this] { return heard; });
    }

    void click(ControlId id)
    {
        const Rect bounds = window.bounds(id);
        window.mouse(MouseAction::Click, MouseButton::Left, bounds.left + 5, bounds.top + 5);
    }

    ProgramThread program;
    Win32BehaviourWindow window{program};
    std::vector<std::string> heard;  // on the program's thread
    std::vector<HWND> dialogs;       // on the program's thread

private:
    IAccessible* m_client = nullptr;
};

// The pupil's path: a tile, the three coefficients, the calculate button; the
// same again; another answer; a coefficient that is no number and the failure
// dialog's OK. Each press that sets the answer line is heard once, with the
// text shown, the same text again too; a failing press leaves the dialog to be
// heard alone; the fields and prompts are no live regions.
TEST_F(Heard, EachAnswerOnceAfterEachPressAndTheChosenKindByItsTitle)
{
    const KindChoice& quadratic = *choiceOf(Handler::Button3Click);
    EXPECT_EQ(during([&] { click(quadratic.caption); }),
              (std::vector<std::string>{"name: " + std::string(quadratic.title),
                                        "live region: " + std::string(quadratic.title)}));

    EXPECT_EQ(during([&] {
                  window.setText(ControlId::Edit1, "1");
                  window.setText(ControlId::Edit2, "-3");
                  window.setText(ControlId::Edit3, "2");
              }),
              std::vector<std::string>{});

    // The answer as shown after the press, and what was heard while it ran.
    const auto press = [&] {
        const std::vector<std::string> heardThen = during([&] { click(kCalculateButton); });
        std::string shown = window.caption(kResultLine);
        EXPECT_EQ(heardThen, (std::vector<std::string>{"name: " + shown, "live region: " + shown}));
        return shown;
    };
    const std::string first = press();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(press(), first) << "the same answer again";
    window.setText(ControlId::Edit3, "-4");
    EXPECT_NE(press(), first);

    window.setText(ControlId::Edit1, "abc");
    EXPECT_EQ(during([&] { click(kCalculateButton); }), std::vector<std::string>{});
    // The dialog comes up in the program's own time, after the click was taken.
    ASSERT_TRUE(
        eventually("the failure dialog", [this] { return program.call([this] { return dialogs.size(); }) > 0; }));
    EXPECT_EQ(program.call([this] { return dialogs.size(); }), 1u);
    EXPECT_EQ(during([&] { window.key(Key::Return); }), std::vector<std::string>{});
    EXPECT_EQ(window.focus(), kCalculateButton);
}

// A screen reader's own activation of a tile, through MSAA or UI Automation,
// chooses its kind as a click does once the call has returned, is heard by
// its title, and leaves the focus where it was; the caption lying over the
// tile is the same element.
struct Activation {
    const char* name;
    std::function<HRESULT(IAccessible* client, LONG child)> activate;
};

const Activation kActivations[] = {
    {"DoDefaultAction",
     [](IAccessible* client, LONG child) { return client->accDoDefaultAction(childVariant(child)); }},
    {"Invoke",
     [](IAccessible* client, LONG child) {
         IRawElementProviderSimple* const element = providerOfChild(client, child);
         if (!element)
             return E_NOINTERFACE;
         IUnknown* pattern = nullptr;
         element->GetPatternProvider(kInvokePattern, &pattern);
         element->Release();
         InvokeProvider* invoke = nullptr;
         if (pattern)
             pattern->QueryInterface(kInvokeProviderId, reinterpret_cast<void**>(&invoke));
         if (pattern)
             pattern->Release();
         if (!invoke)
             return E_NOINTERFACE;
         const HRESULT result = invoke->Invoke();
         invoke->Release();
         return result;
     }},
};

TEST_F(Heard, ATileActivatedByAScreenReaderChoosesItsKindAndLeavesTheFocus)
{
    ASSERT_EQ(window.focus(), kCalculateButton);
    for (const Activation& activation : kActivations) {
        for (const Handler choice : {Handler::Button3Click, Handler::Button1Click}) {
            const KindChoice& kind = *choiceOf(choice);
            const std::string what = std::string(activation.name) + " on " + std::string(control(kind.tile).name);
            HRESULT result = E_FAIL;
            double duringTheCall = -1;
            const std::vector<std::string> title = during([&] {
                result = program.call([&] {
                    IAccessible* client = program.form().clientObject();
                    const HRESULT answer = activation.activate(client, childIdOf(kind.caption));
                    client->Release();
                    duringTheCall = program.form().mainForm().calculation().M;
                    return answer;
                });
                program.waitIdle();
            });
            EXPECT_EQ(result, S_OK) << what;
            // The call returns before the click runs: a dialog that the
            // click might bring would not hold the screen reader.
            EXPECT_NE(duringTheCall, kind.code) << what;
            EXPECT_EQ(window.M(), kind.code) << what;
            EXPECT_EQ(window.focus(), kCalculateButton) << what;
            EXPECT_EQ(title, (std::vector<std::string>{"name: " + std::string(kind.title),
                                                       "live region: " + std::string(kind.title)}))
                << what;
        }
    }
}

// What UI Automation's MSAA proxy finds of each child through IAccessibleEx:
// the title and answer lines polite live regions, the tiles invokable, every
// child named back to the client area's object under its child id, with a
// runtime id of its own.
TEST_F(Heard, EachChildsExtensionTellsLiveSettingAndInvokeAndItsMsaaElement)
{
    program.call([&] {
        IAccessible* client = program.form().clientObject();
        long count = 0;
        ASSERT_EQ(client->get_accChildCount(&count), S_OK);
        for (LONG child = 1; child <= count; ++child) {
            const std::string name = "child " + std::to_string(child) + " «" + accessibleName(client, child) + "»";
            IRawElementProviderSimple* const element = providerOfChild(client, child);
            ASSERT_NE(element, nullptr) << name;
            const ControlId id = kReadingOrder[static_cast<std::size_t>(child - 1)];

            VARIANT setting;
            ASSERT_EQ(element->GetPropertyValue(kLiveSettingProperty, &setting), S_OK) << name;
            if (id == kTitleLine || id == kResultLine) {
                EXPECT_EQ(setting.vt, VT_I4) << name;
                EXPECT_EQ(setting.lVal, kPolite) << name;
            } else {
                EXPECT_EQ(setting.vt, VT_EMPTY) << name;
            }

            IUnknown* pattern = nullptr;
            ASSERT_EQ(element->GetPatternProvider(kInvokePattern, &pattern), S_OK) << name;
            EXPECT_EQ(pattern != nullptr, control(id).kind == ControlKind::SpeedButton) << name;
            if (pattern)
                pattern->Release();

            IAccessibleEx* extension = nullptr;
            ASSERT_EQ(element->QueryInterface(__uuidof(IAccessibleEx), reinterpret_cast<void**>(&extension)), S_OK);
            IAccessible* object = nullptr;
            LONG pairedChild = 0;
            ASSERT_EQ(extension->GetIAccessiblePair(&object, &pairedChild), S_OK) << name;
            EXPECT_EQ(object, client) << name;
            EXPECT_EQ(pairedChild, child) << name;
            object->Release();
            SAFEARRAY* runtimeId = nullptr;
            ASSERT_EQ(extension->GetRuntimeId(&runtimeId), S_OK) << name;
            LONG parts[2] = {};
            for (LONG index = 0; index < 2; ++index)
                SafeArrayGetElement(runtimeId, &index, &parts[index]);
            EXPECT_EQ(parts[0], 3) << name;  // UiaAppendRuntimeId
            EXPECT_EQ(parts[1], child) << name;
            SafeArrayDestroy(runtimeId);
            extension->Release();
            element->Release();
        }
        client->Release();
    });
}

}  // namespace
}  // namespace algebra::win32::test
