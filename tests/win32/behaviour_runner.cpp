#include "behaviour_runner.h"

#include <utility>

#include "win32/wide_text.h"

namespace algebra::win32::test {

namespace {

// A key as the system's input gives it: `modifier` held while `key` goes down
// and up.
struct SystemKey {
    WORD key = 0;
    WORD modifier = 0;      // 0 for none
    bool extended = false;  // the extended-key flag: the keypad's Enter, the arrows and their block
};

// Return and Enter share VK_RETURN and differ only in the extended flag. For the arrows, Home and
// End, the flag picks the separate keys; without it the same codes mean the numeric keypad's keys
// with Num Lock off.
SystemKey systemKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return {VK_TAB};
    case Key::ShiftTab:
        return {VK_TAB, VK_SHIFT};
    case Key::Return:
        return {VK_RETURN};
    case Key::Enter:
        return {VK_RETURN, 0, true};
    case Key::Space:
        return {VK_SPACE};
    case Key::Escape:
        return {VK_ESCAPE};
    case Key::Left:
        return {VK_LEFT, 0, true};
    case Key::Right:
        return {VK_RIGHT, 0, true};
    case Key::Up:
        return {VK_UP, 0, true};
    case Key::Down:
        return {VK_DOWN, 0, true};
    case Key::Home:
        return {VK_HOME, 0, true};
    case Key::End:
        return {VK_END, 0, true};
    case Key::ShiftLeft:
        return {VK_LEFT, VK_SHIFT, true};
    case Key::ShiftRight:
        return {VK_RIGHT, VK_SHIFT, true};
    case Key::ShiftUp:
        return {VK_UP, VK_SHIFT, true};
    case Key::ShiftDown:
        return {VK_DOWN, VK_SHIFT, true};
    case Key::ShiftHome:
        return {VK_HOME, VK_SHIFT, true};
    case Key::ShiftEnd:
        return {VK_END, VK_SHIFT, true};
    }
    return {0};
}

// Gives the flag for the press first, then the one for the release. Left leaves the switch and
// takes the final return, which also serves as the fallback.
std::pair<DWORD, DWORD> buttonFlags(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
    case MouseButton::Middle:
        return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
    case MouseButton::Left:
        break;
    }
    return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
}

}  // namespace

Win32BehaviourWindow::Win32BehaviourWindow(ProgramThread& program) : m_program(program)
{
    m_program.call([this] {
        m_program.form().mainForm().observeHandlers([this](Handler handler) { m_calls.push_back(handler); });
    });
}

Win32BehaviourWindow::~Win32BehaviourWindow()
{
    if (m_program.ended())
        return;
    try {
        m_program.call([this] { m_program.form().mainForm().observeHandlers({}); });
    } catch (...) {
        // The program ended meanwhile: nothing hears the handlers any more.
    }
}

void Win32BehaviourWindow::mouse(MouseAction action, MouseButton button, int x, int y)
{
    const auto [down, up] = buttonFlags(button);
    m_program.moveTo(x, y);
    switch (action) {
    case MouseAction::Move:
        break;
    case MouseAction::Press:
        m_program.button(down);
        break;
    case MouseAction::Release:
        m_program.button(up);
        m_program.leaveDoubleClickTime();
        break;
    case MouseAction::Click:
        m_program.button(down);
        m_program.button(up);
        m_program.leaveDoubleClickTime();
        break;
    case MouseAction::DoubleClick:
    case MouseAction::QuadrupleClick:
        // The system turns the second press into the double click, and the
        // fourth: a press after a double click starts a new series.
        for (int i = 0; i < (action == MouseAction::DoubleClick ? 2 : 4); ++i) {
            m_program.button(down);
            m_program.button(up);
        }
        m_program.leaveDoubleClickTime();
        break;
    }
    m_program.waitIdle();
}

// ShiftLeft, for example, becomes the list VK_SHIFT, VK_LEFT with the extended flag set: the
// modifier comes first, so that it is down when the key is.
void Win32BehaviourWindow::key(Key key)
{
    const SystemKey pressed = systemKey(key);
    if (pressed.modifier)
        m_program.keys({pressed.modifier, pressed.key}, pressed.extended);
    else
        m_program.keys({pressed.key}, pressed.extended);
    m_program.waitIdle();
}

// Names no control, so the intended edit box needs the focus beforehand; setText addresses its box
// directly.
void Win32BehaviourWindow::type(std::string_view text)
{
    m_program.typeText(toWide(text));
    m_program.waitIdle();
}

void Win32BehaviourWindow::setText(ControlId editBox, std::string_view text)
{
    m_program.call([&] { m_program.form().setText(editBox, text); });
    m_program.waitIdle();
}

// Also shows the label, in the same call as the new caption.
void Win32BehaviourWindow::setCaption(ControlId label, std::string_view caption)
{
    m_program.call([&] {
        m_program.form().setCaption(label, caption);
        m_program.form().setShown(label, true);
    });
    m_program.waitIdle();
}

Rect Win32BehaviourWindow::bounds(ControlId control) const
{
    return m_program.call([&] { return m_program.form().bounds(control); });
}

// The lambda returns by value, so the list is copied on the thread that appends to it. It is never
// cleared: the result holds the runs since construction, in order.
std::vector<Handler> Win32BehaviourWindow::handlerCalls() const
{
    return m_program.call([&] { return m_calls; });
}

double Win32BehaviourWindow::M() const
{
    return m_program.call([&] { return m_program.form().mainForm().calculation().M; });
}

std::optional<ControlId> Win32BehaviourWindow::focus() const
{
    return m_program.call([&] { return m_program.form().focusedControl(); });
}

bool Win32BehaviourWindow::visible(ControlId control) const
{
    return m_program.call([&] { return m_program.form().shown(control); });
}

std::string Win32BehaviourWindow::caption(ControlId label) const
{
    return m_program.call([&] { return m_program.form().caption(label); });
}

std::string Win32BehaviourWindow::text(ControlId editBox) const
{
    return m_program.call([&] { return m_program.form().text(editBox); });
}

std::string Win32BehaviourWindow::selectedText() const
{
    return m_program.call([&] { return m_program.form().selectedText(); });
}

TileFace Win32BehaviourWindow::face(ControlId tile) const
{
    return m_program.call([&] { return m_program.form().face(tile); });
}

bool Win32BehaviourWindow::defaultLook() const
{
    return m_program.call([&] { return m_program.form().defaultLook(); });
}

// Asks the form about the point without moving the pointer or sending input.
std::optional<ControlId> Win32BehaviourWindow::controlAt(int x, int y) const
{
    return m_program.call([&] { return m_program.form().controlAt(x, y); });
}

}  // namespace algebra::win32::test
