// The failure handler: what it asks of the front-end, how it ends the program.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "numtext/failure.h"
#include "tests/window/window_test_support.h"
#include "window/failure_handler.h"

namespace algebra::test {
namespace {

// What the failure handler asked of the front-end, in order.
class FakeHost : public FailureHost {
public:
    Lines calls;
    // What the user does in the dialog: by default answers OK.
    std::function<FailureAnswer()> answer = [] { return FailureAnswer::Ok; };
    // A dialog that cannot wait, as in a web page: it opens and the answer comes later.
    bool answersLater = false;

    std::string applicationTitle() const override { return "solver"; }
    void endMouseCapture() override { calls.push_back("end capture"); }
    // The call is recorded before the answer is asked for. A dialog that throws, or one during
    // which another failure arrives, is therefore in the list already, ahead of anything a nested
    // report adds.
    std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) override
    {
        calls.push_back("dialog " + caption + ": " + body);
        if (answersLater)
            return std::nullopt;
        return answer();
    }
    // Only records the request and returns, so the test runs on in the same process. The handler
    // must stay usable after it has asked for the end: the tests go on to send it further failures
    // and answers.
    void endProgram(int exitCode) override { calls.push_back("end program " + std::to_string(exitCode)); }
    // Not the Latin-1 default: with this decoder the bytes E0 E1 E2 become "абв", with Latin-1
    // they would be "àáâ". The difference shows whether the handler passes the host's decoder on
    // when it composes the text.
    AnsiDecoder ansiDecoder() const override { return cyrillicToUtf8; }
};

std::exception_ptr divisionByZero()
{
    return std::make_exception_ptr(EZeroDivide());
}

const std::string kDialog = "dialog solver: Division by zero." + kChoices;

// What the dialog of the first failure does. The lambda in ReportsAndEnds turns each value into
// behaviour, so a new value needs a case there, or it falls through to the OK at the end.
enum class Dialog {
    Ok,
    Cancel,
    FailsThenOk,      // another failure reaches the handler while the dialog is up; the dialog then answers OK
    FailsThenCancel,  // the same, then Cancel
    Throws,           // showing the dialog raises a failure itself
};

struct HandlerCase {  // NOLINT(clang-analyzer-optin.performance.Padding): fields in the order a row reads
    const char* rule;
    bool initialized;
    bool terminated;
    Dialog dialog;
    FailureAnswer first;
    Lines callsAfterFirst;
    FailureAnswer second;  // a later failure, the dialog answered with OK
    // Counted from the start of the row, since the list is not cleared between the two reports.
    // After OK it has four entries, two for each failure; after an end it equals callsAfterFirst,
    // so the second failure asked for nothing.
    Lines callsAfterSecond;
};

TEST(FailureHandler, ReportsAndEnds)
{
    const Lines shownOnce = {"end capture", kDialog};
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
        if (c.initialized)
            handler.markInitialized();
        if (c.terminated)
            handler.markTerminated();
        // Starts as OK, the opposite of what is expected of the nested report, so the check below
        // also fails if that report never ran.
        FailureAnswer inner = FailureAnswer::Ok;
        host.answer = [&]() {
            switch (c.dialog) {
            case Dialog::Ok:
                return FailureAnswer::Ok;
            case Dialog::Cancel:
                return FailureAnswer::Cancel;
            case Dialog::FailsThenOk:
                // Runs inside the outer report, whose dialog call has not returned yet. The nested
                // report shows no dialog of its own, and the outer one has to notice that the
                // program is ending: here the dialog answers OK, yet the outer result is Cancel
                // and "end program 0" appears once.
                inner = handler.report(std::make_exception_ptr(EInvalidOp()));
                return FailureAnswer::Ok;
            case Dialog::FailsThenCancel:
                inner = handler.report(std::make_exception_ptr(EInvalidOp()));
                return FailureAnswer::Cancel;
            case Dialog::Throws:
                throw std::runtime_error("no dialog");
            }
            return FailureAnswer::Ok;
        };

        EXPECT_EQ(handler.report(divisionByZero()), c.first);
        EXPECT_EQ(host.calls, c.callsAfterFirst);
        // Both flags are false again after an OK and stay true after an end. In the rows where
        // nothing is shown they are false too, as those reports return OK.
        EXPECT_EQ(handler.handlingFailure(), c.first == FailureAnswer::Cancel);
        EXPECT_EQ(handler.halting(), c.first == FailureAnswer::Cancel);
        if (c.dialog == Dialog::FailsThenOk || c.dialog == Dialog::FailsThenCancel) {
            EXPECT_EQ(inner, FailureAnswer::Cancel);
        }

        // OK from here on, so a Cancel from the second report can only come from what the handler
        // remembers of the first.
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
    struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): fields in the order a row reads
        const char* rule;
        Meanwhile meanwhile;
        FailureAnswer given;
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
        host.answersLater = true;
        FailureHandler handler(host);
        handler.markInitialized();

        // OK here means only that the caller goes on while the dialog is open. awaitingAnswer()
        // tells this apart from an OK the user gave, and handlingFailure() stays true until the
        // answer comes.
        EXPECT_EQ(handler.report(divisionByZero()), FailureAnswer::Ok);
        EXPECT_TRUE(handler.awaitingAnswer());
        EXPECT_TRUE(handler.handlingFailure());
        if (c.meanwhile == Meanwhile::AnotherFailure) {
            EXPECT_EQ(handler.report(std::make_exception_ptr(EInvalidOp())), FailureAnswer::Cancel);
        }

        EXPECT_EQ(handler.answerFailureDialog(c.given), c.outcome);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_FALSE(handler.awaitingAnswer());
        EXPECT_EQ(handler.handlingFailure(), c.outcome == FailureAnswer::Cancel);

        // An answer with no dialog open does nothing.
        EXPECT_EQ(handler.answerFailureDialog(FailureAnswer::Cancel), c.outcome);
        // In the first row a Cancel acted on here would add "end program 0". The list stays as it
        // was, and the value returned is the outcome already settled.
        EXPECT_EQ(host.calls, c.calls);

        host.calls.clear();
        handler.report(divisionByZero());
        EXPECT_EQ(host.calls, c.nextShown ? (Lines{"end capture", kDialog}) : Lines{});
    }
}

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
    // Would call itself without end if the nested report opened a dialog, since this same lambda
    // would answer that one too. It stops because a report made during an open dialog shows none.
    halted.answer = [&] {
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
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(EOverflow())), "Floating point overflow");
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(std::logic_error("x"))), "x");
    EXPECT_EQ(FailureHandler::messageOf(std::make_exception_ptr(42)), "Unknown failure");
    // A null pointer holds no exception and must not be rethrown to look inside, so it takes the
    // fixed text, as the int does.
    EXPECT_EQ(FailureHandler::messageOf(nullptr), "Unknown failure");
}

TEST(FailureHandler, StartUpExitCode)
{
    // OK, which elsewhere lets the program go on, gives 217 here, while Cancel gives the same 0
    // that ends a running program from the dialog.
    EXPECT_EQ(FailureHandler::startUpExitCode(FailureAnswer::Ok), 217);
    EXPECT_EQ(FailureHandler::startUpExitCode(FailureAnswer::Cancel), 0);
}

}  // namespace
}  // namespace algebra::test
