#pragma once

// The main window's handlers, on any toolkit: the choice of the problem kind
// and the calculation, through a small table of operations that a front-end's
// window implements.

#include <functional>
#include <string_view>

#include "calc/calculation.h"
#include "window/controls.h"
#include "window/problem_kinds.h"

namespace algebra {

// All that the handlers need of a front-end's window. Everything runs on the
// user-interface thread.
class FormWindow : public CalculationWindow {
public:
    // Replaces the caption of a label (Label1 to Label7, Label14), which measures
    // itself again at once.
    virtual void setCaption(ControlId label, std::string_view caption) = 0;
    // Shows or hides a label or an edit box. A hidden edit box keeps its text;
    // hiding the one that has the focus leaves the focus with no control.
    virtual void setShown(ControlId control, bool shown) = 0;

    // CalculationWindow, on the two above.
    void setLabel7Caption(std::string_view caption) final;
    void showLabel7() final;
};

// The handlers of the main window and the state they keep: the kind code M and
// the working values. A failure that a handler raises ends it where it arises
// and leaves it as an exception; the front-end hands it to the one failure
// handler (failure_handler.h).
class MainForm {
public:
    explicit MainForm(FormWindow& window) : m_window(window) {}

    // Each sets the title line Label14, shows exactly the prompts and edit boxes
    // its kind needs (hiding the others, which keep their texts) and sets M.
    void Button1Click();  // linear equation, M = 1
    void Button2Click();  // equation with a modulus, M = 2
    void Button3Click();  // quadratic equation, M = 3
    void Button4Click();  // system of two linear equations, M = 4
    void Button5Click();  // quadratic inequality, M = 6
    void Button6Click();  // linear inequality, M = 5
    // The calculation: raises what Calculation::Button7Click raises.
    void Button7Click();

    // Runs `handler`, as kControls names it for an event; Handler::None runs
    // nothing. The observer, if any, hears each handler that starts, first.
    void run(Handler handler);

    // Called with each handler that run() starts: for tests.
    void observeHandlers(std::function<void(Handler)> observer) { m_observer = std::move(observer); }

    const Calculation& calculation() const { return m_calculation; }

private:
    void choose(Handler handler);

    FormWindow& m_window;
    Calculation m_calculation;
    std::function<void(Handler)> m_observer;
};

}  // namespace algebra
