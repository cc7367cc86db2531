#pragma once

// The runner of the window's behaviour rows on the Qt window: a script's input
// as Qt's own mouse and key events given to the window, which routes them as it
// routes a user's, and the checks read from the widgets.

#include <string>
#include <string_view>
#include <vector>

#include "window/script.h"

namespace algebra {
class TForm1;
}

namespace algebra::test {

// Plays scripts on `form`, which must be shown and active; records the
// handlers that run from the moment it is made.
class QtScriptWindow : public ScriptWindow {
public:
    explicit QtScriptWindow(TForm1& form);
    ~QtScriptWindow() override;

    void mouse(MouseAction action, MouseButton button, int x, int y) override;
    bool key(std::string_view name) override;
    void type(std::string_view text) override;
    void set(std::string_view control, std::string_view text) override;

    Rect bounds(std::string_view control) const override;
    std::vector<std::string> handlerCalls() const override;
    double M() const override;
    std::string focus() const override;
    bool visible(std::string_view control) const override;
    std::string caption(std::string_view label) const override;
    std::string text(std::string_view editBox) const override;
    std::string selectedText() const override;
    TileFace face(std::string_view tile) const override;
    bool defaultLook() const override;
    std::string controlAt(int x, int y) const override;

private:
    TForm1& m_form;
    std::vector<std::string> m_calls;
};

// Plays `script` on `form` with no checks: what went wrong with the script
// itself, one line each, empty when every step ran.
std::vector<std::string> playScript(TForm1& form, std::string_view script);

}  // namespace algebra::test
