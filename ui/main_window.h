#pragma once

// The main window: six problem tiles, the title line, six prompt-and-field rows,
// the result line and the calculate button.

#include <QWidget>

#include <array>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/main_form.h"

namespace algebra {

class EditBox;
class Label;
class PushButton;
class SpeedButton;

// The window and its 27 controls, built from the control table kControls: each
// control is a child widget whose object name is the control's name, created
// in the table's order, so that a later label or tile lies above an earlier
// one; the edit boxes and the push button lie above all of them.
//
// The window's handlers are those of MainForm, which it owns: each click or
// double click that the table wires to a handler runs it under the guard that
// takes its failures to the application's failure handler.
class TForm1 : public QWidget, public FormWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    MainForm& mainForm() { return m_form; }
    const Calculation& calculation() const { return m_form.calculation(); }

    QWidget* control(ControlId id) const { return m_controls[static_cast<std::size_t>(id)]; }
    // Edit1 to Edit6 by `number`, 1 to 6.
    EditBox* edit(int number) const;
    // The label or tile `id`, or nullptr if it is none of that kind.
    Label* label(ControlId id) const;
    SpeedButton* tile(ControlId id) const;
    // Button7, "Выполнить расчет".
    PushButton* calculateButton() const;

    // FormWindow
    std::string editText(int number) const override;
    void setCaption(ControlId label, std::string_view caption) override;
    void setShown(ControlId control, bool shown) override;

private:
    void createControl(const Control& control);

    std::array<QWidget*, kControls.size()> m_controls{};  // in the order of kControls
    MainForm m_form;
};

}  // namespace algebra
