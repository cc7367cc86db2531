#pragma once

// The runner of the window's behaviour rows on the real Win32 window: each
// step becomes the system's own input, given to the program's thread, and the
// checks are read from the window on that thread.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "program_thread.h"
#include "tests/behaviour/behaviour.h"

namespace algebra {

// How a failed comparison shows a handler or a control: by its name.
inline void PrintTo(Handler handler, std::ostream* out)
{
    *out << handlerName(handler);
}
inline void PrintTo(ControlId id, std::ostream* out)
{
    *out << control(id).name;
}

}  // namespace algebra

namespace algebra::win32::test {

using algebra::test::BehaviourWindow;
using algebra::test::Key;
using algebra::test::MouseAction;
using algebra::test::MouseButton;

class Win32BehaviourWindow final : public BehaviourWindow {
public:
    // Records the handlers that the window runs from now on.
    explicit Win32BehaviourWindow(ProgramThread& program);
    ~Win32BehaviourWindow() override;
    Win32BehaviourWindow(const Win32BehaviourWindow&) = delete;
    Win32BehaviourWindow& operator=(const Win32BehaviourWindow&) = delete;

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
    ProgramThread& m_program;
    std::vector<Handler> m_calls;  // written on the program's thread, read through call()
};

}  // namespace algebra::win32::test
