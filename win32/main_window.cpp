#include "win32/main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "numtext/format_settings.h"
#include "win32/accessibility.h"
#include "win32/application.h"
#include "win32/native_controls.h"
#include "win32/wide_text.h"
#include "win32/window_owner.h"
#include "window/screen_reader.h"

namespace algebra::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// The click of a label or a tile that a screen reader asked for; wParam: its
// ControlId.
constexpr UINT kClickMessage = WM_APP + 1;

// A fixed single border with a title bar, the system menu and the close box.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// An edit box is as high as a line of its font, a 2-pixel sunken border and a
// 2-pixel margin above and below: 23 pixels for the 15-pixel lines of the
// standard Windows interface font.
constexpr int kEditBoxExtraHeight = 8;

// Call it directly after the failed system call: another call in between could overwrite the
// thread's last error.
[[noreturn]] void raiseLastError(const char* what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// Turns position and size into edges: left 10 and width 50 give right 60, the first pixel column
// outside.
RECT toRect(const Rect& bounds)
{
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

POINT pointOf(LPARAM lParam)
{
    // These macros keep the sign. With the mouse captured, a point left of or above the client
    // area has negative coordinates, and LOWORD would turn -1 into 65535.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// A native control's child-window id: its position in kControls plus one.
HMENU controlMenuId(ControlId id)
{
    // For a child window the menu argument carries the id. Adding one keeps the first control from
    // having id 0.
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id) + 1);
}

}  // namespace

TForm1::TForm1(Application& application) : m_application(application)
{
    const HINSTANCE instance = application.instance();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A window class is registered once per process, so a second form finds it here and skips the
    // registration.
    if (!GetClassInfoExW(instance, kWindowClass, &windowClass)) {
        // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK, and the second press of a quick
        // pair would come as another WM_LBUTTONDOWN. No background brush is set, since onPaint
        // fills the background.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = application.icon();
        windowClass.hIconSm = application.smallIcon();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassExW(&windowClass))
            raiseLastError("RegisterClassExW");
    }

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // Kept as the pattern from which fontOfHeight derives the controls' own fonts.
    m_messageFont = metrics.lfMessageFont;

    try {
        m_windowFont = CreateFontIndirectW(&m_messageFont);
        // The client area's top-left corner at its place on the screen; the frame
        // lies outside it.
        RECT frame = toRect(kClientArea);
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
        const std::wstring title = toWide(kWindowTitle);
        // The system already sends messages while this call runs. The last argument passes the
        // form along with the creation messages, and m_windowless is still empty at that time.
        m_window = CreateWindowExW(0, kWindowClass, title.c_str(), kWindowStyle, frame.left, frame.top,
                                   frame.right - frame.left, frame.bottom - frame.top, application.ownerWindow(),
                                   nullptr, instance, this);
        if (!m_window)
            raiseLastError("CreateWindowExW");
        m_application.setMainWindow(m_window);
        m_theme = OpenThemeData(m_window, L"BUTTON");
        createControls();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the window and
        // fonts made so far are released here.
        destroy();
        throw;
    }
}

TForm1::~TForm1()
{
    destroy();
}

// Windows go before the fonts they draw with. DestroyWindow takes the child windows along and runs
// onDestroy before it returns.
void TForm1::destroy()
{
    if (m_window)
        DestroyWindow(m_window);
    // Dropped only now, because the children still receive their last messages during
    // DestroyWindow.
    m_editBoxes = {};
    m_pushButton.reset();
    for (const auto& [pixels, font] : m_fonts)
        DeleteObject(font);
    m_fonts.clear();
    if (m_windowFont)
        DeleteObject(m_windowFont);
    m_windowFont = nullptr;
}

void TForm1::createControls()
{
    const HINSTANCE instance = m_application.instance();
    HDC dc = GetDC(m_window);
    // GetTextMetricsW measures the font selected in the device context, so this has to come first.
    SelectObject(dc, m_windowFont);
    TEXTMETRICW lineMetrics{};
    GetTextMetricsW(dc, &lineMetrics);
    ReleaseDC(m_window, dc);

    // The windowless controls get their fonts through fontOf, so the form owns every font handle
    // and m_windowFont must exist before this line.
    m_windowless.emplace(m_window, [this](const Control& c) { return fontOf(c); });
    for (const Control& c : kControls) {
        if (!isNative(c.kind))
            continue;
        // Filled in for edit boxes too, although they have no window yet: bounds and shown answer
        // from this record, and createEditBoxes builds the windows from it.
        NativeState& state = native(c.id);
        state.bounds = c.bounds;
        state.shown = c.shownAtStart;
        state.font = fontOf(c);
        if (c.kind == ControlKind::EditBox) {
            // Made when first needed, or below if one shows at start.
            state.bounds.height = lineMetrics.tmHeight + kEditBoxExtraHeight;
            continue;
        }
        const std::wstring caption = toWide(c.caption);
        const DWORD visible = c.shownAtStart ? WS_VISIBLE : 0;
        state.window = CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | BS_PUSHBUTTON | visible,
                                       state.bounds.left, state.bounds.top, state.bounds.width, state.bounds.height,
                                       m_window, controlMenuId(c.id), instance, nullptr);
        if (!state.window)
            raiseLastError("CreateWindowExW BUTTON");
        // There is room for one push button: a second one in kControls would replace this object.
        m_pushButton = std::make_unique<PushButton>(*this, state.window);
        SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    if (std::any_of(kEditBoxes.begin(), kEditBoxes.end(), [this](ControlId box) { return native(box).shown; }))
        createEditBoxes();
}

void TForm1::createEditBoxes()
{
    // The last box is made last, so its presence means that the whole set exists. If creation
    // fails at the fourth box, the first three keep their windows, and a later call skips them and
    // goes on with the fourth.
    if (!m_window || m_editBoxes.back())
        return;
    const HINSTANCE instance = m_application.instance();
    // Above Button7, the first on top, as if made with the window: a child
    // window is made below its siblings.
    HWND above = HWND_TOP;
    for (std::size_t row = 0; row < kEditBoxes.size(); ++row) {
        const ControlId box = kEditBoxes[row];
        NativeState& state = native(box);
        if (!state.window) {
            const DWORD visible = state.shown ? WS_VISIBLE : 0;
            state.window =
                CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | visible,
                                state.bounds.left, state.bounds.top, state.bounds.width, state.bounds.height, m_window,
                                controlMenuId(box), instance, nullptr);
            if (!state.window)
                raiseLastError("CreateWindowExW EDIT");
            // The first box goes to the top and each further one directly below its predecessor,
            // which leaves them in the order of kEditBoxes above the push button.
            SetWindowPos(state.window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SendMessageW(state.window, EM_SETLIMITTEXT, 0, 0);  // no limit
            m_editBoxes[row] = std::make_unique<EditBox>(*this, state.window, box);
            SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        }
        // Also set for a box that already had its window, so that a resumed run continues the
        // stacking order at the right place.
        above = state.window;
    }
}

HFONT TForm1::fontOf(const Control& control)
{
    // A fontPixels of 0 means that the control uses the window's font.
    return control.fontPixels ? fontOfHeight(control.fontPixels) : m_windowFont;
}

// Controls of equal height share one font. The map owns the handles until destroy deletes them, so
// callers must not delete what they get.
HFONT TForm1::fontOfHeight(int pixels)
{
    if (const auto found = m_fonts.find(pixels); found != m_fonts.end())
        return found->second;
    // The face of the window's font at a character height without internal
    // leading; regular, upright, not underlined, the default character set.
    LOGFONTW font = m_messageFont;
    // The sign matters: -20 asks for characters 20 pixels high, while 20 would be the height of
    // the whole line cell and give smaller letters.
    font.lfHeight = -pixels;
    // Zero lets the system choose the width that suits the height.
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    font.lfUnderline = FALSE;
    font.lfStrikeOut = FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    const HFONT created = CreateFontIndirectW(&font);
    m_fonts.emplace(pixels, created);
    return created;
}

void TForm1::show()
{
    // SW_SHOWNA shows the owner without activating it, which leaves the activation to the main
    // window.
    if (const HWND owner = m_application.ownerWindow())
        ShowWindow(owner, SW_SHOWNA);
    ShowWindow(m_window, SW_SHOWNORMAL);
    // Only when no control has had the focus yet; otherwise onSetFocus returns it to the last one.
    if (!m_lastFocus)
        moveFocus(nullptr, Step::Next);
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow(m_window);
}

// The window procedure: each message to its own small function, under the
// guard that takes failures to the failure handler.
LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window with no form attached get the default treatment.
    TForm1* form = windowOwner(window, message, lParam, &TForm1::m_window);
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return guarded(form->m_application, [&] { return form->onMessage(message, wParam, lParam); });
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painted with everything else
    case WM_MOUSEMOVE:
        onMouseMove(pointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        onLeftButtonDown(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        onLeftButtonUp(pointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        onLeftButtonDoubleClick(pointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        onMouseLeave();
        return 0;
    case WM_CAPTURECHANGED:
        onCaptureChanged();
        return 0;
    case WM_COMMAND:
        onCommand(wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        onSetFocus();
        return 0;
    case WM_ACTIVATE:
        onActivate(wParam);
        break;
    case WM_KEYDOWN:
        if (onKeyDown(wParam))
            return 0;
        break;
    case WM_SETTINGCHANGE:
        onSettingChange();
        break;
    case WM_THEMECHANGED:
        onThemeChanged();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT result = onGetObject(wParam, lParam))
            return result;
        break;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case kClickMessage:
        if (wParam < kControls.size())
            clickWindowless(static_cast<ControlId>(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void TForm1::onPaint()
{
    // Straight onto the window: the system composes the window off screen
    // (wine's window surface, the desktop compositor of Windows), so a tile
    // never shows without its caption, and no second bitmap of the client area
    // is needed.
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_window, &paint);
    // Only the invalid rectangle is filled and handed on, so a change in one tile does not repaint
    // the whole client area.
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    if (m_windowless)
        m_windowless->paint(dc, paint.rcPaint, m_theme);
    EndPaint(m_window, &paint);
}

// The mouse. The native controls take it where they lie; elsewhere the window
// hands it to the labels and tiles.

void TForm1::onMouseMove(POINT point)
{
    if (m_windowless)
        m_windowless->mouseMove(point);
}

void TForm1::onMouseLeave()
{
    if (m_windowless)
        m_windowless->mouseLeave();
}

void TForm1::onLeftButtonDown(POINT point)
{
    if (m_windowless)
        m_windowless->leftButtonDown(point);
}

void TForm1::onLeftButtonUp(POINT point)
{
    // The argument is evaluated first, so the windowless controls have finished with the release
    // before the handler starts to change them.
    if (m_windowless)
        runHandler(m_windowless->leftButtonUp(point));
}

void TForm1::onLeftButtonDoubleClick(POINT point)
{
    if (m_windowless)
        runHandler(m_windowless->leftButtonDoubleClick(point));
}

void TForm1::onCaptureChanged()
{
    // The system also sends this message when a window releases the capture itself, so captureLost
    // has to cope with an ordinary release too.
    if (m_windowless)
        m_windowless->captureLost();
}

void TForm1::onCommand(WPARAM wParam, LPARAM lParam)
{
    // Edit boxes send their notifications through the same message. The code alone is not enough
    // either, because BN_CLICKED is 0, as is the high word of a menu command; the window handle
    // settles it.
    if (HIWORD(wParam) != BN_CLICKED || !m_pushButton || reinterpret_cast<HWND>(lParam) != m_pushButton->window())
        return;
    runHandler(control(kCalculateButton).onClick);
}

void TForm1::postClick(ControlId id)
{
    PostMessageW(m_window, kClickMessage, static_cast<WPARAM>(id), 0);
}

void TForm1::clickWindowless(ControlId id)
{
    if (WindowlessControls::keeps(id))
        runHandler(control(id).onClick);
}

void TForm1::runHandler(Handler handler)
{
    // A live region is spoken once its handler has run, with the text it
    // ends with, however often the handler set it; a handler that fails
    // leaves its failure dialog to be heard alone.
    m_changedLiveRegions.clear();
    m_form.run(handler);
    if (m_accessible) {
        for (const ControlId changed : m_changedLiveRegions)
            m_accessible->liveRegionChanged(changed);
    }
    m_changedLiveRegions.clear();
}

// The focus: only the edit boxes and Button7 take it.

void TForm1::onSetFocus()
{
    // If there is no such control or it is hidden, the window keeps the focus itself, and
    // onKeyDown then waits for Tab.
    if (m_lastFocus && IsWindowVisible(m_lastFocus))
        SetFocus(m_lastFocus);
}

void TForm1::onActivate(WPARAM wParam)
{
    // On deactivation the focused child is noted so that onSetFocus can return to it. If the
    // window itself has the focus, the earlier note stays.
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && GetParent(focus) == m_window)
            m_lastFocus = focus;
    }
}

bool TForm1::onKeyDown(WPARAM key)
{
    // No control has the focus: Tab gives it to the first control in tab order,
    // Shift+Tab to the last.
    if (key != VK_TAB)
        return false;
    // GetKeyState sets the top bit while the key is down, which makes the result negative.
    moveFocus(nullptr, GetKeyState(VK_SHIFT) < 0 ? Step::Previous : Step::Next);
    return true;
}

void TForm1::controlFocused(HWND control)
{
    m_lastFocus = control;
}

void TForm1::moveFocus(HWND from, Step step)
{
    const std::size_t count = kTabOrder.size();
    // From no control, the search starts just before the first in tab order
    // (going forward) or just after the last (going back).
    std::size_t position = step == Step::Next ? count - 1 : 0;
    // A null `from` must not be compared: edit boxes not made yet have null windows and would
    // match it.
    for (std::size_t i = 0; i < count; ++i) {
        if (from && native(kTabOrder[i]).window == from)
            position = i;
    }
    // The start position is tried last, so a sole shown control gets the focus again. With seven
    // entries, going forward from no control starts at 6 and tries (6 + 1) % 7 = 0 first; going
    // back starts at 0 and tries (0 + 6) % 7 = 6. If none qualifies, the focus stays where it is.
    for (std::size_t offset = 1; offset <= count; ++offset) {
        position = step == Step::Next ? (position + 1) % count : (position + count - 1) % count;
        const ControlId candidate = kTabOrder[position];
        if (native(candidate).shown && IsWindowEnabled(native(candidate).window)) {
            focusControl(candidate);
            return;
        }
    }
}

void TForm1::focusControl(ControlId id)
{
    SetFocus(native(id).window);
    // The range 0 to -1 selects the whole text, so typing replaces it.
    if (control(id).kind == ControlKind::EditBox)
        SendMessageW(native(id).window, EM_SETSEL, 0, -1);
}

void TForm1::onSettingChange()
{
    // Runs for each settings message, without looking at which setting changed.
    GetFormatSettings();
}

void TForm1::onThemeChanged()
{
    if (m_theme)
        CloseThemeData(m_theme);
    // The result is null when visual styles are off, and painting then receives that null.
    m_theme = OpenThemeData(m_window, L"BUTTON");
    InvalidateRect(m_window, nullptr, FALSE);
}

LRESULT TForm1::onGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only the low 32 bits count: OBJID_CLIENT is negative as a LONG, and lParam may be wider and
    // extended with or without the sign.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    return answerWithObject(clientObject(), wParam);
}

IAccessible* TForm1::clientObject()
{
    if (!m_accessible)
        m_accessible = AccessibleObjects::create(*this, m_notifyWinEvent);
    return m_accessible ? m_accessible->clientObject() : nullptr;
}

IAccessible* TForm1::fieldObject(ControlId editBox)
{
    if (!m_accessible)
        m_accessible = AccessibleObjects::create(*this, m_notifyWinEvent);
    return m_accessible ? m_accessible->fieldObject(editBox) : nullptr;
}

void TForm1::onDestroy()
{
    // Released while the window handle is still valid, since WM_DESTROY comes before the window is
    // gone.
    m_accessible.reset();
    if (m_theme) {
        CloseThemeData(m_theme);
        m_theme = nullptr;
    }
    m_application.mainWindowDestroyed();
}

// The FormWindow operations and the state that the tests read.

std::optional<ControlId> TForm1::nativeOfWindow(HWND window) const
{
    for (const Control& c : kControls) {
        // Labels, tiles and edit boxes not made yet have null windows, so without the first test a
        // null argument, such as no focus, would match one of them.
        if (window && native(c.id).window == window)
            return c.id;
    }
    return std::nullopt;
}

std::string TForm1::editText(int number) const
{
    // Numbers count from 1: number 1 reads kEditBoxes[0], and a number outside the range gives an
    // empty text.
    if (number < 1 || number > static_cast<int>(kEditBoxes.size()))
        return {};
    return text(kEditBoxes[static_cast<std::size_t>(number - 1)]);
}

void TForm1::setCaption(ControlId label, std::string_view caption)
{
    if (control(label).kind != ControlKind::Label)
        return;
    m_windowless->setCaption(label, caption);
    if (!m_accessible)
        return;
    // The same text again is spoken again: the user asked again.
    if (isLiveRegion(label) &&
        std::find(m_changedLiveRegions.begin(), m_changedLiveRegions.end(), label) == m_changedLiveRegions.end())
        m_changedLiveRegions.push_back(label);
    m_accessible->nameChanged(label);
    // A field is named by its prompt, and the focus may be in it.
    if (const std::optional<ControlId> field = fieldOfPrompt(label))
        m_accessible->nameChanged(*field);
}

void TForm1::setShown(ControlId id, bool shown)
{
    // Leaves early when nothing changes, which spares a repaint and a notice to screen readers.
    if (this->shown(id) == shown)
        return;
    if (WindowlessControls::keeps(id)) {
        m_windowless->setShown(id, shown);
    } else {
        NativeState& state = native(id);
        // Runs before state.shown is set: the box is created hidden and shown by ShowWindow below,
        // and if creation raises, the record still says hidden.
        if (shown && control(id).kind == ControlKind::EditBox)
            createEditBoxes();
        state.shown = shown;
        if (!shown && GetFocus() == state.window) {
            // The focus goes to no control; the user gives it to another one.
            m_lastFocus = nullptr;
            // SetFocus runs onSetFocus before it returns. With m_lastFocus still set, that would
            // hand the focus straight back to the control, which is visible until ShowWindow
            // below.
            SetFocus(m_window);
        }
        // Covers a control that had the focus last but does not have it now, for example while
        // another program is active.
        if (!shown && m_lastFocus == state.window)
            m_lastFocus = nullptr;
        ShowWindow(state.window, shown ? SW_SHOWNA : SW_HIDE);
    }
    if (m_accessible)
        m_accessible->stateChanged(id);
}

Rect TForm1::bounds(ControlId id) const
{
    return WindowlessControls::keeps(id) ? m_windowless->bounds(id) : native(id).bounds;
}

bool TForm1::shown(ControlId id) const
{
    return WindowlessControls::keeps(id) ? m_windowless->shown(id) : native(id).shown;
}

std::string TForm1::caption(ControlId label) const
{
    return control(label).kind == ControlKind::Label ? m_windowless->caption(label) : std::string();
}

HWND TForm1::controlWindow(ControlId id)
{
    if (control(id).kind == ControlKind::EditBox)
        createEditBoxes();
    return native(id).window;
}

std::string TForm1::text(ControlId editBox) const
{
    // An edit box not made yet has had no text.
    const HWND window = control(editBox).kind == ControlKind::EditBox ? native(editBox).window : nullptr;
    if (!window)
        return {};
    // One more than the length leaves room for the terminating null, and the reported length may
    // be too large, so the text is cut to the count really copied: for "abc", a buffer of 4
    // shrinks to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

void TForm1::setText(ControlId editBox, std::string_view text)
{
    if (control(editBox).kind != ControlKind::EditBox)
        return;
    // controlWindow makes the edit boxes if necessary, so a text set before they are first shown
    // is kept.
    SetWindowTextW(controlWindow(editBox), toWide(text).c_str());
}

std::optional<ControlId> TForm1::focusedControl() const
{
    return nativeOfWindow(GetFocus());
}

std::string TForm1::selectedText() const
{
    const std::optional<ControlId> focus = focusedControl();
    if (!focus || control(*focus).kind != ControlKind::EditBox)
        return {};
    DWORD start = 0;
    DWORD end = 0;
    // The positions count UTF-16 units, which is why the text is converted back to wide before
    // cutting. The end is exclusive: 2 to 5 in "1234567" gives "345".
    SendMessageW(native(*focus).window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring all = toWide(text(*focus));
    if (start >= end || end > all.size())
        return {};
    return toUtf8(std::wstring_view(all).substr(start, end - start));
}

TileFace TForm1::face(ControlId tile) const
{
    return control(tile).kind == ControlKind::SpeedButton ? m_windowless->face(tile) : TileFace::Normal;
}

bool TForm1::defaultLook() const
{
    // The button type is a number in the low style bits, not a set of flags, so it has to be
    // masked out and compared as a whole.
    return m_pushButton && (GetWindowLongW(m_pushButton->window(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::optional<ControlId> TForm1::controlAt(int x, int y) const
{
    // The first match wins, so where controls overlap, the order of kMouseOrder decides; hidden
    // ones let the point through to those after them.
    for (const ControlId id : kMouseOrder) {
        if (shown(id) && bounds(id).contains(x, y))
            return id;
    }
    return std::nullopt;
}

}  // namespace algebra::win32
