#include "win32/windowless_controls.h"

#include <vsstyle.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "win32/wide_text.h"
#include "window/captions.h"

namespace algebra::win32 {

namespace {

constexpr UINT kLineFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS;

RECT toRect(const Rect& bounds)
{
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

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

WindowlessControls::WindowlessControls(HWND window, const std::function<HFONT(const Control&)>& fontOf)
    : m_window(window)
{
    for (const Control& c : kControls) {
        if (!keeps(c.id))
            continue;
        Entry& kept = entry(c.id);
        kept.bounds = c.bounds;
        kept.caption = std::string(c.caption);
        kept.shown = c.shownAtStart;
        kept.font = fontOf(c);
        if (c.kind == ControlKind::Label)
            measure(kept);
    }
}

// Measuring and painting.

void WindowlessControls::measure(Entry& label) const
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

void WindowlessControls::paint(HDC dc, const RECT& dirty, HTHEME theme) const
{
    for (const Control& c : kControls) {
        if (!keeps(c.id) || !shown(c.id))
            continue;
        const RECT bounds = toRect(entry(c.id).bounds);
        RECT visible;
        if (!IntersectRect(&visible, &bounds, &dirty))
            continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        if (c.kind == ControlKind::Label)
            paintLabel(dc, entry(c.id));
        else
            paintTile(dc, c.id, theme);
        RestoreDC(dc, saved);
    }
}

void WindowlessControls::paintLabel(HDC dc, const Entry& label) const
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

void WindowlessControls::paintTile(HDC dc, ControlId tile, HTHEME theme) const
{
    RECT bounds = toRect(entry(tile).bounds);
    const TileFace shown = face(tile);
    if (theme) {
        const int state = shown == TileFace::Pressed       ? PBS_PRESSED
                          : shown == TileFace::Highlighted ? PBS_HOT
                                                           : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &bounds, nullptr);
    } else {
        UINT state = DFCS_BUTTONPUSH;
        if (shown == TileFace::Pressed)
            state |= DFCS_PUSHED;
        else if (shown == TileFace::Highlighted)
            state |= DFCS_HOT;
        DrawFrameControl(dc, &bounds, DFC_BUTTON, state);
    }
}

void WindowlessControls::invalidate(const Rect& bounds) const
{
    const RECT rect = toRect(bounds);
    InvalidateRect(m_window, &rect, FALSE);
}

// The state.

TileFace WindowlessControls::face(ControlId tile) const
{
    if (m_held == tile)
        return m_heldInside ? TileFace::Pressed : TileFace::Normal;
    return m_hot == tile && !m_held ? TileFace::Highlighted : TileFace::Normal;
}

void WindowlessControls::setCaption(ControlId label, std::string_view caption)
{
    Entry& changed = entry(label);
    invalidate(changed.bounds);
    changed.caption = std::string(caption);
    measure(changed);
    invalidate(changed.bounds);
}

void WindowlessControls::setShown(ControlId id, bool shown)
{
    Entry& changed = entry(id);
    if (changed.shown == shown)
        return;
    changed.shown = shown;
    if (!shown && m_held == id) {
        m_held.reset();
        ReleaseCapture();
    }
    invalidate(changed.bounds);
}

// The mouse. The native controls take it where they lie; elsewhere the window
// hands it here.

std::optional<ControlId> WindowlessControls::at(POINT point) const
{
    for (const ControlId id : kMouseOrder) {
        if (keeps(id) && shown(id) && bounds(id).contains(point.x, point.y))
            return id;
    }
    return std::nullopt;
}

void WindowlessControls::setHot(std::optional<ControlId> hot)
{
    if (hot == m_hot)
        return;
    if (m_hot)
        invalidate(bounds(*m_hot));
    m_hot = hot;
    if (m_hot)
        invalidate(bounds(*m_hot));
}

void WindowlessControls::mouseMove(POINT point)
{
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_window, 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (m_held) {
        // While the button is held, only the pressed face follows the pointer.
        const bool inside = bounds(*m_held).contains(point.x, point.y);
        if (inside != m_heldInside) {
            m_heldInside = inside;
            invalidate(bounds(*m_held));
        }
        return;
    }
    setHot(at(point));
}

void WindowlessControls::mouseLeave()
{
    m_trackingLeave = false;
    if (!m_held)
        setHot(std::nullopt);
}

void WindowlessControls::leftButtonDown(POINT point)
{
    const std::optional<ControlId> pressed = at(point);
    if (!pressed)
        return;
    setHot(pressed);
    m_held = pressed;
    m_heldInside = true;
    SetCapture(m_window);
    invalidate(bounds(*pressed));
}

Handler WindowlessControls::leftButtonUp(POINT point)
{
    if (!m_held)
        return Handler::None;
    const ControlId released = *std::exchange(m_held, std::nullopt);
    const bool inside = bounds(released).contains(point.x, point.y);
    ReleaseCapture();
    invalidate(bounds(released));
    setHot(at(point));
    return inside ? control(released).onClick : Handler::None;
}

Handler WindowlessControls::leftButtonDoubleClick(POINT point)
{
    // The second press of a double click: a tile clicks at once, without
    // showing pressed; a label raises its double click. The second release
    // raises nothing.
    const std::optional<ControlId> under = at(point);
    return under ? secondPressHandler(*under) : Handler::None;
}

void WindowlessControls::captureLost()
{
    // The capture was taken away (the cancel-mode message, another window): the
    // press ends without a click.
    if (!m_held)
        return;
    invalidate(bounds(*m_held));
    m_held.reset();
}

}  // namespace algebra::win32
