#include "web/application.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

#include "numtext/format_settings.h"
#include "window/application_title.h"
#include "window/captions.h"
#include "window/failure_text.h"
#include "window/screen_reader.h"
#include "window/text.h"

// What the program tells the page and asks of it (web/page.js, the object
// Page), one function each. Strings cross as UTF-8; a string the page returns
// is allocated with malloc and freed here.
// NOLINTBEGIN: the bodies are JavaScript
// clang-format off
EM_JS(void, pageSetCaption, (int index, const char* caption, int fieldIndex), {
  Page.setCaption(index, UTF8ToString(caption), fieldIndex);
});
EM_JS(void, pageSetShown, (int index, int shown), { Page.setShown(index, shown !== 0); });
// A field's text by the browser's own encoder: a pasted megabyte in one call.
EM_JS(char*, pageEditText, (int index), {
  const bytes = new TextEncoder().encode(Page.editText(index));
  const text = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, text);
  HEAPU8[text + bytes.length] = 0;
  return text;
});
EM_JS(char*, pageDecimalSeparator, (), { return allocateUTF8(Page.decimalSeparator()); });
EM_JS(char*, pageThousandSeparator, (), { return allocateUTF8(Page.thousandSeparator()); });
EM_JS(char*, pagePath, (), { return allocateUTF8(Page.path()); });
EM_JS(void, pageShowWindow, (const char* caption, const char* applicationTitle), {
  Page.showWindow(UTF8ToString(caption), UTF8ToString(applicationTitle));
});
EM_JS(void, pageEndMouseCapture, (), { Page.endMouseCapture(); });
EM_JS(void, pageShowFailureDialog, (const char* caption, const char* before, const char* quoted, const char* after), {
  Page.showFailureDialog(UTF8ToString(caption), UTF8ToString(before), UTF8ToString(quoted), UTF8ToString(after));
});
EM_JS(void, pageEndProgram, (int exitCode), { Page.endProgram(exitCode); });
// clang-format on
// NOLINTEND

namespace algebra::web {

namespace {

// The text of a page's answer, which the page allocated with malloc.
std::string taken(char* text)
{
    std::string result(text);
    std::free(text);
    return result;
}

int indexOf(ControlId control)
{
    return static_cast<int>(control);
}

Application* theApplication = nullptr;

}  // namespace

// The page holds the controls from the start: the build wrote them into it
// from the control table (web/page_controls.cpp).
TForm1::TForm1() : m_form(*this) {}

std::string TForm1::editText(int number) const
{
    return taken(pageEditText(indexOf(kEditBoxes.at(static_cast<std::size_t>(number - 1)))));
}

void TForm1::setCaption(ControlId label, std::string_view caption)
{
    // A field is read by screen readers under its prompt's caption.
    const std::optional<ControlId> field = fieldOfPrompt(label);
    pageSetCaption(indexOf(label), normalizeLineBreaks(withoutAccessKeyMarks(caption), "\n").c_str(),
                   field ? indexOf(*field) : -1);
}

void TForm1::setShown(ControlId control, bool shown)
{
    pageSetShown(indexOf(control), shown ? 1 : 0);
}

void TForm1::clicked(ControlId control)
{
    m_form.run(algebra::control(control).onClick);
}

void TForm1::doubleClicked(ControlId control)
{
    m_form.run(secondPressHandler(control));
}

Application::Application() : m_failureHandler(*this)
{
    theApplication = this;
}

void Application::start(const MainWindowFactory& createMainWindow)
{
    m_failureHandler.markInitialized();
    m_startingUp = true;
    deliver([&] {
        m_window = createMainWindow();
        pageShowWindow(std::string(kWindowTitle).c_str(), applicationTitle().c_str());
    });
    if (!m_failureHandler.awaitingAnswer())
        m_startingUp = false;
}

void Application::deliver(const std::function<void()>& event)
{
    if (m_ended)
        return;
    try {
        event();
        return;
    } catch (...) {
        report(std::current_exception());
    }
}

void Application::report(const std::exception_ptr& failure)
{
    try {
        const FailureAnswer answer = m_failureHandler.report(failure);
        // A failure while the window was being built that no dialog asks about
        // ends the program as OK does.
        if (m_startingUp && answer == FailureAnswer::Ok && !m_failureHandler.awaitingAnswer())
            endProgram(FailureHandler::startUpExitCode(answer));
    } catch (...) {
        // The report itself failed: the program ends at once, as on a failure
        // while the dialog is up.
        endProgram(kExitCodeNormal);
    }
}

void Application::answerFailureDialog(FailureAnswer answer)
{
    try {
        const FailureAnswer outcome = m_failureHandler.answerFailureDialog(answer);
        if (std::exchange(m_startingUp, false) && outcome == FailureAnswer::Ok)
            endProgram(FailureHandler::startUpExitCode(outcome));
    } catch (...) {
        endProgram(kExitCodeNormal);
    }
}

void Application::readSeparators()
{
    DefaultFormatSettings = formatSettingsOf(taken(pageDecimalSeparator()), taken(pageThousandSeparator()));
    m_separatorsRead = true;
}

void Application::readSeparatorsIfUnread()
{
    if (!m_separatorsRead)
        readSeparators();
}

std::string Application::applicationTitle() const
{
    return algebra::applicationTitle(taken(pagePath()));
}

void Application::endMouseCapture()
{
    pageEndMouseCapture();
}

std::optional<FailureAnswer> Application::showFailureDialog(const std::string& caption, const std::string& body)
{
    // The page lays the quoted text out in an element of its own, isolated for direction.
    const ShownFailureText shown = shownFailureText(body);
    pageShowFailureDialog(caption.c_str(), normalizeLineBreaks(shown.before, "\n").c_str(),
                          normalizeLineBreaks(shown.balancedQuoted(), "\n").c_str(),
                          normalizeLineBreaks(shown.after, "\n").c_str());
    return std::nullopt;
}

void Application::endProgram(int exitCode)
{
    if (std::exchange(m_ended, true))
        return;
    m_failureHandler.markTerminated();
    pageEndProgram(exitCode);
}

Application& application()
{
    return *theApplication;
}

void runProgram(const MainWindowFactory& createMainWindow)
{
    static Application program;
    program.start(createMainWindow);
}

}  // namespace algebra::web

namespace {

// Runs `event` of the main window for `control` under the guard, when both are
// there.
void deliverToControl(int control, void (algebra::web::TForm1::*event)(algebra::ControlId))
{
    using namespace algebra::web;
    application().deliver([&] {
        application().readSeparatorsIfUnread();
        TForm1* window = application().mainWindow();
        if (window && control >= 0 && static_cast<std::size_t>(control) < algebra::kControls.size())
            (window->*event)(static_cast<algebra::ControlId>(control));
    });
}

}  // namespace

// The calls of the page, one for each event; a control is named by its
// position in kControls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void controlClicked(int control)
{
    deliverToControl(control, &algebra::web::TForm1::clicked);
}

EMSCRIPTEN_KEEPALIVE void controlDoubleClicked(int control)
{
    deliverToControl(control, &algebra::web::TForm1::doubleClicked);
}

EMSCRIPTEN_KEEPALIVE void failureDialogOk()
{
    algebra::web::application().answerFailureDialog(algebra::FailureAnswer::Ok);
}

EMSCRIPTEN_KEEPALIVE void failureDialogCancel()
{
    algebra::web::application().answerFailureDialog(algebra::FailureAnswer::Cancel);
}

EMSCRIPTEN_KEEPALIVE void readSeparators()
{
    algebra::web::application().deliver([] { algebra::web::application().readSeparators(); });
}

}  // extern "C"
