#pragma once

// The labels and the tiles: controls without windows of their own, kept by the
// main window. Each label sizes itself to the ink of its caption; the window
// paints them in creation order and hands them the mouse, which takes the one
// on top under the pointer. A tile shows highlighted under the pointer and
// pressed while the left button pressed on it is held over it.

#include <windows.h>
// uxtheme.h needs the types of windows.h.
#include <uxtheme.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "window/controls.h"

namespace algebra::win32 {

class WindowlessControls {
public:
    // The labels and tiles of kControls as they are at start, on the main
    // window `window`: each label in the font that `fontOf` gives for it, and
    // measured.
    WindowlessControls(HWND window, const std::function<HFONT(const Control&)>& fontOf);

    // Whether `id` is a label or a tile, which this object keeps.
    static bool keeps(ControlId id) { return !isNative(control(id).kind); }

    // Each takes a label or a tile.
    const Rect& bounds(ControlId id) const { return entry(id).bounds; }
    bool shown(ControlId id) const { return entry(id).shown; }
    const std::string& caption(ControlId id) const { return entry(id).caption; }
    TileFace face(ControlId tile) const;
    // Replaces the caption of `label` and measures it again.
    void setCaption(ControlId label, std::string_view caption);
    // Shows or hides a label or a tile; hiding the one the left button holds
    // ends the press without a click.
    void setShown(ControlId id, bool shown);

    // The label or tile that takes the mouse at `point` of the client area, as
    // kMouseOrder gives them, or none.
    std::optional<ControlId> at(POINT point) const;

    // Paints those that are shown and meet `dirty`, in creation order; the
    // tiles with the push-button parts of `theme`, or classic frames without
    // one.
    void paint(HDC dc, const RECT& dirty, HTHEME theme) const;

    // The mouse as the main window gets it, at points of its client area. Each
    // of the button events returns the handler it calls, Handler::None for none.
    void mouseMove(POINT point);
    void mouseLeave();
    void leftButtonDown(POINT point);
    Handler leftButtonUp(POINT point);
    Handler leftButtonDoubleClick(POINT point);
    // The window lost the mouse capture: a press ends without a click.
    void captureLost();

private:
    struct Entry {
        Rect bounds;
        std::string caption;
        bool shown = false;
        HFONT font = nullptr;
    };

    Entry& entry(ControlId id) { return m_entries[static_cast<std::size_t>(id)]; }
    const Entry& entry(ControlId id) const { return m_entries[static_cast<std::size_t>(id)]; }
    void measure(Entry& label) const;
    void paintLabel(HDC dc, const Entry& label) const;
    void paintTile(HDC dc, ControlId tile, HTHEME theme) const;
    void invalidate(const Rect& bounds) const;
    void setHot(std::optional<ControlId> hot);

    HWND m_window;
    std::array<Entry, kControls.size()> m_entries;  // by ControlId; the native controls' rows unused
    std::optional<ControlId> m_hot;                 // under the pointer
    std::optional<ControlId> m_held;                // the left button was pressed on it and is held
    bool m_heldInside = false;                      // the pointer is over m_held
    bool m_trackingLeave = false;
};

}  // namespace algebra::win32
