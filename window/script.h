#pragma once

// The window's behaviour as data: input scripts, what they must leave, and the
// rows of them that every front-end's runner plays against its real window with
// real input events.
//
// A script is steps separated by ";" (";;" stands for a ";" inside a step):
//   click, dclick, rclick, mclick <point>   a click of the left button, a double
//                                           click, a right click, a middle click
//   press, release, move <point>            the left button pressed or released,
//                                           or the pointer moved, at <point>
//   key <name>                              a key pressed and released, given to
//                                           the window: Tab, Shift+Tab, Return,
//                                           Enter (the keypad's), Space, Escape,
//                                           Left, Right, Up, Down, Home, End,
//                                           and Shift+ each of the last six
//   type <text>                             text typed into the focused control
//   set <control> <text>                    setup, not input: an edit box's text,
//                                           or a label's caption (and the label
//                                           shown)
// A <point> is a control's name, for the centre of its rectangle as it is now
// ("Label8"), or a name and a point from its top-left corner
// ("Button1@2,108"); the window itself is "TForm1".
//
// The checks of a row are separated by ";" too, with ";;" for a ";" inside one:
//   calls [<handler> ...]           the handlers run by the script, in order
//   focus [<control>]               the control that has the focus; none if empty
//   M <code>                        the kind code
//   fields [<edit box> ...]         the edit boxes shown, in order
//   visible <control>, hidden <control>
//   caption <label> [<text>]        a label's caption
//   text <edit box> [<text>]        an edit box's text
//   selected [<text>]               the selection of the focused edit box
//   face <tile> normal|highlighted|pressed
//   default-look yes|no             whether Button7 shows the default-button look
//   under <x>,<y> <control>         the control that takes the mouse at that point
//                                   of the client area ("TForm1" for none)

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/controls.h"

namespace algebra {

struct ScriptRow {
    std::string_view name;    // the rule the row shows
    std::string_view script;  // the steps, run on a window just shown, focus on Button7
    std::string_view checks;  // what the steps must leave
};

// Every row, for every front-end.
std::span<const ScriptRow> behaviourRows();

enum class MouseAction { Click, DoubleClick, Press, Release, Move };
enum class MouseButton { Left, Right, Middle };
enum class TileFace { Normal, Highlighted, Pressed };

// What a front-end's runner does for a script and reads for its checks. The
// input must reach the window as a user's would: as the toolkit's own mouse and
// key events given to the window, which routes them.
class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;

    // Input, at a point of the client area.
    virtual void mouse(MouseAction action, MouseButton button, int x, int y) = 0;
    // A key by the name a script gives it; false if the runner has no such key.
    virtual bool key(std::string_view name) = 0;
    virtual void type(std::string_view text) = 0;
    virtual void set(std::string_view control, std::string_view text) = 0;

    // State.
    virtual Rect bounds(std::string_view control) const = 0;  // as it is now, in the client area
    virtual std::vector<std::string> handlerCalls() const = 0;
    virtual double M() const = 0;
    virtual std::string focus() const = 0;  // empty for none
    virtual bool visible(std::string_view control) const = 0;
    virtual std::string caption(std::string_view label) const = 0;
    virtual std::string text(std::string_view editBox) const = 0;
    virtual std::string selectedText() const = 0;  // of the focused edit box
    virtual TileFace face(std::string_view tile) const = 0;
    virtual bool defaultLook() const = 0;
    virtual std::string controlAt(int x, int y) const = 0;  // "TForm1" for none
};

// Plays the row's script on `window` and checks what it leaves. Returns what
// differs, one line each ("focus: Edit1, expected Button7"), empty when every
// check holds. A step or check that the language does not know is reported
// the same way.
std::vector<std::string> playRow(const ScriptRow& row, ScriptWindow& window);

}  // namespace algebra
