/*
 * Changes how the edit boxes and the push button treat keys, mouse presses and focus by standing
 * in front of their native window procedures. Windows calls the static procedure, which finds the
 * C++ object in the subclass's reference data and runs its onMessage under guarded. The handler
 * either answers the message itself or sends it through passOn to the native control, and where it
 * does both, the order decides whose effect lasts. Each control has one flag that ties a press to
 * a later release, and losing the focus clears it, so a press never pairs with a release from a
 * later visit.
 */
#include "win32/native_controls.h"

#include <commctrl.h>

#include <utility>

#include "win32/accessibility.h"
#include "win32/application.h"
#include "win32/main_window.h"

namespace algebra::win32 {

namespace {

// Windows identifies a subclass by the procedure together with this id, so installation and both
// removals must use the same pair. One constant serves all the controls, as the pair need only be
// unique within one window.
constexpr UINT_PTR kSubclassId = 1;

// The high bit of the SHORT result means "down", which makes the value negative. GetKeyState
// reports the state as of the message being handled, so a Shift released just after Tab was struck
// still counts for that Tab.
bool shiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

// Bit 30 of a key message: the key was already down, an automatic repeat.
bool isRepeat(LPARAM lParam)
{
    return (lParam & (1 << 30)) != 0;
}

}  // namespace

// The subclass keeps the raw address of this object, so the object must stay where it was built
// until the subclass is removed; the deleted copy operations fit that. The form is held by
// reference and must outlive the control.
NativeControl::NativeControl(TForm1& form, HWND window) : m_form(form), m_window(window)
{
    SetWindowSubclass(m_window, procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

NativeControl::~NativeControl()
{
    // If the window went first, its WM_NCDESTROY has already removed the subclass and there is
    // nothing left to undo. If the window is still alive, the subclass has to go now, or the next
    // message would be given the address of a destroyed object.
    if (IsWindow(m_window))
        RemoveWindowSubclass(m_window, procedure, kSubclassId);
}

LRESULT NativeControl::passOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calls the next procedure in the subclass chain, which ends at the control's native one. It
    // is meaningful only while a message is being handled inside the subclass procedure, so
    // onMessage may use it but code outside a message may not.
    return DefSubclassProc(m_window, message, wParam, lParam);
}

LRESULT CALLBACK NativeControl::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR reference)
{
    auto* control = reinterpret_cast<NativeControl*>(reference);
    // The last message a window receives. The subclass is removed here and the message still goes
    // down the chain so that the native control can release its own data. This path touches
    // neither the object nor the form.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, procedure, kSubclassId);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // The application is reached through the form on each message, before onMessage runs, so the
    // form must be usable whenever the control can still receive messages.
    return guarded(control->m_form.application(), [&] { return control->onMessage(message, wParam, lParam); });
}

LRESULT EditBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        // Acts on key-down without looking for repeats, so holding Tab keeps moving the focus. The
        // tab character arrives as a separate WM_CHAR, which the case below swallows.
        if (wParam == VK_TAB) {
            form().moveFocus(window(), shiftDown() ? TForm1::Step::Previous : TForm1::Step::Next);
            return 0;
        }
        break;
    case WM_CHAR:
        // A single-line box has nothing to do with these but to beep.
        if (wParam == L'\t' || wParam == L'\r' || wParam == L'\n' || wParam == 0x1b)
            return 0;
        break;
    case WM_KEYUP:
        if (wParam == VK_RETURN) {
            // The native handling goes first so that the selection made afterwards is the one that
            // stays. EM_SETSEL with 0 and -1 covers the whole text: for 12345 it selects all five
            // characters wherever the caret was. Unlike the push button, the box does not ask
            // where Enter went down.
            const LRESULT result = passOn(message, wParam, lParam);
            SendMessageW(window(), EM_SETSEL, 0, -1);
            return result;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_CONTEXTMENU: {
        // Entered by a press of any button (a right click focuses the box as
        // its menu opens): the next release of the left button selects the
        // whole text.
        const bool hadFocus = GetFocus() == window();
        // The press itself is what gives the box the focus, so the focus is compared before and
        // after the native handling. Not focused before and focused after means the box was just
        // entered, and the flag is set. A press in a box that already had the focus leaves the
        // flag as it was, which is how a second click places the caret.
        const LRESULT result = passOn(message, wParam, lParam);
        if (!hadFocus && GetFocus() == window())
            m_selectAllOnRelease = true;
        return result;
    }
    case WM_LBUTTONUP: {
        // The native control finishes its own mouse tracking first; selecting before that could be
        // undone by it. The exchange clears the flag in the same step, so the release of the next
        // click leaves the caret where it was put.
        const LRESULT result = passOn(message, wParam, lParam);
        if (std::exchange(m_selectAllOnRelease, false))
            SendMessageW(window(), EM_SETSEL, 0, -1);
        return result;
    }
    case WM_SETFOCUS:
        form().controlFocused(window());
        break;
    case WM_KILLFOCUS:
        // Without this, a right click into the box followed by Tab away and back would leave the
        // flag set, and the next left click would select everything instead of placing the caret.
        m_selectAllOnRelease = false;
        break;
    case WM_GETOBJECT:
        // Object ids are 32-bit values, but lParam is 64 bits wide in a 64-bit process and may
        // arrive with or without sign extension. Cutting both sides to LONG makes 0xFFFFFFFC and
        // 0xFFFFFFFFFFFFFFFC compare equal, as -4.
        if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
            // A zero result means that no object was given, and the message then falls through to
            // the native control's own answer. Requests for other object ids go there as well.
            if (const LRESULT result = answerWithObject(form().fieldObject(m_id), wParam))
                return result;
        }
        break;
    default:
        break;
    }
    return passOn(message, wParam, lParam);
}

// Space has no case here and reaches the native button, which turns it into a click itself. Enter
// is answered entirely here, on both key-down and key-up, so the native button never sees it.
LRESULT PushButton::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_TAB:
            form().moveFocus(window(), shiftDown() ? TForm1::Step::Previous : TForm1::Step::Next);
            return 0;
        // Both arrow pairs follow the tab order and not the layout on screen. With Edit1 and Edit2
        // shown, Right or Down goes from the button to Edit1, while Left or Up wraps round to
        // Edit2.
        case VK_RIGHT:
        case VK_DOWN:
            form().moveFocus(window(), TForm1::Step::Next);
            return 0;
        case VK_LEFT:
        case VK_UP:
            form().moveFocus(window(), TForm1::Step::Previous);
            return 0;
        case VK_RETURN:
            // Only a fresh press arms the click. If Enter went down in another window and is still
            // held when the button gets the focus, the key-downs arriving here are repeats with
            // bit 30 set, so the flag stays false and the release does nothing.
            if (!isRepeat(lParam))
                m_enterPressed = true;
            return 0;
        default:
            break;
        }
        break;
    case WM_KEYUP:
        // An Enter that went down in another window, such as the failure dialog
        // it answered, clicks nothing here.
        if (wParam == VK_RETURN) {
            // The flag is cleared before the click is sent, because SendMessageW returns only when
            // the parent has handled it, and the handler may show a dialog that runs its own
            // message loop. Another Enter release arriving meanwhile then finds nothing armed.
            if (std::exchange(m_enterPressed, false)) {
                // Has the form of a native button's own notification: control id in the low word,
                // BN_CLICKED in the high word and the button's handle in lParam. The parent can
                // therefore treat Enter, Space and the mouse alike.
                SendMessageW(GetParent(window()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window()), BN_CLICKED),
                             reinterpret_cast<LPARAM>(window()));
            }
            return 0;
        }
        break;
    case WM_SETFOCUS: {
        // The native focus handling comes first and the default look is put on top of it; TRUE
        // makes the button redraw at once. The form is told last, when the button already shows
        // its new state.
        const LRESULT result = passOn(message, wParam, lParam);
        SendMessageW(window(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        form().controlFocused(window());
        return result;
    }
    case WM_KILLFOCUS:
        // An Enter pressed here and released after the focus has left must not click when the
        // focus returns. The plain style goes back on before the native handling, which still
        // follows through the break.
        m_enterPressed = false;
        SendMessageW(window(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        break;
    default:
        break;
    }
    return passOn(message, wParam, lParam);
}

}  // namespace algebra::win32
