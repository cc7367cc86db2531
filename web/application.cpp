#include "web/application.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "numtext/format_settings.h"
#include "window/application_title.h"
#include "window/captions.h"
#include "window/failure_text.h"
#include "window/screen_reader.h"

// What the program asks of the page (web/page.js, the object Page). Strings
// cross as UTF-8; a string the page returns is allocated with malloc and freed
// here.
// NOLINTBEGIN: the bodies are JavaScript
EM_JS(void, pageCreateControl,
      (int index, int kind, int left, int top, int width, int height, int fontPixels, const char* caption, int shown,
       int tabOrder, const char* spokenName, const char* name),
      {
          Page.createControl(index, kind, left, top, width, height, fontPixels, UTF8ToString(caption), shown, tabOrder,
                             UTF8ToString(spokenName), UTF8ToString(name));
      });
EM_JS(void, pagePlaceInReadingOrder, (int index, int tileCell, int announced),
      { Page.placeInReadingOrder(index, tileCell, announced); });
EM_JS(void, pageSetCaption, (int index, const char* caption, int fieldIndex),
      { Page.setCaption(index, UTF8ToString(caption), fieldIndex); });
EM_JS(void, pageSetShown, (int index, int shown), { Page.setShown(index, shown); });
EM_JS(char*, pageReadText, (int which, int index), {
    const text = Page.text(which, index);
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
EM_JS(void, pageShowWindow, (const char* caption, const char* applicationTitle),
      { Page.showWindow(UTF8ToString(caption), UTF8ToString(applicationTitle)); });
EM_JS(void, pageEndMouseCapture, (), { Page.endMouseCapture(); });
EM_JS(void, pageShowFailureDialog, (const char* caption, const char* body),
      { Page.showFailureDialog(UTF8ToString(caption), UTF8ToString(body)); });
EM_JS(void, pageEndProgram, (int exitCode), { Page.endProgram(exitCode); });
EM_JS(void, pageHandlerRan, (const char* handler, int length), { Page.handlerRan(UTF8ToString(handler, length)); });
// NOLINTEND

namespace algebra::web {

namespace {

// What pageReadText reads.
enum class PageText {
    EditText = 0,       // the text of the edit box at an index of kControls
    DecimalSeparator,   // the browser language's, as Intl.NumberFormat gives it
    ThousandSeparator,  // likewise; empty where the language groups no digits
    PagePath,           // the path of the page's address, decoded
};

std::string pageText(PageText which, int index = 0)
{
    char* text = pageReadText(static_cast<int>(which), index);
    std::string result(text);
    std::free(text);
    return result;
}

int indexOf(ControlId control)
{
    return static_cast<int>(control);
}

Application* theApplication = nullptr;

// The order in which a screen reader meets the controls, which is also the
// order of the narrow arrangement on a phone: the tiles down the left column
// and then down the right, each with the caption lying over it; then the
// centre column from the top, a prompt before the field beside it.
std::array<ControlId, kControls.size()> readingOrder()
{
    std::array<ControlId, kControls.size()> order{};
    std::size_t next = 0;
    std::vector<const Control*> column;
    for (const Control& control : kControls) {
        if (const std::optional<ControlId> caption = captionOfTile(control.id)) {
            order.at(next++) = control.id;
            order.at(next++) = *caption;
        } else if (readOnItsOwn(control.id)) {
            column.push_back(&control);
        }
    }
    std::stable_sort(column.begin(), column.end(), [](const Control* a, const Control* b) {
        return std::pair(a->bounds.top, a->bounds.left) < std::pair(b->bounds.top, b->bounds.left);
    });
    for (const Control* control : column)
        order.at(next++) = control->id;
    return order;
}

// The cell of the narrow arrangement that a tile fills, or the caption lying
// over it shares: the tile's place among the tiles in the table; -1 for every
// other control.
int tileCell(ControlId id)
{
    const ControlId tile = accessibleAt(id);
    int cell = 0;
    for (const Control& control : kControls) {
        if (control.id == tile)
            return captionOfTile(tile) ? cell : -1;
        if (captionOfTile(control.id))
            ++cell;
    }
    return -1;
}

}  // namespace

TForm1::TForm1() : m_form(*this)
{
    for (const Control& control : kControls) {
        // A tile is read by screen readers under the words of the caption that
        // lies over it; the caption itself is not read again.
        const std::optional<ControlId> caption = captionOfTile(control.id);
        const std::string spoken = caption ? spokenCaption(algebra::control(*caption).caption) : std::string();
        pageCreateControl(indexOf(control.id), static_cast<int>(control.kind), control.bounds.left, control.bounds.top,
                          control.bounds.width, control.bounds.height, control.fontPixels,
                          normalizeLineBreaks(withoutAccessKeyMarks(control.caption), "\n").c_str(),
                          control.shownAtStart ? 1 : 0, control.tabOrder, spoken.c_str(),
                          std::string(control.name).c_str());
    }
    // The page holds the controls in reading order; the result line is
    // announced when it changes.
    for (const ControlId id : readingOrder())
        pagePlaceInReadingOrder(indexOf(id), tileCell(id), id == kResultLine ? 1 : 0);
}

std::string TForm1::editText(int number) const
{
    return pageText(PageText::EditText, indexOf(kEditBoxes.at(static_cast<std::size_t>(number - 1))));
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

void TForm1::raise(ControlId control, bool doubleClick)
{
    const Control& raised = algebra::control(control);
    m_form.run(doubleClick ? raised.onDoubleClick : raised.onClick);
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
        readSeparators();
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
    DefaultFormatSettings =
        formatSettingsOf(pageText(PageText::DecimalSeparator), pageText(PageText::ThousandSeparator));
}

std::string Application::applicationTitle() const
{
    return algebra::applicationTitle(pageText(PageText::PagePath));
}

void Application::endMouseCapture()
{
    pageEndMouseCapture();
}

std::optional<FailureAnswer> Application::showFailureDialog(const std::string& caption, const std::string& body)
{
    pageShowFailureDialog(caption.c_str(), normalizeLineBreaks(body, "\n").c_str());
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

// The calls of the page. Each is one event, delivered under the guard.
extern "C" {

EMSCRIPTEN_KEEPALIVE void raiseEvent(int control, int doubleClick)
{
    using namespace algebra::web;
    application().deliver([&] {
        TForm1* window = application().mainWindow();
        if (window && control >= 0 && static_cast<std::size_t>(control) < algebra::kControls.size())
            window->raise(static_cast<algebra::ControlId>(control), doubleClick != 0);
    });
}

EMSCRIPTEN_KEEPALIVE void answerFailureDialog(int ok)
{
    algebra::web::application().answerFailureDialog(ok != 0 ? algebra::FailureAnswer::Ok
                                                            : algebra::FailureAnswer::Cancel);
}

EMSCRIPTEN_KEEPALIVE void languageChanged()
{
    algebra::web::application().deliver(&algebra::web::Application::readSeparators);
}

// For the tests: the kind code M, and each handler that runs, told to the page.
EMSCRIPTEN_KEEPALIVE double kindCode()
{
    algebra::web::TForm1* window = algebra::web::application().mainWindow();
    return window ? window->mainForm().calculation().M : 0;
}

EMSCRIPTEN_KEEPALIVE void observeHandlers()
{
    algebra::web::application().deliver([] {
        if (algebra::web::TForm1* window = algebra::web::application().mainWindow()) {
            window->mainForm().observeHandlers([](algebra::Handler handler) {
                const std::string_view name = algebra::handlerName(handler);
                pageHandlerRan(name.data(), static_cast<int>(name.size()));
            });
        }
    });
}

}  // extern "C"
