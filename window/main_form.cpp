#include "window/main_form.h"

#include "window/controls.h"

namespace algebra {

void FormWindow::setLabel7Caption(std::string_view caption)
{
    setCaption(kResultLine, caption);
}

void FormWindow::showLabel7()
{
    setShown(kResultLine, true);
}

void MainForm::choose(const ProblemKind& kind)
{
    m_window.setCaption(kTitleLine, kind.title);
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
    m_calculation.M = kind.code;
}

void MainForm::Button1Click()
{
    choose(*kindOfHandler("Button1Click"));
}

void MainForm::Button2Click()
{
    choose(*kindOfHandler("Button2Click"));
}

void MainForm::Button3Click()
{
    choose(*kindOfHandler("Button3Click"));
}

void MainForm::Button4Click()
{
    choose(*kindOfHandler("Button4Click"));
}

void MainForm::Button5Click()
{
    choose(*kindOfHandler("Button5Click"));
}

void MainForm::Button6Click()
{
    choose(*kindOfHandler("Button6Click"));
}

void MainForm::Button7Click()
{
    m_calculation.Button7Click(m_window);
}

void MainForm::run(std::string_view handler)
{
    if (m_observer)
        m_observer(handler);
    if (handler == "Button7Click")
        Button7Click();
    else if (const ProblemKind* kind = kindOfHandler(handler))
        choose(*kind);
}

}  // namespace algebra
