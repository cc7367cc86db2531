#pragma once

// The runner of the window's behaviour rows on the Qt window: the steps as Qt's
// own mouse and key events given to the window, which routes them as it routes
// a user's, and the checks read from the widgets.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/behaviour/behaviour.h"

namespace algebra {
class TForm1;
}

namespace algebra::test {

// Plays rows on `form`, which must be shown and active; records the handlers
// that run from the moment it is made.
class QtBehaviourWindow : public BehaviourWindow {
public:
    explicit QtBehaviourWindow(TForm1& form);
    ~QtBehaviourWindow() override;
    QtBehaviourWindow(const QtBehaviourWindow&) = delete;
    QtBehaviourWindow& operator=(const QtBehaviourWindow&) = delete;

    void mouse(MouseAction action, MouseButton button, int x, int y) override;
    void key(Key key) override;
    void type(std::string_view text) override;
    void setText(ControlId editBox, std::string_view text) override;
    void setCaption(ControlId label, std::string_view caption) override;

    Rect bounds(ControlId control) const override;
    std::vector<Handler> handlerCalls() const override;
    double M() const override;
    std::optional<ControlId> focus() const override;
    bool visible(ControlId control) const override;
    std::string caption(ControlId label) const override;
    std::string text(ControlId editBox) const override;
    std::string selectedText() const override;
    TileFace face(ControlId tile) const override;
    bool defaultLook() const override;
    std::optional<ControlId> controlAt(int x, int y) const override;

private:
    TForm1& m_form;
    std::vector<Handler> m_calls;
};

// Plays `steps` on `form`.
void play(TForm1& form, std::span<const Step> steps);

}  // namespace algebra::test
