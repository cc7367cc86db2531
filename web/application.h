#pragma once

// The program in a web page: the main window built by the page from the
// control table, the handlers of MainForm behind it, and the one failure
// handler with the page's <dialog>.
//
// A browser runs no event loop of ours and cannot wait: each input event that
// the page reports (a control's click or double click, the answer of the
// failure dialog) is one call into the program, named for its event and
// delivered under a guard, and so is the page's request to read the browser's
// separators. No C++ exception crosses into JavaScript.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/failure_handler.h"
#include "window/main_form.h"

namespace algebra::web {

// The window the page shows. The page holds its controls from the start, each
// with the facts the program owns (its name, its kind as a CSS class, its
// place, its stacking level, whether a screen reader meets it on its own),
// which the build wrote into it from the control table
// (web/page_controls.cpp). The page and the program name a control to each
// other by its position in kControls, the value of its ControlId.
class TForm1 : public FormWindow {
public:
    // Takes the page's controls as they are.
    TForm1();

    MainForm& mainForm() { return m_form; }

    // FormWindow
    std::string editText(int number) const override;
    void setCaption(ControlId label, std::string_view caption) override;
    void setShown(ControlId control, bool shown) override;

    // A click of `control`: the mouse released over a label or tile that it
    // pressed, or the push button pressed by the mouse or its keys.
    void clicked(ControlId control);
    // The second press of a double click on a label or tile: a label's double
    // click, and a click of its own for a tile.
    void doubleClicked(ControlId control);

private:
    MainForm m_form;
};

using MainWindowFactory = std::function<std::unique_ptr<TForm1>()>;

// The application: the failure handler's host, and the guard of every call
// from the page.
class Application : private FailureHost {
public:
    Application();

    // Builds the main window with `createMainWindow` and gives the push button
    // the focus. A failure meanwhile is reported; OK then ends the program with
    // 217, Cancel with 0. The browser's separators are not read yet: the
    // browser's first number format costs a cold page more than the rest of
    // its start.
    void start(const MainWindowFactory& createMainWindow);

    // Runs `event` under the guard: a failure that escapes it goes to the
    // failure handler.
    void deliver(const std::function<void()>& event);

    // The user's answer to the failure dialog.
    void answerFailureDialog(FailureAnswer answer);

    // Reads the browser's separators: as the page asks, once the window has
    // been painted and whenever the browser's language changes (as a desktop
    // program reads its regional settings again), and before the first click
    // of a control if none came before, as a handler parses and shows numbers
    // by them.
    void readSeparators();
    void readSeparatorsIfUnread();

    TForm1* mainWindow() { return m_window.get(); }

private:
    // FailureHost
    std::string applicationTitle() const override;
    void endMouseCapture() override;
    std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) override;
    void endProgram(int exitCode) override;

    void report(const std::exception_ptr& failure);

    FailureHandler m_failureHandler;
    std::unique_ptr<TForm1> m_window;
    bool m_startingUp = false;
    bool m_ended = false;
    bool m_separatorsRead = false;
};

// The one application of the page, created by runProgram.
Application& application();

// The program's entry: creates the application and starts it with
// `createMainWindow`. The page keeps running after it returns.
void runProgram(const MainWindowFactory& createMainWindow);

}  // namespace algebra::web
