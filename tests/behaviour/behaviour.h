#pragma once

// The window's behaviour as typed data: the steps of a user's input, what they
// must leave, and the runner interface that each front-end implements to play
// them on its real window with its toolkit's real input events.
//
// A row reads as its rule:
//   {"a right click on a caption runs nothing", {rclick(Label8)},
//    {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
//   {"a double click on Label11 runs its handler twice", {dclick(Label11)},
//    {.calls = {Button4Click, Button4Click}, .focus = Button7, .M = 4, .fields = {Edit1, ..., Edit6}}}

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/controls.h"

namespace algebra::test {

// The keys the rows press, each given to the window as a press and a release.
// Every runner maps them in one switch, so that a key it lacks is a warning.
enum class Key {
    Tab,
    ShiftTab,
    Return,
    Enter,  // the keypad's
    Space,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    ShiftHome,
    ShiftEnd,
};

// No control: `.focus = nobody`.
struct Nobody {};
inline constexpr Nobody nobody;

// A control, or none: where the focus is, or what takes the pointer (none: the
// window itself).
struct ControlOrNone {
    std::optional<ControlId> id;

    constexpr ControlOrNone(ControlId control) : id(control) {}                 // NOLINT(google-explicit-constructor)
    constexpr ControlOrNone(Nobody) {}                                          // NOLINT(google-explicit-constructor)
    constexpr ControlOrNone(std::optional<ControlId> control) : id(control) {}  // NOLINT(google-explicit-constructor)
};

// A list that a row may check: `.calls = {Button1Click, Button1Click}`; `{}`
// checks that the list is empty; left out, it is not checked.
template <typename T>
struct ListCheck {
    std::vector<T> items;
    bool given = true;

    ListCheck() = default;
    ListCheck(std::initializer_list<T> list) : items(list) {}  // NOLINT(google-explicit-constructor)
    static ListCheck unchecked()
    {
        ListCheck check;
        check.given = false;
        return check;
    }
};

// A point of the client area, relative to a control's rectangle as it is at the
// moment the step plays, or to the window's.
struct Spot {
    std::optional<ControlId> control;  // none: the window's client area
    bool centre = true;                // the centre of the rectangle, else `x`, `y` from its top-left corner
    int x = 0;
    int y = 0;

    constexpr Spot(ControlId id) : control(id) {}  // NOLINT(google-explicit-constructor): the centre of `id`
    constexpr Spot(std::optional<ControlId> id, int left, int top) : control(id), centre(false), x(left), y(top) {}
};

// `x`, `y` from the top-left corner of `control`.
constexpr Spot at(ControlId control, int x, int y)
{
    return {control, x, y};
}

// `x`, `y` of the client area.
constexpr Spot inWindow(int x, int y)
{
    return {std::nullopt, x, y};
}

// A quadruple click: four clicks of one series, as fast as a double click's two.
enum class MouseAction { Click, DoubleClick, QuadrupleClick, Press, Release, Move };
enum class MouseButton { Left, Right, Middle };

struct Step {
    enum class Kind { Mouse, Key, Type, SetText, SetCaption };
    Kind kind = Kind::Mouse;
    MouseAction action = MouseAction::Click;
    MouseButton button = MouseButton::Left;
    Spot spot = inWindow(0, 0);
    Key key = Key::Tab;
    ControlId control = ControlId::Edit1;
    std::string_view text{};
};

// A click of the left button, a double click, a quadruple click, a right
// click, a middle click.
constexpr Step click(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Click, .spot = spot};
}
constexpr Step dclick(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::DoubleClick, .spot = spot};
}
constexpr Step qclick(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::QuadrupleClick, .spot = spot};
}
constexpr Step rclick(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Click, .button = MouseButton::Right, .spot = spot};
}
constexpr Step mclick(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Click, .button = MouseButton::Middle, .spot = spot};
}
// The left button pressed or released, or the pointer moved.
constexpr Step press(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Press, .spot = spot};
}
constexpr Step release(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Release, .spot = spot};
}
constexpr Step move(Spot spot)
{
    return {.kind = Step::Kind::Mouse, .action = MouseAction::Move, .spot = spot};
}
// A key pressed and released, given to the window.
constexpr Step key(Key key)
{
    return {.kind = Step::Kind::Key, .key = key};
}
// Text typed into the control that has the focus.
constexpr Step type(std::string_view text)
{
    return {.kind = Step::Kind::Type, .text = text};
}
// Setup, not input: an edit box's text, or a label's caption with the label
// shown. Nothing else can be set, and that is known when the row compiles.
consteval Step set(ControlId id, std::string_view text)
{
    switch (control(id).kind) {
    case ControlKind::EditBox:
        return {.kind = Step::Kind::SetText, .control = id, .text = text};
    case ControlKind::Label:
        return {.kind = Step::Kind::SetCaption, .control = id, .text = text};
    case ControlKind::PushButton:
    case ControlKind::SpeedButton:
        break;
    }
    throw "only an edit box's text or a label's caption can be set";
}

struct ControlText {
    ControlId control;
    std::string_view text;
};

struct TileFaceCheck {
    ControlId tile;
    TileFace face;
};

struct UnderCheck {
    int x;  // of the client area
    int y;
    ControlOrNone control;  // none: the window itself
};

// What the steps must leave; each check that is given must hold.
struct Checks {
    ListCheck<Handler> calls = ListCheck<Handler>::unchecked();       // the handlers run, in order
    std::optional<ControlOrNone> focus{};                             // the control with the focus
    std::optional<double> M{};                                        // the kind code
    ListCheck<ControlId> fields = ListCheck<ControlId>::unchecked();  // the edit boxes shown, in order
    std::vector<ControlId> visible{};
    std::vector<ControlId> hidden{};
    std::vector<ControlText> captions{};         // labels' captions
    std::vector<ControlText> texts{};            // edit boxes' texts
    std::optional<std::string_view> selected{};  // the selection of the focused edit box
    std::optional<TileFaceCheck> face{};
    std::optional<bool> defaultLook{};  // whether Button7 shows the default-button look
    std::optional<UnderCheck> under{};  // the control that takes the mouse at a point
};

struct BehaviourRow {
    std::string name;         // the rule the row shows
    std::vector<Step> steps;  // played on a window just shown, the focus on Button7
    Checks checks;
};

// Every row, for every front-end.
std::span<const BehaviourRow> behaviourRows();

// What a front-end's runner does for the steps and reads for the checks. The
// input must reach the window as a user's would: as the toolkit's own mouse and
// key events given to the window, which routes them.
class BehaviourWindow {
public:
    virtual ~BehaviourWindow() = default;

    // Input, at a point of the client area.
    virtual void mouse(MouseAction action, MouseButton button, int x, int y) = 0;
    virtual void key(Key key) = 0;
    virtual void type(std::string_view text) = 0;
    virtual void setText(ControlId editBox, std::string_view text) = 0;
    virtual void setCaption(ControlId label, std::string_view caption) = 0;  // and shows the label

    // State.
    virtual Rect bounds(ControlId control) const = 0;  // as it is now, in the client area
    virtual std::vector<Handler> handlerCalls() const = 0;
    virtual double M() const = 0;
    virtual std::optional<ControlId> focus() const = 0;
    virtual bool visible(ControlId control) const = 0;
    virtual std::string caption(ControlId label) const = 0;
    virtual std::string text(ControlId editBox) const = 0;
    virtual std::string selectedText() const = 0;  // of the focused edit box
    virtual TileFace face(ControlId tile) const = 0;
    virtual bool defaultLook() const = 0;
    virtual std::optional<ControlId> controlAt(int x, int y) const = 0;  // none for the window itself
};

// Plays `steps` on `window`.
void play(std::span<const Step> steps, BehaviourWindow& window);

// Plays the row's steps on `window` and checks what they leave. Returns what
// differs, one line each ("focus: Edit1, expected Button7"), empty when every
// check holds.
std::vector<std::string> playRow(const BehaviourRow& row, BehaviourWindow& window);

}  // namespace algebra::test
