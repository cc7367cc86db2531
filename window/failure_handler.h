#pragma once

// The application's one failure handler: every failure that escapes an event
// handler, or the building of the window, comes here and is reported in the
// modal failure dialog, where the user goes on (OK) or ends the program
// (Cancel). A front-end gives it the few things it needs of the toolkit.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "window/failure_text.h"

namespace algebra {

// The user's answer in the failure dialog.
enum class FailureAnswer {
    Ok,      // "&OK" or Enter: the program goes on
    Cancel,  // "Cancel", Escape, Alt+F4 or the close box, or no dialog at all: the program ends
};

// The exit codes of the program.
inline constexpr int kExitCodeNormal = 0;            // the window closed, or Cancel in the failure dialog
inline constexpr int kExitCodeStartUpFailure = 217;  // a failure while the window was built, answered with OK

// What the failure handler needs of a front-end.
class FailureHost {
public:
    virtual ~FailureHost() = default;

    // The application title: see applicationTitle.
    virtual std::string applicationTitle() const = 0;
    // Ends a press or drag in progress: the window that has captured the mouse,
    // if any, gets the cancel-mode message.
    virtual void endMouseCapture() = 0;
    // Shows the failure dialog modally: caption, error icon, the composed body
    // (see composeFailureText), the buttons "&OK" (the default) and "Cancel".
    // The program's windows are disabled while it is up, and the control that
    // had the focus has it again after. A toolkit that can wait for the user
    // returns the answer; it may run an event loop of its own meanwhile, in
    // which another failure can reach the handler. One that cannot wait (a web
    // page) returns nothing and hands the answer, when it comes, to
    // FailureHandler::answerFailureDialog. A dialog that cannot be shown
    // answers Cancel.
    virtual std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) = 0;
    // Ends the program: hides and destroys its windows and ends every event
    // loop, so that the program's start-up returns `exitCode` to the system.
    virtual void endProgram(int exitCode) = 0;
    // Turns a message that is not UTF-8 into UTF-8, from the system's 8-bit code page.
    virtual AnsiDecoder ansiDecoder() const { return latin1ToUtf8; }
};

// The failure handler's state: the four flags that the application keeps
// (initialised, terminated, handling a failure, no more failure messages),
// whether the program is halting, and whether a dialog's answer is still to come.
class FailureHandler {
public:
    explicit FailureHandler(FailureHost& host) : m_host(host) {}

    // The application is ready to show dialogs. Before, failures are not shown.
    void markInitialized() { m_initialized = true; }
    // The main window has been closed: the event loop is ending, and failures
    // that still arrive are not shown.
    void markTerminated() { m_terminated = true; }

    // Reports `failure`, on the user-interface thread:
    //  1. during the report of another failure: ends the program at once with
    //     exit code 0, no dialog (halting);
    //  2. ends a mouse capture;
    //  3. shows the dialog unless the application is not yet initialised, the
    //     main window has been closed or the program is ending;
    //  4. Cancel ends the program with exit code 0, and no failure is shown
    //     again.
    // Returns Ok when the program goes on, Cancel when it is ending. A dialog
    // whose answer comes later leaves the report open (Ok for now): until the
    // answer, the handler is still reporting, so that a failure meanwhile ends
    // the program, as one while a modal dialog is up does.
    FailureAnswer report(const std::exception_ptr& failure);

    // The answer to a dialog that showFailureDialog left open: acts on it as
    // report does on an answer given at once (step 4). Returns Ok when the
    // program goes on, Cancel when it is ending. With no dialog open it does
    // nothing, and says whether the program is ending.
    FailureAnswer answerFailureDialog(FailureAnswer answer);

    // A dialog is open and its answer has not come yet.
    bool awaitingAnswer() const { return m_awaitingAnswer; }

    bool handlingFailure() const { return m_handlingFailure; }
    bool halting() const { return m_halting; }
    bool noMoreFailureMessages() const { return m_noMoreFailureMessages; }
    bool terminated() const { return m_terminated; }

    // The exit code after a failure while the window was being built, reported
    // with this answer: 217 for OK (the program cannot go on without its
    // window), 0 for Cancel.
    static int startUpExitCode(FailureAnswer answer);

    // The message of a failure: what() of a std::exception, else a fixed text.
    static std::string messageOf(const std::exception_ptr& failure);

private:
    FailureAnswer conclude(FailureAnswer answer);
    void halt();

    FailureHost& m_host;
    bool m_initialized = false;
    bool m_terminated = false;
    bool m_handlingFailure = false;
    bool m_noMoreFailureMessages = false;
    bool m_halting = false;
    bool m_awaitingAnswer = false;
};

}  // namespace algebra
