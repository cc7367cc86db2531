#include "win32/main_window.h"

#include <vsstyle.h>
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
#include "window/captions.h"

namespace algebra::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// A fixed single border with a title bar, the system menu and the close box.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// An edit box is as high as a line of its font, a 2-pixel sunken border and a
// 2-pixel margin above and below: 23 pixels for the 15-pixel lines of the
// standard Windows interface font.
constexpr int kEditBoxExtraHeight = 8;

[[noreturn]] void raiseLastError(const char* what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

RECT toRect(const Rect& bounds)
{
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

POINT pointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool isWindowlessKind(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::SpeedButton;
}

constexpr UINT kLineFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS;

// A white canvas to draw lines of text on with the font selected into a DC,
// and find how far each line inks. Glyphs may reach past their advances, and
// wine draws some text wider than it measures it, by a pixel or two; a label
// must not cut off what it draws. One canvas serves every line of a label.
class InkCanvas {
public:
    // `width` by `height` pixels; no canvas (every line inks nothing) if the
    // system refuses the bitmap.
    InkCanvas(HDC dc, int width, int height) : m_width(width), m_height(height)
    {
        if (width <= 0 || height <= 0)
            return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_bitmap)
            return;
        m_pixels = static_cast<const DWORD*>(bits);
        m_canvas = CreateCompatibleDC(dc);
        m_previousBitmap = SelectObject(m_canvas, m_bitmap);
        m_previousFont = SelectObject(m_canvas, GetCurrentObject(dc, OBJ_FONT));
        SetTextColor(m_canvas, RGB(0, 0, 0));
        SetBkMode(m_canvas, TRANSPARENT);
    }

    ~InkCanvas()
    {
        if (!m_canvas)
            return;
        SelectObject(m_canvas, m_previousFont);
        SelectObject(m_canvas, m_previousBitmap);
        DeleteDC(m_canvas);
        DeleteObject(m_bitmap);
    }

    InkCanvas(const InkCanvas&) = delete;
    InkCanvas& operator=(const InkCanvas&) = delete;

    // The width of `line` drawn in a box `width` pixels wide (at most the
    // canvas's) at the top-left corner: from the left edge to the last column
    // that it inks.
    int inkedWidth(const std::wstring& line, int width)
    {
        width = std::min(width, m_width);
        if (!m_canvas || width <= 0)
            return 0;
        RECT box{0, 0, width, m_height};
        FillRect(m_canvas, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawTextW(m_canvas, line.c_str(), static_cast<int>(line.size()), &box, kLineFormat);
        GdiFlush();
        int inked = 0;
        for (int y = 0; y < m_height; ++y) {
            const DWORD* row = m_pixels + static_cast<std::ptrdiff_t>(y) * m_width;
            for (int x = width - 1; x >= inked; --x) {
                if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                    inked = x + 1;
                    break;
                }
            }
        }
        return inked;
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    const DWORD* m_pixels = nullptr;
    HDC m_canvas = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

}  // namespace

TForm1::TForm1(Application& application) : m_application(application)
{
    const HINSTANCE instance = application.instance();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExW(instance, kWindowClass, &windowClass)) {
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
    m_messageFont = metrics.lfMessageFont;

    try {
        m_windowFont = CreateFontIndirectW(&m_messageFont);
        // The client area's top-left corner at its place on the screen; the frame
        // lies outside it.
        RECT frame = toRect(kClientArea);
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
        const std::wstring title = toWide(kWindowTitle);
        m_window = CreateWindowExW(0, kWindowClass, title.c_str(), kWindowStyle, frame.left, frame.top,
                                   frame.right - frame.left, frame.bottom - frame.top, application.ownerWindow(),
                                   nullptr, instance, this);
        if (!m_window)
            raiseLastError("CreateWindowExW");
        m_application.setMainWindow(m_window);
        m_theme = OpenThemeData(m_window, L"BUTTON");
        createControls();
    } catch (...) {
        destroy();
        throw;
    }
}

TForm1::~TForm1()
{
    destroy();
}

void TForm1::destroy()
{
    if (m_window)
        DestroyWindow(m_window);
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
    SelectObject(dc, m_windowFont);
    TEXTMETRICW lineMetrics{};
    GetTextMetricsW(dc, &lineMetrics);
    ReleaseDC(m_window, dc);

    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& control = kControls[i];
        ControlState& state = m_controls[i];
        state.control = &control;
        state.bounds = control.bounds;
        state.caption = std::string(control.caption);
        state.shown = control.shownAtStart;
        state.font = control.fontPixels ? fontOfHeight(control.fontPixels) : m_windowFont;
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1));
        const DWORD visible = control.shownAtStart ? WS_VISIBLE : 0;
        switch (control.kind) {
        case ControlKind::EditBox:
            // Made when first needed, or below if one shows at start.
            state.bounds.height = lineMetrics.tmHeight + kEditBoxExtraHeight;
            break;
        case ControlKind::PushButton: {
            const std::wstring caption = toWide(control.caption);
            state.window = CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | BS_PUSHBUTTON | visible,
                                           state.bounds.left, state.bounds.top, state.bounds.width, state.bounds.height,
                                           m_window, id, instance, nullptr);
            if (!state.window)
                raiseLastError("CreateWindowExW BUTTON");
            m_pushButton = std::make_unique<PushButton>(*this, state.window);
            break;
        }
        case ControlKind::Label:
            measure(state);
            break;
        case ControlKind::SpeedButton:
            break;
        }
        if (state.window)
            SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    const auto shownEditBox = [](const ControlState& state) {
        return state.shown && state.control->kind == ControlKind::EditBox;
    };
    if (std::any_of(m_controls.begin(), m_controls.end(), shownEditBox))
        createEditBoxes();
}

void TForm1::createEditBoxes()
{
    if (!m_window || m_editBoxes.back())
        return;
    const HINSTANCE instance = m_application.instance();
    // Above Button7, the first on top, as if made with the window: a child
    // window is made below its siblings.
    HWND above = HWND_TOP;
    std::size_t editNumber = 0;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        ControlState& state = m_controls[i];
        if (state.control->kind != ControlKind::EditBox)
            continue;
        if (!state.window) {
            const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1));
            const DWORD visible = state.shown ? WS_VISIBLE : 0;
            state.window = CreateWindowExW(
                WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | visible, state.bounds.left,
                state.bounds.top, state.bounds.width, state.bounds.height, m_window, id, instance, nullptr);
            if (!state.window)
                raiseLastError("CreateWindowExW EDIT");
            SetWindowPos(state.window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SendMessageW(state.window, EM_SETLIMITTEXT, 0, 0);  // no limit
            m_editBoxes[editNumber] = std::make_unique<EditBox>(*this, state.window, state.control->name);
            SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        }
        above = state.window;
        ++editNumber;
    }
}

HFONT TForm1::fontOfHeight(int pixels)
{
    if (const auto found = m_fonts.find(pixels); found != m_fonts.end())
        return found->second;
    // The face of the window's font at a character height without internal
    // leading; regular, upright, not underlined, the default character set.
    LOGFONTW font = m_messageFont;
    font.lfHeight = -pixels;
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

void TForm1::measure(ControlState& label)
{
    const std::vector<std::string> lines = captionLines(label.caption);
    if (lines.empty()) {
        label.bounds.width = 1;
        label.bounds.height = 1;
        return;
    }
    HDC dc = GetDC(m_window);
    const HGDIOBJ previous = SelectObject(dc, label.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Each line is looked for ink in a box as wide as it measures and two of the
    // font's widest characters more.
    std::vector<std::wstring> wideLines;
    std::vector<int> boxWidths;
    int width = 0;
    for (const std::string& line : lines) {
        wideLines.push_back(toWide(line));
        const std::wstring& wide = wideLines.back();
        RECT measured{0, 0, 0, 0};
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured, kLineFormat | DT_CALCRECT);
        width = std::max(width, static_cast<int>(measured.right));
        boxWidths.push_back(static_cast<int>(measured.right) + 2 * metrics.tmMaxCharWidth);
    }
    {
        InkCanvas canvas(dc, *std::max_element(boxWidths.begin(), boxWidths.end()), metrics.tmHeight);
        for (std::size_t i = 0; i < wideLines.size(); ++i)
            width = std::max(width, canvas.inkedWidth(wideLines[i], boxWidths[i]));
    }
    SelectObject(dc, previous);
    ReleaseDC(m_window, dc);
    label.bounds.width = std::max(width, 1);
    label.bounds.height = static_cast<int>(lines.size()) * metrics.tmHeight;
}

void TForm1::show()
{
    if (const HWND owner = m_application.ownerWindow())
        ShowWindow(owner, SW_SHOWNA);
    ShowWindow(m_window, SW_SHOWNORMAL);
    if (!m_lastFocus)
        moveFocus(nullptr, Step::Next);
    UpdateWindow(m_window);
}

// The window procedure: each message to its own small function, under the
// guard that takes failures to the failure handler.
LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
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
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlState& state = m_controls[i];
        if (!state.shown || !isWindowlessKind(state.control->kind))
            continue;
        const RECT bounds = toRect(state.bounds);
        RECT visible;
        if (!IntersectRect(&visible, &bounds, &paint.rcPaint))
            continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        if (state.control->kind == ControlKind::Label)
            paintLabel(dc, state);
        else
            paintTile(dc, state);
        RestoreDC(dc, saved);
    }
    EndPaint(m_window, &paint);
}

void TForm1::paintLabel(HDC dc, const ControlState& label) const
{
    SelectObject(dc, label.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    int top = label.bounds.top;
    for (const std::string& line : captionLines(label.caption)) {
        const std::wstring wide = toWide(line);
        RECT bounds{label.bounds.left, top, label.bounds.left + label.bounds.width, top + metrics.tmHeight};
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &bounds, kLineFormat);
        top += metrics.tmHeight;
    }
}

void TForm1::paintTile(HDC dc, const ControlState& tile) const
{
    RECT bounds = toRect(tile.bounds);
    const TileFace shown = face(tile.control->name);
    if (m_theme) {
        const int state = shown == TileFace::Pressed       ? PBS_PRESSED
                          : shown == TileFace::Highlighted ? PBS_HOT
                                                           : PBS_NORMAL;
        DrawThemeBackground(m_theme, dc, BP_PUSHBUTTON, state, &bounds, nullptr);
    } else {
        UINT state = DFCS_BUTTONPUSH;
        if (shown == TileFace::Pressed)
            state |= DFCS_PUSHED;
        else if (shown == TileFace::Highlighted)
            state |= DFCS_HOT;
        DrawFrameControl(dc, &bounds, DFC_BUTTON, state);
    }
}

void TForm1::invalidate(const Rect& bounds)
{
    if (!m_window)
        return;
    const RECT rect = toRect(bounds);
    InvalidateRect(m_window, &rect, FALSE);
}

void TForm1::invalidateControl(std::size_t index)
{
    invalidate(m_controls[index].bounds);
}

// The mouse. The native controls take it where they lie; elsewhere the window
// finds the label or tile under the pointer, the last created first.

std::size_t TForm1::windowlessAt(POINT point) const
{
    for (std::size_t i = m_controls.size(); i-- > 0;) {
        const ControlState& state = m_controls[i];
        if (state.shown && isWindowlessKind(state.control->kind) && state.bounds.contains(point.x, point.y))
            return i;
    }
    return kNone;
}

void TForm1::setHot(std::size_t index)
{
    if (index == m_hot)
        return;
    if (m_hot != kNone)
        invalidateControl(m_hot);
    m_hot = index;
    if (m_hot != kNone)
        invalidateControl(m_hot);
}

void TForm1::onMouseMove(POINT point)
{
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_window, 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (m_held != kNone) {
        // While the button is held, only the pressed face follows the pointer.
        const bool inside = m_controls[m_held].bounds.contains(point.x, point.y);
        if (inside != m_heldInside) {
            m_heldInside = inside;
            invalidateControl(m_held);
        }
        return;
    }
    setHot(windowlessAt(point));
}

void TForm1::onMouseLeave()
{
    m_trackingLeave = false;
    if (m_held == kNone)
        setHot(kNone);
}

void TForm1::onLeftButtonDown(POINT point)
{
    const std::size_t index = windowlessAt(point);
    if (index == kNone)
        return;
    setHot(index);
    m_held = index;
    m_heldInside = true;
    SetCapture(m_window);
    invalidateControl(index);
}

void TForm1::onLeftButtonUp(POINT point)
{
    if (m_held == kNone)
        return;
    const std::size_t index = std::exchange(m_held, kNone);
    const bool inside = m_controls[index].bounds.contains(point.x, point.y);
    ReleaseCapture();
    invalidateControl(index);
    setHot(windowlessAt(point));
    if (inside)
        runHandler(m_controls[index].control->onClick);
}

void TForm1::onLeftButtonDoubleClick(POINT point)
{
    // The second press of a double click: a tile clicks at once, without
    // showing pressed; a label raises its double click. The second release
    // raises nothing.
    const std::size_t index = windowlessAt(point);
    if (index == kNone)
        return;
    const Control& control = *m_controls[index].control;
    runHandler(control.kind == ControlKind::SpeedButton ? control.onClick : control.onDoubleClick);
}

void TForm1::onCaptureChanged()
{
    // The capture was taken away (the cancel-mode message, another window): the
    // press ends without a click.
    if (m_held == kNone)
        return;
    invalidateControl(m_held);
    m_held = kNone;
}

void TForm1::onCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED || !m_pushButton || reinterpret_cast<HWND>(lParam) != m_pushButton->window())
        return;
    runHandler(m_controls[indexOfWindow(m_pushButton->window())].control->onClick);
}

void TForm1::clickWindowless(std::size_t index)
{
    if (index < m_controls.size() && isWindowlessKind(m_controls[index].control->kind))
        runHandler(m_controls[index].control->onClick);
}

void TForm1::runHandler(std::string_view handler)
{
    if (!handler.empty())
        m_form.run(handler);
}

// The focus: only the edit boxes and Button7 take it.

void TForm1::onSetFocus()
{
    if (m_lastFocus && IsWindowVisible(m_lastFocus))
        SetFocus(m_lastFocus);
}

void TForm1::onActivate(WPARAM wParam)
{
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
    moveFocus(nullptr, GetKeyState(VK_SHIFT) < 0 ? Step::Previous : Step::Next);
    return true;
}

void TForm1::controlFocused(HWND control)
{
    m_lastFocus = control;
}

void TForm1::moveFocus(HWND from, Step step)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].control->tabOrder != kNoTabStop)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return m_controls[a].control->tabOrder < m_controls[b].control->tabOrder;
    });
    if (step == Step::Previous)
        std::reverse(order.begin(), order.end());
    const auto current =
        std::find_if(order.begin(), order.end(), [&](std::size_t i) { return m_controls[i].window == from; });
    const std::size_t start =
        current == order.end() ? order.size() - 1 : static_cast<std::size_t>(current - order.begin());
    for (std::size_t offset = 1; offset <= order.size(); ++offset) {
        const std::size_t candidate = order[(start + offset) % order.size()];
        if (m_controls[candidate].shown && IsWindowEnabled(m_controls[candidate].window)) {
            focusControl(candidate);
            return;
        }
    }
}

void TForm1::focusControl(std::size_t index)
{
    const ControlState& state = m_controls[index];
    SetFocus(state.window);
    if (state.control->kind == ControlKind::EditBox)
        SendMessageW(state.window, EM_SETSEL, 0, -1);
}

void TForm1::onSettingChange()
{
    GetFormatSettings();
}

void TForm1::onThemeChanged()
{
    if (m_theme)
        CloseThemeData(m_theme);
    m_theme = OpenThemeData(m_window, L"BUTTON");
    InvalidateRect(m_window, nullptr, FALSE);
}

LRESULT TForm1::onGetObject(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    return answerWithObject(accessibleObject("TForm1"), wParam);
}

IAccessible* TForm1::accessibleObject(std::string_view control)
{
    if (!m_accessible)
        m_accessible = ClientAccessible::create(*this);
    if (!m_accessible)
        return nullptr;
    if (control == "TForm1") {
        m_accessible->AddRef();
        return m_accessible;
    }
    const std::size_t index = indexOf(control);
    if (index == kNone || m_controls[index].control->kind != ControlKind::EditBox)
        return nullptr;
    return m_accessible->controlObject(index);
}

void TForm1::onDestroy()
{
    if (m_accessible) {
        m_accessible->disconnect();
        m_accessible = nullptr;
    }
    if (m_theme) {
        CloseThemeData(m_theme);
        m_theme = nullptr;
    }
    m_application.mainWindowDestroyed();
}

// The FormWindow operations and the state that the tests read.

std::size_t TForm1::indexOf(std::string_view control) const
{
    const std::optional<std::size_t> index = controlIndex(control);
    return index ? *index : kNone;
}

std::size_t TForm1::indexOfWindow(HWND window) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (window && m_controls[i].window == window)
            return i;
    }
    return kNone;
}

bool TForm1::isWindowless(std::size_t index) const
{
    return index < m_controls.size() && isWindowlessKind(m_controls[index].control->kind);
}

std::string TForm1::editText(int number) const
{
    if (number < 1 || number > static_cast<int>(kEditBoxes.size()))
        return {};
    return text(kEditBoxes[static_cast<std::size_t>(number - 1)]);
}

void TForm1::setCaption(std::string_view label, std::string_view caption)
{
    const std::size_t index = indexOf(label);
    if (index == kNone || m_controls[index].control->kind != ControlKind::Label)
        return;
    ControlState& state = m_controls[index];
    invalidate(state.bounds);
    state.caption = std::string(caption);
    measure(state);
    invalidate(state.bounds);
    if (m_accessible)
        m_accessible->nameChanged(index);
}

void TForm1::setShown(std::string_view control, bool shown)
{
    const std::size_t index = indexOf(control);
    if (index == kNone)
        return;
    ControlState& state = m_controls[index];
    if (state.shown == shown)
        return;
    if (shown && state.control->kind == ControlKind::EditBox)
        createEditBoxes();
    state.shown = shown;
    if (state.window) {
        if (!shown && GetFocus() == state.window) {
            // The focus goes to no control; the user gives it to another one.
            m_lastFocus = nullptr;
            SetFocus(m_window);
        }
        if (!shown && m_lastFocus == state.window)
            m_lastFocus = nullptr;
        ShowWindow(state.window, shown ? SW_SHOWNA : SW_HIDE);
    } else {
        if (!shown && m_held == index) {
            m_held = kNone;
            ReleaseCapture();
        }
        invalidate(state.bounds);
    }
    if (m_accessible)
        m_accessible->stateChanged(index);
}

Rect TForm1::bounds(std::string_view control) const
{
    const std::size_t index = indexOf(control);
    return index == kNone ? Rect{} : m_controls[index].bounds;
}

bool TForm1::shown(std::string_view control) const
{
    const std::size_t index = indexOf(control);
    return index != kNone && m_controls[index].shown;
}

std::string TForm1::caption(std::string_view label) const
{
    const std::size_t index = indexOf(label);
    return index == kNone ? std::string() : m_controls[index].caption;
}

HWND TForm1::controlWindow(std::string_view control)
{
    const std::size_t index = indexOf(control);
    if (index == kNone)
        return nullptr;
    if (m_controls[index].control->kind == ControlKind::EditBox)
        createEditBoxes();
    return m_controls[index].window;
}

std::string TForm1::text(std::string_view editBox) const
{
    // An edit box not made yet has had no text.
    const std::size_t index = indexOf(editBox);
    const HWND window = index == kNone ? nullptr : m_controls[index].window;
    if (!window)
        return {};
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

void TForm1::setText(std::string_view editBox, std::string_view text)
{
    if (const HWND window = controlWindow(editBox))
        SetWindowTextW(window, toWide(text).c_str());
}

std::string TForm1::focusedControl() const
{
    const std::size_t index = indexOfWindow(GetFocus());
    return index == kNone ? std::string() : std::string(m_controls[index].control->name);
}

std::string TForm1::selectedText() const
{
    const HWND focus = GetFocus();
    const std::size_t index = indexOfWindow(focus);
    if (index == kNone || m_controls[index].control->kind != ControlKind::EditBox)
        return {};
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring all = toWide(text(m_controls[index].control->name));
    if (start >= end || end > all.size())
        return {};
    return toUtf8(std::wstring_view(all).substr(start, end - start));
}

TileFace TForm1::face(std::string_view tile) const
{
    const std::size_t index = indexOf(tile);
    if (index == kNone)
        return TileFace::Normal;
    if (m_held == index)
        return m_heldInside ? TileFace::Pressed : TileFace::Normal;
    return m_hot == index && m_held == kNone ? TileFace::Highlighted : TileFace::Normal;
}

bool TForm1::defaultLook() const
{
    return m_pushButton && (GetWindowLongW(m_pushButton->window(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::string TForm1::controlAt(int x, int y) const
{
    for (const ControlState& state : m_controls) {
        if (state.window && state.shown && state.bounds.contains(x, y))
            return std::string(state.control->name);
    }
    const std::size_t index = windowlessAt(POINT{x, y});
    return index == kNone ? std::string("TForm1") : std::string(m_controls[index].control->name);
}

}  // namespace algebra::win32
