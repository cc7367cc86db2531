#pragma once

// The main window: six problem tiles, the title line, six prompt-and-field rows,
// the result line and the calculate button.

#include <QWidget>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "ui_main_window.h"

namespace algebra {

// The window and its 27 controls, built from the stored design main_window.ui
// (the controls are the public members that Ui::TForm1 declares, named as in the
// design). It owns the calculation: the kind code M and the working values.
//
// A click on a tile or on its caption runs Button1Click to Button6Click, which
// choose the problem kind; Button7 runs Button7Click, the calculation. Failures
// of the calculation leave Button7Click as exceptions; the controls call the
// handlers through guardedHandler, which hands them to the application's
// failure handler. The handlers are virtual only so that a test can count them.
class TForm1 : public QWidget, public Ui::TForm1, public CalculationWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    const Calculation& calculation() const { return m_calculation; }

    // CalculationWindow
    std::string editText(int number) const override;
    void setLabel7Caption(std::string_view caption) override;
    void showLabel7() override;

public slots:
    // Each sets the title line Label14, shows exactly the prompts and fields its
    // kind needs (the others are hidden, keeping their texts) and sets M.
    virtual void Button1Click();  // linear equation ax+b=0, M = 1
    virtual void Button2Click();  // equation with a modulus a|x|=b, M = 2
    virtual void Button3Click();  // quadratic equation ax^2+bx+c=0, M = 3
    virtual void Button4Click();  // system of two linear equations, M = 4
    virtual void Button5Click();  // quadratic inequality ax^2+bx+c>0, M = 6
    virtual void Button6Click();  // linear inequality ax+b>0, M = 5
    // The calculation; raises what Calculation::Button7Click raises.
    virtual void Button7Click();

private:
    void chooseKind(double code, const char* title, std::initializer_list<const char*> prompts);

    std::array<EditBox*, 6> m_edits{};
    std::array<Label*, 6> m_prompts{};
    Calculation m_calculation;
};

}  // namespace algebra
