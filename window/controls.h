#pragma once

// The main window and its 27 controls, as every front-end builds them: kind,
// place, font, caption, visibility at start, tab order, and which handler each
// user action calls.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace algebra {

// The 27 controls by their names in the window's design, in creation order:
// each one's value is its position in kControls.
// clang-format off
enum class ControlId : std::uint8_t {
    Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
    Label1, Label2, Label3, Label4, Label5, Label6, Label7,
    Button7, Button1, Label8, Button2, Button3, Button4, Button6, Button5,
    Label9, Label10, Label11, Label12, Label13, Label14,
};
// clang-format on

// The handlers that the controls' events call; None for an event that calls
// nothing.
enum class Handler : std::uint8_t {
    None,
    Button1Click,
    Button2Click,
    Button3Click,
    Button4Click,
    Button5Click,
    Button6Click,
    Button7Click,
};

// The handler's name as the window's design gives it ("Button4Click"), for
// messages; "None" for Handler::None.
constexpr std::string_view handlerName(Handler handler)
{
    switch (handler) {
    case Handler::None:
        return "None";
    case Handler::Button1Click:
        return "Button1Click";
    case Handler::Button2Click:
        return "Button2Click";
    case Handler::Button3Click:
        return "Button3Click";
    case Handler::Button4Click:
        return "Button4Click";
    case Handler::Button5Click:
        return "Button5Click";
    case Handler::Button6Click:
        return "Button6Click";
    case Handler::Button7Click:
        return "Button7Click";
    }
    return "?";
}

enum class ControlKind {
    EditBox,      // a native single-line text field with a sunken border; its height follows its font
    Label,        // windowless text, transparent, sized by its caption; takes the mouse, never the focus
    PushButton,   // the native push button; shows the default-button look while it has the focus
    SpeedButton,  // a tile: a windowless push-button face that never takes the focus
};

// How a tile looks: raised; highlighted under the pointer; sunken while the
// left button pressed on it is held over it.
enum class TileFace { Normal, Highlighted, Pressed };

// The edit boxes and the push button have windows of their own; the labels and
// tiles are drawn by the window, which routes the mouse to them.
constexpr bool isNative(ControlKind kind)
{
    return kind == ControlKind::EditBox || kind == ControlKind::PushButton;
}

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
    ControlId id;
    std::string_view name;  // the design's name: the toolkit's object name, and in messages
    ControlKind kind;
    // In client-area pixels. A label sizes itself to its caption, keeping its
    // left and top edges: its size here is the nominal one for the Windows
    // interface font. An edit box's height follows its font likewise.
    Rect bounds;
    int fontPixels;            // character height in pixels; 0 for the window's font
    std::string_view caption;  // UTF-8, lines joined by CR LF
    bool shownAtStart;
    int tabOrder;           // kNoTabStop for the controls that never take the focus
    Handler onClick;        // the handler a click calls
    Handler onDoubleClick;  // the handler a label's double click calls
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
inline constexpr std::array<Control, 27> kControls = [] {
    using enum ControlId;
    using enum ControlKind;
    using enum Handler;
    return std::array<Control, 27>{{
        {Edit1, "Edit1", EditBox, {472, 40, 80, 23}, 0, "", false, 0, None, None},
        {Edit2, "Edit2", EditBox, {472, 72, 80, 23}, 0, "", false, 1, None, None},
        {Edit3, "Edit3", EditBox, {472, 104, 80, 23}, 0, "", false, 2, None, None},
        {Edit4, "Edit4", EditBox, {472, 136, 80, 23}, 0, "", false, 3, None, None},
        {Edit5, "Edit5", EditBox, {472, 168, 80, 23}, 0, "", false, 4, None, None},
        {Edit6, "Edit6", EditBox, {472, 200, 80, 23}, 0, "", false, 5, None, None},
        {Label1, "Label1", Label, {144, 40, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label2, "Label2", Label, {144, 72, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label3, "Label3", Label, {144, 104, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label4, "Label4", Label, {144, 136, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label5, "Label5", Label, {144, 168, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label6, "Label6", Label, {144, 200, 1, 1}, 0, "", false, kNoTabStop, None, None},
        {Label7, "Label7", Label, {144, 248, 1, 1}, 19, "", false, kNoTabStop, None, None},
        {Button7, "Button7", PushButton, {144, 288, 408, 49}, 21, "Выполнить расчет", true, 6, Button7Click, None},
        {Button1, "Button1", SpeedButton, {0, 0, 144, 112}, 0, "", true, kNoTabStop, Button1Click, None},
        {Label8, "Label8", Label, {11, 8, 107, 90}, 21, "Линейное \r\nуравнение,\r\nax+b=0", true, kNoTabStop,
         Button1Click, None},
        {Button2, "Button2", SpeedButton, {0, 112, 144, 112}, 0, "", true, kNoTabStop, Button2Click, None},
        {Button3, "Button3", SpeedButton, {0, 224, 144, 112}, 0, "", true, kNoTabStop, Button3Click, None},
        {Button4, "Button4", SpeedButton, {552, 0, 144, 112}, 0, "", true, kNoTabStop, Button4Click, None},
        {Button6, "Button6", SpeedButton, {552, 112, 144, 112}, 0, "", true, kNoTabStop, Button6Click, None},
        {Button5, "Button5", SpeedButton, {552, 224, 144, 112}, 0, "", true, kNoTabStop, Button5Click, None},
        {Label9, "Label9", Label, {11, 120, 112, 90}, 21, "Уравнение \r\nс модулем, \r\na|x|=b", true, kNoTabStop,
         Button2Click, None},
        {Label10, "Label10", Label, {8, 232, 131, 90}, 21, "Квадратное \r\nуравнение,\r\nax^2+bx+c=0", true,
         kNoTabStop, Button3Click, None},
        {Label11, "Label11", Label, {568, 0, 110, 112}, 20, "Система \r\nлинейных \r\nуравнений, \r\nax+by=c", true,
         kNoTabStop, Button4Click, Button4Click},
        {Label12, "Label12", Label, {560, 120, 127, 90}, 21, "Линейное \r\nнеравенство,\r\nax+b>0", true,
         kNoTabStop, Button6Click, None},
        {Label13, "Label13", Label, {556, 232, 131, 90}, 21, "Квадратное \r\nнеравенство,\r\nax^2+bx+c>0", true,
         kNoTabStop, Button5Click, None},
        {Label14, "Label14", Label, {144, 0, 1, 1}, 24, "", true, kNoTabStop, None, None},
    }};
}();
// clang-format on

// The row of a control.
constexpr const Control& control(ControlId id)
{
    return kControls[static_cast<std::size_t>(id)];
}

// The handler that the second press of a double click on `id` runs: a tile
// clicks again at once, as a speed button does on every press; a label raises
// its double click.
constexpr Handler secondPressHandler(ControlId id)
{
    const Control& pressed = control(id);
    return pressed.kind == ControlKind::SpeedButton ? pressed.onClick : pressed.onDoubleClick;
}

// Whether each row stands at the position its id names, so that control()
// finds it.
constexpr bool rowsInIdOrder()
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].id) != i)
            return false;
    }
    return true;
}
static_assert(rowsInIdOrder());

// The edit boxes Edit1 to Edit6 and their prompts Label1 to Label6, in order.
inline constexpr std::array<ControlId, 6> kEditBoxes{ControlId::Edit1, ControlId::Edit2, ControlId::Edit3,
                                                     ControlId::Edit4, ControlId::Edit5, ControlId::Edit6};
inline constexpr std::array<ControlId, 6> kPrompts{ControlId::Label1, ControlId::Label2, ControlId::Label3,
                                                   ControlId::Label4, ControlId::Label5, ControlId::Label6};
inline constexpr ControlId kResultLine = ControlId::Label7;
inline constexpr ControlId kTitleLine = ControlId::Label14;
inline constexpr ControlId kCalculateButton = ControlId::Button7;

// The controls that take the focus, in the order Tab visits them.
inline constexpr auto kTabOrder = [] {
    std::array<ControlId, 7> order{};
    for (const Control& c : kControls) {
        if (c.tabOrder != kNoTabStop)
            order.at(static_cast<std::size_t>(c.tabOrder)) = c.id;
    }
    return order;
}();

// The controls in the order in which they take the mouse, first to last: the
// native controls lie above every label and tile, and of the labels and tiles
// the later created lies above the earlier.
inline constexpr auto kMouseOrder = [] {
    std::array<ControlId, kControls.size()> order{};
    std::size_t next = 0;
    for (const Control& c : kControls) {
        if (isNative(c.kind))
            order.at(next++) = c.id;
    }
    for (auto c = kControls.rbegin(); c != kControls.rend(); ++c) {
        if (!isNative(c->kind))
            order.at(next++) = c->id;
    }
    return order;
}();

}  // namespace algebra
