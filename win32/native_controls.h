#pragma once

// The native controls' own rules, in subclass procedures: the edit boxes'
// select-all on entry, and the push button's keys and default-button look.
// Both hand Tab (and the button its arrow keys) to the window, which moves the
// focus in tab order.

#include <windows.h>

#include "window/controls.h"

namespace algebra::win32 {

class TForm1;

// A native control whose window procedure is replaced, for as long as this
// object lives, by onMessage: installed on construction, removed on
// destruction or when the window goes first. Every message runs guarded, so
// no exception crosses the control's window procedure; what onMessage leaves
// to the control goes to passOn.
class NativeControl {
public:
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    virtual ~NativeControl();

    HWND window() const { return m_window; }

protected:
    NativeControl(TForm1& form, HWND window);

    TForm1& form() const { return m_form; }
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR reference);

    TForm1& m_form;
    HWND m_window;
};

// An edit box: entered by keyboard it selects its whole text (the window does
// that); entered by a click it selects it when the left button is released, on
// that first click only (after a right click, on the next left click);
// releasing Enter in it selects it again. Enter, Tab and
// Escape type nothing into it.
class EditBox final : public NativeControl {
public:
    // `id`: Edit1 to Edit6.
    EditBox(TForm1& form, HWND window, ControlId id) : NativeControl(form, window), m_id(id) {}

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    ControlId m_id;
    bool m_selectAllOnRelease = false;
};

// Button7: shows the default-button look while it has the focus; Enter,
// released while it has the focus, clicks it, as Space does natively; the
// arrow keys move the focus as Tab and Shift+Tab do.
class PushButton final : public NativeControl {
public:
    PushButton(TForm1& form, HWND window) : NativeControl(form, window) {}

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool m_enterPressed = false;  // Enter went down here, not in another window
};

}  // namespace algebra::win32
