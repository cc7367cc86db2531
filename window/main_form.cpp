/*
 * Turns the main window's events into changes of the window and of the calculation. An event
 * enters through run, which tells the observer and calls the matching method. The six kind buttons
 * share choose, which lays out the window from a table row and stores the kind's code in the same
 * calculation object that the seventh button then runs.
 */
#include "window/main_form.h"

namespace algebra {

void FormWindow::setLabel7Caption(std::string_view caption)
{
    setCaption(kResultLine, caption);
}

void FormWindow::showLabel7()
{
    setShown(kResultLine, true);
}

void MainForm::choose(Handler handler)
{
    // Dereferenced without a test, so `handler` must have a row in kKindChoices; Button7Click and
    // None have none.
    const KindChoice& kind = *choiceOf(handler);
    m_window.setCaption(kTitleLine, kind.title);
    // All rows are hidden first: after the system's six prompts, a kind with two leaves no old
    // ones standing. Captions change while hidden, so no prompt appears with its former words.
    for (std::size_t row = 0; row < kEditBoxes.size(); ++row) {
        m_window.setShown(kPrompts[row], false);
        m_window.setShown(kEditBoxes[row], false);
    }
    for (std::size_t row = 0; row < kind.prompts.size(); ++row)
        m_window.setCaption(kPrompts[row], kind.prompts[row]);
    for (std::size_t row = 0; row < kind.prompts.size(); ++row) {
        m_window.setShown(kPrompts[row], true);
        m_window.setShown(kEditBoxes[row], true);
    }
    // Set last: if a window call throws, M keeps its former code.
    m_calculation.M = kind.code;
}

void MainForm::Button1Click()
{
    choose(Handler::Button1Click);
}

void MainForm::Button2Click()
{
    choose(Handler::Button2Click);
}

void MainForm::Button3Click()
{
    choose(Handler::Button3Click);
}

void MainForm::Button4Click()
{
    choose(Handler::Button4Click);
}

void MainForm::Button5Click()
{
    choose(Handler::Button5Click);
}

void MainForm::Button6Click()
{
    choose(Handler::Button6Click);
}

void MainForm::Button7Click()
{
    m_calculation.Button7Click(m_window);
}

void MainForm::run(Handler handler)
{
    if (handler == Handler::None)
        return;
    if (m_observer)
        m_observer(handler);
    switch (handler) {
    case Handler::None:
        break;
    case Handler::Button1Click:
        Button1Click();
        break;
    case Handler::Button2Click:
        Button2Click();
        break;
    case Handler::Button3Click:
        Button3Click();
        break;
    case Handler::Button4Click:
        Button4Click();
        break;
    case Handler::Button5Click:
        Button5Click();
        break;
    case Handler::Button6Click:
        Button6Click();
        break;
    case Handler::Button7Click:
        Button7Click();
        break;
    }
}

}  // namespace algebra
