#pragma once

// The main window and its 27 controls, as every front-end builds them: kind,
// place, font, caption, visibility at start, tab order, and which handler each
// user action calls.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace algebra {

enum class ControlKind {
    EditBox,      // a native single-line text field with a sunken border; its height follows its font
    Label,        // windowless text, transparent, sized by its caption; takes the mouse, never the focus
    PushButton,   // the native push button; shows the default-button look while it has the focus
    SpeedButton,  // a tile: a windowless push-button face that never takes the focus
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr bool contains(int x, int y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr int kNoTabStop = -1;

struct Control {
    std::string_view name;
    ControlKind kind;
    // In client-area pixels. A label sizes itself to its caption, keeping its
    // left and top edges: its size here is the nominal one for the Windows
    // interface font. An edit box's height follows its font likewise.
    Rect bounds;
    int fontPixels;            // character height in pixels; 0 for the window's font
    std::string_view caption;  // UTF-8, lines joined by CR LF
    bool shownAtStart;
    int tabOrder;                    // kNoTabStop for the controls that never take the focus
    std::string_view onClick;        // the handler a click calls, or empty
    std::string_view onDoubleClick;  // the handler a label's double click calls, or empty
};

// The window itself.
inline constexpr std::string_view kWindowTitle = "Сборник решений уравнений и неравенств";
// The client area: its top-left corner at 467, 196 on the screen, neither
// centred nor moved onto the screen; fixed in size.
inline constexpr Rect kClientArea{467, 196, 696, 335};

// The controls in creation order, which is also the order in which labels and
// tiles are painted and, reversed, the order in which they take the mouse: the
// edit boxes and the push button lie above all of them.
// One control a row, as the table reads best.
// clang-format off
inline constexpr std::array<Control, 27> kControls{{
    {"Edit1", ControlKind::EditBox, {472, 40, 80, 23}, 0, "", false, 0, "", ""},
    {"Edit2", ControlKind::EditBox, {472, 72, 80, 23}, 0, "", false, 1, "", ""},
    {"Edit3", ControlKind::EditBox, {472, 104, 80, 23}, 0, "", false, 2, "", ""},
    {"Edit4", ControlKind::EditBox, {472, 136, 80, 23}, 0, "", false, 3, "", ""},
    {"Edit5", ControlKind::EditBox, {472, 168, 80, 23}, 0, "", false, 4, "", ""},
    {"Edit6", ControlKind::EditBox, {472, 200, 80, 23}, 0, "", false, 5, "", ""},
    {"Label1", ControlKind::Label, {144, 40, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label2", ControlKind::Label, {144, 72, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label3", ControlKind::Label, {144, 104, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label4", ControlKind::Label, {144, 136, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label5", ControlKind::Label, {144, 168, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label6", ControlKind::Label, {144, 200, 1, 1}, 0, "", false, kNoTabStop, "", ""},
    {"Label7", ControlKind::Label, {144, 248, 1, 1}, 19, "", false, kNoTabStop, "", ""},
    {"Button7", ControlKind::PushButton, {144, 288, 408, 49}, 21, "Выполнить расчет", true, 6, "Button7Click", ""},
    {"Button1", ControlKind::SpeedButton, {0, 0, 144, 112}, 0, "", true, kNoTabStop, "Button1Click", ""},
    {"Label8", ControlKind::Label, {11, 8, 107, 90}, 21, "Линейное \r\nуравнение,\r\nax+b=0", true, kNoTabStop,
     "Button1Click", ""},
    {"Button2", ControlKind::SpeedButton, {0, 112, 144, 112}, 0, "", true, kNoTabStop, "Button2Click", ""},
    {"Button3", ControlKind::SpeedButton, {0, 224, 144, 112}, 0, "", true, kNoTabStop, "Button3Click", ""},
    {"Button4", ControlKind::SpeedButton, {552, 0, 144, 112}, 0, "", true, kNoTabStop, "Button4Click", ""},
    {"Button6", ControlKind::SpeedButton, {552, 112, 144, 112}, 0, "", true, kNoTabStop, "Button6Click", ""},
    {"Button5", ControlKind::SpeedButton, {552, 224, 144, 112}, 0, "", true, kNoTabStop, "Button5Click", ""},
    {"Label9", ControlKind::Label, {11, 120, 112, 90}, 21, "Уравнение \r\nс модулем, \r\na|x|=b", true, kNoTabStop,
     "Button2Click", ""},
    {"Label10", ControlKind::Label, {8, 232, 131, 90}, 21, "Квадратное \r\nуравнение,\r\nax^2+bx+c=0", true,
     kNoTabStop, "Button3Click", ""},
    {"Label11", ControlKind::Label, {568, 0, 110, 112}, 20, "Система \r\nлинейных \r\nуравнений, \r\nax+by=c", true,
     kNoTabStop, "Button4Click", "Button4Click"},
    {"Label12", ControlKind::Label, {560, 120, 127, 90}, 21, "Линейное \r\nнеравенство,\r\nax+b>0", true,
     kNoTabStop, "Button6Click", ""},
    {"Label13", ControlKind::Label, {556, 232, 131, 90}, 21, "Квадратное \r\nнеравенство,\r\nax^2+bx+c>0", true,
     kNoTabStop, "Button5Click", ""},
    {"Label14", ControlKind::Label, {144, 0, 1, 1}, 24, "", true, kNoTabStop, "", ""},
}};
// clang-format on

// The position of the control named `name` in kControls, or nothing.
constexpr std::optional<std::size_t> controlIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name)
            return i;
    }
    return std::nullopt;
}

// The edit box Edit<number> and its prompt Label<number>, number 1 to 6.
inline constexpr std::array<std::string_view, 6> kEditBoxes{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
inline constexpr std::array<std::string_view, 6> kPrompts{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};
inline constexpr std::string_view kResultLine = "Label7";
inline constexpr std::string_view kTitleLine = "Label14";

}  // namespace algebra
