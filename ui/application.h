#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>

namespace algebra {

// The application object. Every event is delivered under a guard: a failure
// that escapes the delivery goes to the one failure handler, reportFailure,
// and the delivery then returns normally, so no exception crosses the event
// loop. (The window's handlers are guarded closer still, see guardedHandler.)
// A locale change that reaches the application reads the separators again
// (GetFormatSettings).
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    enum class Answer {
        GoOn,  // OK: the program goes on
        End,   // Cancel, or a failure while reporting: the event loop is ending
    };

    // The failure handler. Shows the failure dialog, modally, with the
    // application title as caption and the failure's message composed into its
    // body; the control that had the focus has it again afterwards. Cancel, in
    // any of its forms, ends the program with exit code 0: the windows are hidden
    // at once and every event loop ends. A failure while a failure is being
    // reported ends the program in the same way without a second dialog. Once
    // the main window has been closed, or the program is ending, nothing is
    // shown.
    Answer reportFailure(const std::exception_ptr& failure);

protected:
    bool event(QEvent* event) override;

private:
    void endProgram();

    bool m_handlingFailure = false;
    bool m_noMoreFailureMessages = false;  // set when the program ends from the handler
    bool m_terminated = false;             // set when the last window has been closed
};

// Hands a failure to the failure handler of the running Application; with no
// Application running, raises it again.
void handleFailure(const std::exception_ptr& failure);

// A handler of `object` as the slot of a widget's signal, such as a click.
// A failure that escapes the handler goes to the failure handler right there:
// Qt Widgets is built without exception support, so a failure must not unwind
// through the widget code between the handler and the guard of the event
// delivery, whose cleanups it would skip.
template <typename Object>
auto guardedHandler(Object* object, void (Object::*handler)())
{
    return [object, handler] {
        std::exception_ptr failure;
        try {
            (object->*handler)();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            handleFailure(failure);
    };
}

// The exit code when a failure while the window is being built is answered
// with OK: the program cannot go on without its window.
inline constexpr int kStartUpFailureExitCode = 217;

using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;

// The program: reads the locale separators, creates the application object,
// builds the main window with `createMainWindow`, shows it and runs the event
// loop until the window is closed. Returns the exit code: 0 after the window
// has been closed or the failure dialog answered with Cancel, and
// kStartUpFailureExitCode after a failure while the window was being built that
// the user answered with OK.
int runProgram(int& argc, char** argv, const MainWindowFactory& createMainWindow);

}  // namespace algebra
