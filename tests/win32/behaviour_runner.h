#pragma once

// The runner of the window's behaviour rows on the real Win32 window: each
// step becomes the system's own input, given to the program's thread.

#include <string>
#include <vector>

#include "program_thread.h"
#include "window/script.h"

namespace algebra::win32::test {

class Win32ScriptWindow final : public ScriptWindow {
public:
    // Records the handlers that the window runs from now on.
    explicit Win32ScriptWindow(ProgramThread& program);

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
    ProgramThread& m_program;
    std::vector<std::string> m_calls;  // written on the program's thread, read through call()
};

}  // namespace algebra::win32::test
