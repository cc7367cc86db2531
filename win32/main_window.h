#pragma once

// The main window on Win32: one window class whose procedure hands each message
// to a small function. The labels and the tiles have no windows of their own
// (windowless_controls.h): the main window paints them and routes the mouse to
// them. Edit1 to Edit6 are native edit boxes and Button7 a native push button,
// above every label and tile.

#include <oleacc.h>
#include <uxtheme.h>
#include <windows.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/accessibility.h"
#include "win32/windowless_controls.h"
#include "window/controls.h"
#include "window/main_form.h"

namespace algebra::win32 {

class Application;
class EditBox;
class PushButton;

class TForm1 final : public FormWindow {
public:
    // Builds the window and its 27 controls, hidden, owned by the application's
    // owner window; the edit boxes' windows are made when first needed (see
    // controlWindow). Raises std::system_error if the system refuses a window.
    explicit TForm1(Application& application);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window and gives the focus to the first control in tab order
    // that is shown (Button7 at start).
    void show();

    HWND handle() const { return m_window; }
    MainForm& mainForm() { return m_form; }
    Application& application() { return m_application; }

    // FormWindow
    std::string editText(int number) const override;
    void setCaption(ControlId label, std::string_view caption) override;
    void setShown(ControlId id, bool shown) override;

    // The controls as they are now.
    Rect bounds(ControlId id) const;
    bool shown(ControlId id) const;
    std::string caption(ControlId label) const;  // empty for a control that is no label
    std::string text(ControlId editBox) const;   // empty for a control that is no edit box
    void setText(ControlId editBox, std::string_view text);
    // The window of an edit box or of Button7, nullptr for the others. The edit
    // boxes are made when the first of them is shown, given a text or asked for
    // here: they are hidden at start, and leaving them for later shows the
    // window sooner. Raises std::system_error if the system refuses them.
    HWND controlWindow(ControlId id);
    std::optional<ControlId> focusedControl() const;  // none when no control has the focus
    std::string selectedText() const;                 // of the focused edit box
    TileFace face(ControlId tile) const;
    bool defaultLook() const;
    // The control that takes the mouse at a point of the client area, as
    // kMouseOrder gives them; none for the window itself.
    std::optional<ControlId> controlAt(int x, int y) const;

    // The objects that WM_GETOBJECT hands to screen readers: the client area's,
    // and an edit box's own; nullptr for a control that is no edit box or when
    // the accessibility libraries are missing. The caller holds one reference.
    IAccessible* clientObject();
    IAccessible* fieldObject(ControlId editBox);

    // What tells screen readers of the changes to the objects above:
    // NotifyWinEvent, unless a test listens in its place.
    void setWinEventNotifier(WinEventNotifier notify) { m_notifyWinEvent = std::move(notify); }

    // The click of a label or a tile, as the mouse gives it, run once the
    // messages before it have been handled: a screen reader's call that asks
    // for it returns at once, and a failure dialog does not hold it.
    void postClick(ControlId id);

    // From the native controls' procedures (native_controls.cpp).
    enum class Step { Next, Previous };
    // Moves the focus from `from` (nullptr: no control) to the next or previous
    // shown control in tab order, wrapping; an edit box so entered selects its
    // whole text.
    void moveFocus(HWND from, Step step);
    void controlFocused(HWND control);

private:
    // An edit box or the push button.
    struct NativeState {
        Rect bounds;
        bool shown = false;
        HWND window = nullptr;
        HFONT font = nullptr;
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onPaint();
    void onMouseMove(POINT point);
    void onLeftButtonDown(POINT point);
    void onLeftButtonUp(POINT point);
    void onLeftButtonDoubleClick(POINT point);
    void onMouseLeave();
    void onCaptureChanged();
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onSetFocus();
    void onActivate(WPARAM wParam);
    bool onKeyDown(WPARAM key);
    void onSettingChange();
    void onThemeChanged();
    LRESULT onGetObject(WPARAM wParam, LPARAM lParam);
    void onDestroy();
    void clickWindowless(ControlId id);

    void createControls();
    void createEditBoxes();
    HFONT fontOfHeight(int pixels);
    HFONT fontOf(const Control& control);
    NativeState& native(ControlId id) { return m_native[static_cast<std::size_t>(id)]; }
    const NativeState& native(ControlId id) const { return m_native[static_cast<std::size_t>(id)]; }
    std::optional<ControlId> nativeOfWindow(HWND window) const;
    void runHandler(Handler handler);
    void focusControl(ControlId id);
    void destroy();

    Application& m_application;
    MainForm m_form{*this};
    HWND m_window = nullptr;
    LOGFONTW m_messageFont{};  // the message font of the non-client metrics
    HFONT m_windowFont = nullptr;
    std::map<int, HFONT> m_fonts;  // the controls' own fonts, by character height in pixels
    HTHEME m_theme = nullptr;
    std::array<NativeState, kControls.size()> m_native;  // by ControlId; the labels' and tiles' rows unused
    std::optional<WindowlessControls> m_windowless;      // made with the window
    std::array<std::unique_ptr<EditBox>, kEditBoxes.size()> m_editBoxes;
    std::unique_ptr<PushButton> m_pushButton;

    HWND m_lastFocus = nullptr;  // the control that has, or last had, the focus
    WinEventNotifier m_notifyWinEvent{NotifyWinEvent};
    std::vector<ControlId> m_changedLiveRegions;      // by the handler that runs
    std::unique_ptr<AccessibleObjects> m_accessible;  // made when a screen reader first asks; tells m_notifyWinEvent
};

}  // namespace algebra::win32
