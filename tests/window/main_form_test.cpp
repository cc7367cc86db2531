// The handlers of the main window on a window that records what they do.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "numtext/failure.h"
#include "tests/expect_failure.h"
#include "tests/separator_scope.h"
#include "tests/window/window_test_support.h"
#include "window/main_form.h"

namespace algebra::test {
namespace {

// The window as the handlers see it, every change recorded.
class FakeFormWindow : public FormWindow {
public:
    std::array<std::string, 6> fields;
    std::map<std::string, std::string, std::less<>> captions;
    std::set<std::string, std::less<>> shown;
    Lines calls;
    // Mutable because editText() is const. Choosing a kind has to leave it at 0: the fields are
    // not read until there is something to calculate.
    mutable int reads = 0;

    std::string editText(int number) const override
    {
        ++reads;
        // Box numbers start at 1, indexes at 0. A number outside 1 to 6 makes at() throw
        // std::out_of_range; 0 wraps round to a huge index and is caught the same way.
        return fields.at(static_cast<std::size_t>(number - 1));
    }
    void setCaption(ControlId label, std::string_view caption) override
    {
        // Controls arrive as ids, but the record holds their names, so an expected call can be
        // written as plain text such as "show Label7".
        const std::string name(control(label).name);
        calls.push_back("caption " + name + " " + std::string(caption));
        captions[name] = caption;
    }
    void setShown(ControlId id, bool show) override
    {
        const std::string name(control(id).name);
        calls.push_back((show ? "show " : "hide ") + name);
        if (show)
            shown.insert(name);
        else
            shown.erase(name);
    }

    // As a kind of six fields left it, with an earlier answer shown.
    void showEverything()
    {
        // Writes the state directly, past setCaption() and setShown(), so calls stays empty and
        // later holds what the handler did and nothing else.
        for (int i = 1; i <= 6; ++i) {
            shown.insert("Label" + std::to_string(i));
            shown.insert("Edit" + std::to_string(i));
            captions["Label" + std::to_string(i)] = "old prompt";
        }
        shown.insert("Label7");
        captions["Label7"] = "earlier answer";
    }
};

// Each kind's handler and its member function.
struct KindCase {
    Handler handler;
    void (MainForm::*click)();
};

const KindCase kKinds[] = {
    {Handler::Button1Click, &MainForm::Button1Click}, {Handler::Button2Click, &MainForm::Button2Click},
    {Handler::Button3Click, &MainForm::Button3Click}, {Handler::Button4Click, &MainForm::Button4Click},
    {Handler::Button5Click, &MainForm::Button5Click}, {Handler::Button6Click, &MainForm::Button6Click},
};

TEST(MainForm, EachKindShowsItsPromptsAndFields)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(handlerName(k.handler));
        // The expected title, prompts and code come from choiceOf(), so this test checks that the
        // handler applies its choice, not that the wording in it is right.
        const KindChoice& kind = *choiceOf(k.handler);
        FakeFormWindow window;
        window.showEverything();
        MainForm form(window);
        form.run(k.handler);

        // Label7 keeps the earlier answer in sight. A kind with two prompts expects Label1,
        // Label2, Edit1 and Edit2 beside it; the other four pairs that showEverything() left must
        // have been hidden.
        std::set<std::string, std::less<>> expectedShown = {"Label7"};
        for (std::size_t i = 1; i <= kind.prompts.size(); ++i) {
            expectedShown.insert("Label" + std::to_string(i));
            expectedShown.insert("Edit" + std::to_string(i));
            EXPECT_EQ(window.captions["Label" + std::to_string(i)], kind.prompts[i - 1]);
        }
        EXPECT_EQ(window.shown, expectedShown);
        EXPECT_EQ(window.captions["Label14"], kind.title);
        EXPECT_EQ(form.calculation().M, kind.code);
        EXPECT_EQ(window.captions["Label7"], "earlier answer");
        EXPECT_EQ(window.reads, 0);
        // Looks at the calls as well as the caption: setting Label7 to the text it has already
        // would leave the caption equal and go unnoticed.
        for (const std::string& call : window.calls)
            EXPECT_EQ(call.find("Label7"), std::string::npos) << call;

        // The member function does the same as the handler run by run().
        FakeFormWindow direct;
        direct.showEverything();
        MainForm directForm(direct);
        (directForm.*k.click)();
        EXPECT_EQ(direct.calls, window.calls);
        EXPECT_EQ(directForm.calculation().M, kind.code);
    }
}

TEST(MainForm, SwitchingKindsHidesTheFieldsLeftOver)
{
    FakeFormWindow window;
    MainForm form(window);
    form.Button4Click();
    form.Button1Click();
    EXPECT_EQ(window.shown, (std::set<std::string, std::less<>>{"Edit1", "Edit2", "Label1", "Label2"}));
    EXPECT_EQ(form.calculation().M, 1.0);
}

TEST(MainForm, RunAndObserver)
{
    struct Case {
        const char* rule;
        std::vector<Handler> handlers;
        // Differs from handlers in the last row: None is passed to run() but does not reach the
        // observer.
        std::vector<Handler> heard;
        double M;
    };
    const Case cases[] = {
        {"a kind by its handler", {Handler::Button6Click}, {Handler::Button6Click}, 5},
        {"the last kind chosen counts",
         {Handler::Button4Click, Handler::Button5Click},
         {Handler::Button4Click, Handler::Button5Click},
         6},
        {"None runs nothing and is not heard", {Handler::None}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FakeFormWindow window;
        MainForm form(window);
        std::vector<Handler> heard;
        form.observeHandlers([&](Handler handler) { heard.push_back(handler); });
        for (const Handler handler : c.handlers)
            form.run(handler);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(form.calculation().M, c.M);
        // No kind was chosen, so the window must be untouched.
        if (c.M == 0) {
            EXPECT_TRUE(window.calls.empty());
        }
    }
}

TEST(MainForm, Button7ClickWithNoKindOnlyShowsLabel7)
{
    FakeFormWindow window;
    MainForm form(window);
    form.run(Handler::Button7Click);
    EXPECT_EQ(window.calls, (Lines{"show Label7"}));
}

TEST(MainForm, Button7ClickCalculates)
{
    SeparatorScope separators('.', ',');
    FakeFormWindow window;
    window.fields = {"2", "-5", "", "", "", ""};
    MainForm form(window);
    form.run(Handler::Button1Click);
    // Drops the calls made by choosing the kind, so the next check sees the calculation alone.
    window.calls.clear();
    form.run(Handler::Button7Click);
    // 2x - 5 = 0 gives 2.5. The caption is set before the label is shown, so an old answer does
    // not appear first.
    EXPECT_EQ(window.calls, (Lines{"caption Label7 X = 2.5", "show Label7"}));
}

TEST(MainForm, ParseFailureLeavesLabel7)
{
    SeparatorScope separators('.', ',');
    FakeFormWindow window;
    window.fields = {"5", "abc", "", "", "", ""};
    window.captions["Label7"] = "earlier answer";
    MainForm form(window);
    form.Button1Click();
    window.calls.clear();
    EXPECT_FAILURE(form.run(Handler::Button7Click), FailureKind::Convert, "\"abc\" is an invalid float");
    // The failure leaves run() before Label7 is touched: not even "show Label7" is recorded, and
    // the earlier answer stays.
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.captions["Label7"], "earlier answer");
    EXPECT_EQ(form.calculation().A, 5.0);  // stored before the second field failed
}

}  // namespace
}  // namespace algebra::test
