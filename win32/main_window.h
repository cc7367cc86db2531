#pragma once

// The main window on Win32: one window class whose procedure hands each message
// to a small function. The labels and the tiles have no windows of their own:
// the main window paints them in creation order and routes the mouse to them.
// Edit1 to Edit6 are native edit boxes and Button7 a native push button, above
// every label and tile.

#include <oleacc.h>
#include <uxtheme.h>
#include <windows.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/main_form.h"
#include "window/script.h"

namespace algebra::win32 {

class Application;
class ClientAccessible;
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
    MainForm& form() { return m_form; }
    Application& application() { return m_application; }

    // FormWindow
    std::string editText(int number) const override;
    void setCaption(std::string_view label, std::string_view caption) override;
    void setShown(std::string_view control, bool shown) override;

    // The controls as they are now, by their names in kControls.
    Rect bounds(std::string_view control) const;
    bool shown(std::string_view control) const;
    std::string caption(std::string_view label) const;
    std::string text(std::string_view editBox) const;
    void setText(std::string_view editBox, std::string_view text);
    // The window of an edit box or of Button7, nullptr for the others. The edit
    // boxes are made when the first of them is shown, given a text or asked for
    // here: they are hidden at start, and leaving them for later shows the
    // window sooner.
    HWND controlWindow(std::string_view control);
    std::string focusedControl() const;  // empty when none has the focus
    std::string selectedText() const;    // of the focused edit box
    TileFace face(std::string_view tile) const;
    bool defaultLook() const;
    // The control that takes the mouse at a point of the client area, "TForm1" for none.
    std::string controlAt(int x, int y) const;

    // The object that WM_GETOBJECT hands to screen readers for `control`: the
    // client area's for "TForm1", an edit box's own for Edit1 to Edit6; nullptr
    // for the others or when the accessibility libraries are missing. The
    // caller holds one reference.
    IAccessible* accessibleObject(std::string_view control);

    // Runs the click of a label or a tile, as the mouse does: for screen readers.
    void clickWindowless(std::size_t index);

    // The labels and tiles, for screen readers: indices into kControls.
    bool isWindowless(std::size_t index) const;
    const Rect& boundsAt(std::size_t index) const { return m_controls[index].bounds; }
    bool shownAt(std::size_t index) const { return m_controls[index].shown; }
    const std::string& captionAt(std::size_t index) const { return m_controls[index].caption; }

    // From the native controls' procedures (native_controls.cpp).
    enum class Step { Next, Previous };
    // Moves the focus from `from` (nullptr: no control) to the next or previous
    // shown control in tab order, wrapping; an edit box so entered selects its
    // whole text.
    void moveFocus(HWND from, Step step);
    void controlFocused(HWND control);

private:
    struct ControlState {
        const Control* control = nullptr;
        Rect bounds;
        std::string caption;
        bool shown = false;
        HWND window = nullptr;  // the native controls' own
        HFONT font = nullptr;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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

    void createControls();
    void createEditBoxes();
    HFONT fontOfHeight(int pixels);
    void measure(ControlState& label);
    void paintLabel(HDC dc, const ControlState& label) const;
    void paintTile(HDC dc, const ControlState& tile) const;
    void invalidate(const Rect& bounds);
    void invalidateControl(std::size_t index);
    void setHot(std::size_t index);
    std::size_t windowlessAt(POINT point) const;
    std::size_t indexOf(std::string_view control) const;
    std::size_t indexOfWindow(HWND window) const;
    void runHandler(std::string_view handler);
    void focusControl(std::size_t index);
    void destroy();

    Application& m_application;
    MainForm m_form{*this};
    HWND m_window = nullptr;
    LOGFONTW m_messageFont{};  // the message font of the non-client metrics
    HFONT m_windowFont = nullptr;
    std::map<int, HFONT> m_fonts;  // the controls' own fonts, by character height in pixels
    HTHEME m_theme = nullptr;
    std::array<ControlState, kControls.size()> m_controls;
    std::array<std::unique_ptr<EditBox>, kEditBoxes.size()> m_editBoxes;
    std::unique_ptr<PushButton> m_pushButton;

    std::size_t m_hot = kNone;   // the label or tile under the pointer
    std::size_t m_held = kNone;  // the label or tile that the left button was pressed on
    bool m_heldInside = false;   // the pointer is over m_held
    bool m_trackingLeave = false;
    HWND m_lastFocus = nullptr;  // the control that has, or last had, the focus
    ClientAccessible* m_accessible = nullptr;
};

}  // namespace algebra::win32
