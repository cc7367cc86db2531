#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/failure_handler.h"

namespace algebra {

// The application object. Every event is delivered under a guard: a failure
// that escapes the delivery goes to the one failure handler and the delivery
// then returns normally, so no exception crosses the event loop. (The window's
// handlers are guarded closer still, see guardedHandler.) A locale change that
// reaches the application reads the separators again (GetFormatSettings).
//
// It gives the failure handler what it needs of Qt: the title of the running
// executable, the end of a mouse grab, the failure dialog, and the end of the
// program with an exit code.
class Application : public QApplication, private FailureHost {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports `failure`; see FailureHandler::report.
    FailureAnswer reportFailure(const std::exception_ptr& failure);

protected:
    bool event(QEvent* event) override;

private:
    // FailureHost
    std::string applicationTitle() const override;
    void endMouseCapture() override;
    std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) override;
    void endProgram(int exitCode) override;
#ifdef Q_OS_WIN
    AnsiDecoder ansiDecoder() const override;
#endif

    FailureHandler m_failureHandler;
};

// Hands a failure to the failure handler of the running Application; with no
// Application running, raises it again.
void handleFailure(const std::exception_ptr& failure);

// `handler` as the slot of a widget's signal, such as a click. A failure that
// escapes the handler goes to the failure handler right there: Qt Widgets is
// built without exception support, so a failure must not unwind through the
// widget code between the handler and the guard of the event delivery, whose
// cleanups it would skip.
template <typename Handler>
auto guardedHandler(Handler handler)
{
    return [handler = std::move(handler)] {
        std::exception_ptr failure;
        try {
            handler();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            handleFailure(failure);
    };
}

using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;

// The program: reads the locale separators, creates the application object,
// builds the main window with `createMainWindow`, shows it and runs the event
// loop until the window is closed. Returns the exit code: 0 after the window
// has been closed or the failure dialog answered with Cancel, and
// FailureHandler::startUpExitCode of the answer after a failure while the
// window was being built.
int runProgram(int& argc, char** argv, const MainWindowFactory& createMainWindow);

}  // namespace algebra
