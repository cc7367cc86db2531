#include "script_runner.h"

#include <array>
#include <utility>

#include "win32/wide_text.h"

namespace algebra::win32::test {

namespace {

struct KeyName {
    std::string_view name;
    WORD modifier;  // held while the key goes down and up; 0 for none
    WORD key;
    bool extended;
};

// Enter is the keypad's: VK_RETURN with the extended-key flag.
const std::array<KeyName, 18> kKeys{{
    {"Tab", 0, VK_TAB, false},
    {"Shift+Tab", VK_SHIFT, VK_TAB, false},
    {"Return", 0, VK_RETURN, false},
    {"Enter", 0, VK_RETURN, true},
    {"Space", 0, VK_SPACE, false},
    {"Escape", 0, VK_ESCAPE, false},
    {"Left", 0, VK_LEFT, true},
    {"Right", 0, VK_RIGHT, true},
    {"Up", 0, VK_UP, true},
    {"Down", 0, VK_DOWN, true},
    {"Home", 0, VK_HOME, true},
    {"End", 0, VK_END, true},
    {"Shift+Left", VK_SHIFT, VK_LEFT, true},
    {"Shift+Right", VK_SHIFT, VK_RIGHT, true},
    {"Shift+Up", VK_SHIFT, VK_UP, true},
    {"Shift+Down", VK_SHIFT, VK_DOWN, true},
    {"Shift+Home", VK_SHIFT, VK_HOME, true},
    {"Shift+End", VK_SHIFT, VK_END, true},
}};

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

Win32ScriptWindow::Win32ScriptWindow(ProgramThread& program) : m_program(program)
{
    m_program.call([this] {
        m_program.form().form().observeHandlers([this](std::string_view handler) { m_calls.emplace_back(handler); });
    });
}

void Win32ScriptWindow::mouse(MouseAction action, MouseButton button, int x, int y)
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
        // The system turns the second press into the double click.
        m_program.button(down);
        m_program.button(up);
        m_program.button(down);
        m_program.button(up);
        m_program.leaveDoubleClickTime();
        break;
    }
    m_program.waitIdle();
}

bool Win32ScriptWindow::key(std::string_view name)
{
    for (const KeyName& key : kKeys) {
        if (key.name == name) {
            if (key.modifier)
                m_program.keys({key.modifier, key.key}, key.extended);
            else
                m_program.keys({key.key}, key.extended);
            m_program.waitIdle();
            return true;
        }
    }
    return false;
}

void Win32ScriptWindow::type(std::string_view text)
{
    m_program.typeText(toWide(text));
    m_program.waitIdle();
}

void Win32ScriptWindow::set(std::string_view control, std::string_view text)
{
    m_program.call([&] {
        TForm1& form = m_program.form();
        if (form.controlWindow(control)) {
            form.setText(control, text);
        } else {
            form.setCaption(control, text);
            form.setShown(control, true);
        }
    });
    m_program.waitIdle();
}

Rect Win32ScriptWindow::bounds(std::string_view control) const
{
    return m_program.call([&] { return m_program.form().bounds(control); });
}

std::vector<std::string> Win32ScriptWindow::handlerCalls() const
{
    return m_program.call([&] { return m_calls; });
}

double Win32ScriptWindow::M() const
{
    return m_program.call([&] { return m_program.form().form().calculation().M; });
}

std::string Win32ScriptWindow::focus() const
{
    return m_program.call([&] { return m_program.form().focusedControl(); });
}

bool Win32ScriptWindow::visible(std::string_view control) const
{
    return m_program.call([&] { return m_program.form().shown(control); });
}

std::string Win32ScriptWindow::caption(std::string_view label) const
{
    return m_program.call([&] { return m_program.form().caption(label); });
}

std::string Win32ScriptWindow::text(std::string_view editBox) const
{
    return m_program.call([&] { return m_program.form().text(editBox); });
}

std::string Win32ScriptWindow::selectedText() const
{
    return m_program.call([&] { return m_program.form().selectedText(); });
}

TileFace Win32ScriptWindow::face(std::string_view tile) const
{
    return m_program.call([&] { return m_program.form().face(tile); });
}

bool Win32ScriptWindow::defaultLook() const
{
    return m_program.call([&] { return m_program.form().defaultLook(); });
}

std::string Win32ScriptWindow::controlAt(int x, int y) const
{
    return m_program.call([&] { return m_program.form().controlAt(x, y); });
}

}  // namespace algebra::win32::test
