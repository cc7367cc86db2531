// The main window's behaviour as the user meets it, one rule a row: the tiles
// and their captions, the clicks and drags, the focus and the keys, the fields'
// selection, the choice of a kind and the answers.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/behaviour/behaviour.h"
#include "window/problem_kinds.h"

namespace algebra::test {

namespace {

using enum ControlId;
using enum Handler;
using enum Key;
using enum TileFace;

// Points met in many rows.
constexpr Spot kBareTile1 = at(Button1, 2, 108);  // on Button1, below its caption
// This spot names no control, so its offsets count from the corner of the client area and the
// pointer goes to exactly (300, 150). The drag rows use it as the place off the tiles: a press on
// a tile released here must run nothing, and a pressed tile dragged here must show its normal
// face. If the layout put a control under this point, those rows would no longer test what their
// names say.
constexpr Spot kCentre = inWindow(300, 150);      // the empty centre column
// The offsets count from Edit1's top-left corner, while click(Edit1) goes to its centre, so a row
// that plays both clicks at two different points of the same field. The rows on selection depend
// on that pair: the first click selects the whole text, and the second, here, places the caret.
constexpr Spot kInsideEdit1 = at(Edit1, 10, 10);  // inside Edit1, off its centre
// This takes the same offsets as kBareTile1, so bareTile(Button1) is that very spot, and the other
// tiles are expected to leave the same part bare. The caption takes the pointer wherever it covers
// its tile, so a caption that grew over this point would receive the click instead. The rows would
// then test the wrong control: a double click here on Button1 must run the handler twice, but on
// its caption Label8 only once.
constexpr Spot bareTile(ControlId tile)           // a tile's part that its caption leaves bare
{
    return at(tile, 2, 108);
}

// Longer than the centre column at any of the window's fonts.
constexpr std::string_view kLongCaption =
    "X = 88888888888888888888888888888888888888888888888888888888888888888888888888888888";

// `first`, then `then`.
std::vector<Step> after(const std::vector<Step>& first, std::initializer_list<Step> then)
{
    // The shared beginnings, kPointerInTheCentre and kTwoFieldsHold12345, serve many rows, so the
    // new steps go to a copy and the originals stay as they are. A copied step still refers to the
    // characters of its text, it does not own them; the string literals used in the rows last as
    // long as the program.
    std::vector<Step> steps = first;
    // The order matters, since play runs the steps from first to last. For example,
    // after(kTwoFieldsHold12345, {key(Tab)}) gives four steps: the two texts are set, Label8 is
    // clicked, which shows the fields and leaves the focus on Button7, and only then does Tab
    // enter Edit1.
    steps.insert(steps.end(), then);
    return steps;
}

// Moved twice inside the empty centre column, so that the window has seen the
// pointer arrive before a row moves it onto a tile.
const std::vector<Step> kPointerInTheCentre = {move(inWindow(301, 151)), move(kCentre)};
// Kind 1 chosen, 12345 in both its fields, the focus still on the push button.
const std::vector<Step> kTwoFieldsHold12345 = {set(Edit1, "12345"), set(Edit2, "12345"), click(Label8)};

// The row of a kind chosen by a click on `control`, its tile or its caption,
// from the system of equations, which shows every row: the title, the prompts
// and exactly the fields the kind needs, and its code.
BehaviourRow chooses(ControlId control, std::string_view kindName)
{
    // The expected code, title and prompts are read from kKindChoices, so an edit to that table
    // changes these expectations along with it. The rows written out in makeRows are the ones that
    // pin codes and fields to literal values, such as 1 with Edit1 and Edit2 for Button1.
    // `kindName` goes into the row's name only; nothing compares it with the entry found.
    const auto chosen = std::find_if(kKindChoices.begin(), kKindChoices.end(), [&](const KindChoice& choice) {
        // One entry holds both the tile and its caption, so either control finds it: Button5 and
        // Label13 lead to the same choice, and their two rows expect the same result.
        return choice.tile == control || choice.caption == control;
    });
    // A control that belongs to no choice, such as Button7, has no entry to read, and the end
    // iterator must not be dereferenced below. The exception leaves through makeRows and the call
    // of behaviourRows that was building the table, so a wrong argument stops the whole table from
    // being built rather than dropping one row.
    if (chosen == kKindChoices.end())
        throw std::logic_error("no kind is chosen by " + std::string(algebra::control(control).name));
    const KindChoice* kind = &*chosen;
    // This decides both the wording of the name and the point of the click. A caption can be
    // clicked at its centre, but a tile is clicked at its bare part, because a click where the
    // caption lies over it would go to the caption and the row would not test the tile itself.
    const bool byTile = control == kind->tile;
    // The first click, on Label11, brings up all six fields. Without it, the fields that a kind
    // does not need would be hidden from the start, and the checks on them would hold even if the
    // handler hid nothing. For Button4 and Label11 the second click chooses the same kind again.
    // The title is the first caption checked; the loop below adds the prompts. ControlText holds a
    // view, so the title and prompts of the table must outlive the rows, which last until the
    // program ends.
    BehaviourRow row{std::string(byTile ? "the tile " : "the caption ") + std::string(algebra::control(control).name) +
                         " chooses " + std::string(kindName),
                     {click(Label11), click(byTile ? bareTile(control) : Spot(control))},
                     {.M = kind->code, .captions = {{kTitleLine, kind->title}}}};
    for (std::size_t line = 0; line < kPrompts.size(); ++line) {
        const bool shown = line < kind->prompts.size();
        // Both branches name a vector of the same type, so the conditional yields the row's own
        // vector and not a copy, and push_back changes the row.
        for (const ControlId id : {kPrompts[line], kEditBoxes[line]})
            (shown ? row.checks.visible : row.checks.hidden).push_back(id);
        // A hidden line has no entry in the kind's prompts, so indexing them there would run past
        // the end. The caption that a hidden prompt still holds is therefore not checked.
        if (shown)
            row.checks.captions.push_back({kPrompts[line], kind->prompts[line]});
    }
    // The handlers run and the focus are left unchecked in these rows; the rows on tiles and
    // captions in makeRows check those. The list of fields is left out too, because the visible
    // and hidden lists already cover each edit box, and they report a mismatch under the name of
    // the control concerned.
    return row;
}

// The row of a press on the bare part of Button1 moved to `spot` and released
// there, which `clicks` or not.
BehaviourRow releasedAt(std::string_view where, Spot spot, bool clicks)
{
    BehaviourRow row{"a press on a tile released on " + std::string(where),
                     {press(kBareTile1), move(spot), release(spot)},
                     {.calls = {}, .M = 0, .fields = {}}};
    if (clicks)
        row.checks = {.calls = {Button1Click}, .M = 1, .fields = {Edit1, Edit2}};
    return row;
}

// The row of a press on the bare part of Button1 held and moved to `spot`,
// where the tile shows `face`.
BehaviourRow heldAt(std::string_view where, Spot spot, TileFace face)
{
    return {"a press on a tile held on " + std::string(where),
            after(kPointerInTheCentre, {move(kBareTile1), press(kBareTile1), move(spot)}),
            {.face = {{Button1, face}}}};
}

std::vector<BehaviourRow> makeRows()
{
    std::vector<BehaviourRow> rows = {
        // What the user first sees.
        {"at start only the tiles, their captions and the push button are shown, and the push button has the focus",
         {},
         {.calls = {},
          .focus = Button7,
          .M = 0,
          .fields = {},
          .visible = {Button1, Button2, Button3, Button4, Button5, Button6, Label8, Label9, Label10, Label11, Label12,
                      Label13, Button7, Label14},
          .hidden = {Label1, Label2, Label3, Label4, Label5, Label6, Label7},
          .captions = {{Label14, ""}}}},

        // Keys on the push button, which has the focus from the start.
        {"Enter on the push button calculates",
         {key(Return)},
         {.calls = {Button7Click}, .focus = Button7, .M = 0, .fields = {}}},
        {"keypad Enter on the push button calculates",
         {key(Enter)},
         {.calls = {Button7Click}, .focus = Button7, .M = 0, .fields = {}}},
        {"Space on the push button calculates",
         {key(Space)},
         {.calls = {Button7Click}, .focus = Button7, .M = 0, .fields = {}}},
        {"Escape does nothing", {key(Escape)}, {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
        {"a mouse click on the push button calculates",
         {click(Button7)},
         {.calls = {Button7Click}, .focus = Button7, .M = 0, .fields = {}}},

        // Tiles and their captions; neither moves the focus.
        {"a click on a caption's text runs its tile's handler",
         {click(Label8)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"a click on the bare part of a tile runs its handler",
         {click(kBareTile1)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        // The focus stays on the push button after a click on a tile or a
        // caption, and its keys are still its own.
        {"after a click on a caption's text, Enter on the push button calculates",
         after(kTwoFieldsHold12345, {key(Return)}),
         {.calls = {Button1Click, Button7Click},
          .focus = Button7,
          .M = 1,
          .fields = {Edit1, Edit2},
          .captions = {{Label7, "X = -1"}}}},
        {"after a click on the bare part of a tile, Space on the push button calculates",
         {set(Edit1, "12345"), set(Edit2, "12345"), click(kBareTile1), key(Space)},
         {.calls = {Button1Click, Button7Click},
          .focus = Button7,
          .M = 1,
          .fields = {Edit1, Edit2},
          .captions = {{Label7, "X = -1"}}}},
        {"a right click on a caption runs nothing",
         {rclick(Label8)},
         {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
        {"a right click on a tile runs nothing",
         {rclick(kBareTile1)},
         {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
        {"a double click on Label11 runs its handler twice",
         {dclick(Label11)},
         {.calls = {Button4Click, Button4Click},
          .focus = Button7,
          .M = 4,
          .fields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}}},
        {"a double click on Label8 runs its handler once",
         {dclick(Label8)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"a double click on Label12 runs its handler once",
         {dclick(Label12)},
         {.calls = {Button6Click}, .focus = Button7, .M = 5, .fields = {Edit1, Edit2}}},
        {"a double click on the bare part of a tile runs its handler twice",
         {dclick(kBareTile1)},
         {.calls = {Button1Click, Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"a double click on the bare part of the bottom right tile runs its handler twice",
         {dclick(bareTile(Button5))},
         {.calls = {Button5Click, Button5Click}, .focus = Button7, .M = 6, .fields = {Edit1, Edit2, Edit3}}},
        // The platform counts the fourth click of a series as a double click
        // again, the third as a first click.
        {"a quadruple click on Label8 runs its handler twice",
         {qclick(Label8)},
         {.calls = {Button1Click, Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"two separate clicks on a caption run its handler twice",
         {click(Label8), click(Label8)},
         {.calls = {Button1Click, Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},

        // Drags: a click needs the press and the release on the same control.
        {"a press on a tile released off it runs nothing",
         {press(kBareTile1), move(kCentre), release(kCentre)},
         {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
        {"a press on a tile dragged off and back runs its handler on the release",
         {press(kBareTile1), move(kCentre), move(at(Button1, 2, 100)), release(at(Button1, 2, 100))},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        // The tile ends at its last column and row: the first pixel past its
        // right edge is the centre column's, past its bottom edge the next tile's.
        releasedAt("its last column runs its handler", at(Button1, 143, 108), true),
        releasedAt("the first column past its right edge runs nothing", at(Button1, 144, 108), false),
        releasedAt("its last row runs its handler", at(Button1, 2, 111), true),
        releasedAt("the first row past its bottom edge runs nothing", at(Button1, 2, 112), false),
        heldAt("its last column shows it pressed", at(Button1, 143, 108), Pressed),
        heldAt("the first column past its right edge shows it normal", at(Button1, 144, 108), Normal),
        heldAt("its last row shows it pressed", at(Button1, 2, 111), Pressed),
        heldAt("the first row past its bottom edge shows it normal", at(Button1, 2, 112), Normal),
        {"a press on a caption released on the bare tile runs nothing",
         {press(Label8), move(kBareTile1), release(kBareTile1)},
         {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},
        {"a press on a caption dragged off and back runs its handler on the release",
         {press(Label8), move(kCentre), move(Label8), release(Label8)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},

        // Tab order over the shown controls, wrapping; hidden fields are skipped.
        {"Tab goes from the push button to the first field",
         {click(Label8), key(Tab)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"Tab twice goes to the second field",
         {click(Label8), key(Tab), key(Tab)},
         {.calls = {Button1Click}, .focus = Edit2, .M = 1, .fields = {Edit1, Edit2}}},
        {"Tab wraps past the hidden fields to the push button",
         {click(Label8), key(Tab), key(Tab), key(Tab)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"Shift+Tab goes from the push button to the last shown field",
         {click(Label8), key(ShiftTab)},
         {.calls = {Button1Click}, .focus = Edit2, .M = 1, .fields = {Edit1, Edit2}}},
        {"Shift+Tab wraps",
         {click(Label8), key(ShiftTab), key(ShiftTab), key(ShiftTab)},
         {.calls = {Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"Shift+Tab with six fields goes to Edit6",
         {click(Label11), key(ShiftTab)},
         {.calls = {Button4Click}, .focus = Edit6, .M = 4, .fields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}}},
        {"Tab with no field shown keeps the focus on the push button",
         {key(Tab)},
         {.calls = {}, .focus = Button7, .M = 0, .fields = {}}},

        // Arrow keys move the focus from the push button, the caret in a field.
        {"Right on the push button goes to the next control",
         {click(Label8), key(Right)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"Down on the push button goes to the next control",
         {click(Label8), key(Down)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"Left on the push button goes to the previous control",
         {click(Label8), key(Left)},
         {.calls = {Button1Click}, .focus = Edit2, .M = 1, .fields = {Edit1, Edit2}}},
        {"Up on the push button goes to the previous control",
         {click(Label8), key(Up)},
         {.calls = {Button1Click}, .focus = Edit2, .M = 1, .fields = {Edit1, Edit2}}},
        {"Right in a field moves the caret, not the focus",
         {click(Label8), key(Right), key(Right)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},

        // Enter in a field runs nothing, and Escape nothing anywhere.
        {"Enter in a field runs nothing",
         {click(Label8), click(Edit1), key(Return)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"keypad Enter in a field runs nothing",
         {click(Label8), click(Edit1), key(Enter)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"Escape in a field runs nothing",
         {click(Label8), click(Edit1), key(Escape)},
         {.calls = {Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},

        // Hiding the field that has the focus leaves the focus with no control.
        {"hiding the focused field leaves the focus with no control",
         {click(Label11), click(Edit5), click(Label8)},
         {.calls = {Button4Click, Button1Click}, .focus = nobody, .M = 1, .fields = {Edit1, Edit2}}},
        {"choosing the same kind again takes the focus from its field",
         {click(Label8), click(Edit1), click(Label8)},
         {.calls = {Button1Click, Button1Click}, .focus = nobody, .M = 1, .fields = {Edit1, Edit2}}},
        {"a click on a field gives the focus back",
         {click(Label11), click(Edit5), click(Label8), click(Edit2)},
         {.calls = {Button4Click, Button1Click}, .focus = Edit2, .M = 1, .fields = {Edit1, Edit2}}},
        {"Tab with no control focused goes to the first shown control in tab order",
         {click(Label11), click(Edit5), click(Label8), key(Tab)},
         {.calls = {Button4Click, Button1Click}, .focus = Edit1, .M = 1, .fields = {Edit1, Edit2}}},
        {"Shift+Tab with no control focused goes to the last shown control in tab order",
         {click(Label11), click(Edit5), click(Label8), key(ShiftTab)},
         {.calls = {Button4Click, Button1Click}, .focus = Button7, .M = 1, .fields = {Edit1, Edit2}}},
        {"another kind that shows the focused field still takes the focus from it",
         {click(Label11), click(Edit2), click(Label10)},
         {.calls = {Button4Click, Button3Click}, .focus = nobody, .M = 3, .fields = {Edit1, Edit2, Edit3}}},

        // The push button shows the default-button look while it has the focus.
        {"the push button shows the default look at start", {}, {.defaultLook = true}},
        {"a field with the focus takes the default look from the push button",
         {click(Label8), key(Tab)},
         {.defaultLook = false}},
        {"the default look comes back with the focus to the push button",
         {click(Label8), key(Tab), key(ShiftTab)},
         {.defaultLook = true}},

        // The face of a tile under the pointer and the left button.
        {"a tile with the pointer elsewhere is normal", kPointerInTheCentre, {.face = {{Button1, Normal}}}},
        {"the pointer over the bare part of a tile highlights it",
         after(kPointerInTheCentre, {move(kBareTile1)}),
         {.face = {{Button1, Highlighted}}}},
        {"the pointer moved onto the caption takes the highlight from the tile",
         after(kPointerInTheCentre, {move(kBareTile1), move(Label8)}),
         {.face = {{Button1, Normal}}}},
        {"the pointer moved back off the caption highlights the tile again",
         after(kPointerInTheCentre, {move(kBareTile1), move(Label8), move(kBareTile1)}),
         {.face = {{Button1, Highlighted}}}},
        {"a press on the bare part of a tile shows it pressed",
         after(kPointerInTheCentre, {move(kBareTile1), press(kBareTile1)}),
         {.face = {{Button1, Pressed}}}},
        {"a pressed tile dragged off shows normal",
         after(kPointerInTheCentre, {move(kBareTile1), press(kBareTile1), move(kCentre)}),
         {.face = {{Button1, Normal}}}},
        {"a pressed tile dragged off and back shows pressed again",
         after(kPointerInTheCentre, {move(kBareTile1), press(kBareTile1), move(kCentre), move(at(Button1, 4, 100))}),
         {.face = {{Button1, Pressed}}}},
        {"a tile released with the pointer on it is highlighted",
         after(kPointerInTheCentre, {move(kBareTile1), click(kBareTile1)}),
         {.face = {{Button1, Highlighted}}}},
        {"a tile released with the pointer off it is normal",
         after(kPointerInTheCentre, {move(kBareTile1), press(kBareTile1), move(kCentre), release(kCentre)}),
         {.face = {{Button1, Normal}}}},
        {"a press on the caption never shows the tile pressed",
         after(kPointerInTheCentre, {move(Label8), press(Label8)}),
         {.face = {{Button1, Normal}}}},

        // Entering a field selects its text: by the keyboard at once, by the
        // mouse on the first click's release only.
        {"Tab into a field selects its text",
         after(kTwoFieldsHold12345, {key(Tab)}),
         {.focus = Edit1, .selected = "12345"}},
        {"Shift+Tab into a field selects its text",
         after(kTwoFieldsHold12345, {key(Tab), key(Tab), key(ShiftTab)}),
         {.focus = Edit1, .selected = "12345"}},
        {"an arrow key into a field selects its text",
         after(kTwoFieldsHold12345, {key(Right)}),
         {.focus = Edit1, .selected = "12345"}},
        {"the first click into a field selects its text",
         after(kTwoFieldsHold12345, {click(Edit1)}),
         {.focus = Edit1, .selected = "12345"}},
        {"a second click into a field places the caret",
         after(kTwoFieldsHold12345, {click(Edit1), click(kInsideEdit1)}),
         {.focus = Edit1, .selected = ""}},
        {"Enter in a field selects its text again",
         after(kTwoFieldsHold12345, {click(Edit1), click(kInsideEdit1), key(Return)}),
         {.focus = Edit1, .selected = "12345"}},
        {"keypad Enter in a field selects its text again",
         after(kTwoFieldsHold12345, {click(Edit1), click(kInsideEdit1), key(Enter)}),
         {.focus = Edit1, .selected = "12345"}},
        {"leaving a field makes the next click into it a first click again",
         after(kTwoFieldsHold12345, {click(Edit1), click(kInsideEdit1), click(Edit2), click(kInsideEdit1)}),
         {.focus = Edit1, .selected = "12345"}},
        {"typing replaces the selected text",
         after(kTwoFieldsHold12345, {click(Edit1), type("7")}),
         {.focus = Edit1, .texts = {{Edit1, "7"}}, .selected = ""}},
        {"a middle click into a field selects nothing, and the next left click selects its text",
         after(kTwoFieldsHold12345, {mclick(Edit1), click(kInsideEdit1)}),
         {.focus = Edit1, .selected = "12345"}},
        {"a right click into a field selects nothing, and the first left click after its menu selects its text",
         after(kTwoFieldsHold12345, {rclick(Edit1), key(Escape), click(kInsideEdit1)}),
         {.focus = Edit1, .selected = "12345"}},

        // Up and Down in a field move the caret as Left and Right do, as in a
        // native single-line box.
        {"Up in a field moves the caret one character left",
         after(kTwoFieldsHold12345, {click(Edit1), key(End), key(Up), key(ShiftHome)}),
         {.focus = Edit1, .selected = "1234"}},
        {"Down in a field moves the caret one character right",
         after(kTwoFieldsHold12345, {click(Edit1), key(Home), key(Down), key(ShiftEnd)}),
         {.focus = Edit1, .selected = "2345"}},
        {"Up on the selected whole text leaves the caret before the last character",
         after(kTwoFieldsHold12345, {click(Edit1), key(Up), key(ShiftRight)}),
         {.focus = Edit1, .selected = "5"}},
        {"Down on the selected whole text leaves the caret at the end",
         after(kTwoFieldsHold12345, {click(Edit1), key(Down), key(ShiftLeft)}),
         {.focus = Edit1, .selected = "5"}},
        {"Shift+Up in a field selects leftwards",
         after(kTwoFieldsHold12345, {click(Edit1), key(End), key(ShiftUp), key(ShiftUp)}),
         {.focus = Edit1, .selected = "45"}},
        {"Shift+Down in a field selects rightwards",
         after(kTwoFieldsHold12345, {click(Edit1), key(Home), key(ShiftDown)}),
         {.focus = Edit1, .selected = "1"}},

        // Each tile and each caption chooses its kind: the title, the prompts
        // and exactly the fields it needs.
        chooses(Button1, "the linear equation"),
        chooses(Label8, "the linear equation"),
        chooses(Button2, "the equation with a modulus"),
        chooses(Label9, "the equation with a modulus"),
        chooses(Button3, "the quadratic equation"),
        chooses(Label10, "the quadratic equation"),
        chooses(Button4, "the system of two linear equations"),
        chooses(Label11, "the system of two linear equations"),
        chooses(Button5, "the quadratic inequality, code 6"),
        chooses(Label13, "the quadratic inequality, code 6"),
        chooses(Button6, "the linear inequality, code 5"),
        chooses(Label12, "the linear inequality, code 5"),

        // Hidden fields keep their texts.
        {"a field hidden by another kind keeps its text",
         {click(Label11), click(Edit6), type("7"), click(Label8)},
         {.hidden = {Edit6}, .texts = {{Edit6, "7"}}}},
        {"a field shown again shows the text it kept",
         {click(Label11), click(Edit6), type("7"), click(Label8), click(Label11)},
         {.visible = {Edit6}, .texts = {{Edit6, "7"}}}},

        // Each kind reads its fields in order and shows its answer.
        {"the linear equation shows its answer",
         {click(Label8), click(Edit1), type("2"), click(Edit2), type("-5"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "X = 2.5"}}}},
        {"the equation with a modulus shows its answer",
         {click(Label9), click(Edit1), type("2"), click(Edit2), type("6"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "Ответ: X1 = 3 X2 = -3"}}}},
        {"the quadratic equation shows its answer",
         {click(Label10), click(Edit1), type("1"), click(Edit2), type("-3"), click(Edit3), type("2"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "X1 = 2 X2 = 1"}}}},
        {"the system of two equations shows its answer",
         {click(Label11), click(Edit1), type("1"), click(Edit2), type("1"), click(Edit3), type("3"), click(Edit4),
          type("1"), click(Edit5), type("-1"), click(Edit6), type("1"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "(2;1)"}}}},
        {"the linear inequality, code 5, shows its answer",
         {click(Label12), click(Edit1), type("2"), click(Edit2), type("-4"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "X > 2"}}}},
        {"the quadratic inequality, code 6, shows its answer",
         {click(Label13), click(Edit1), type("1"), click(Edit2), type("-2"), click(Edit3), type("1"), click(Button7)},
         {.visible = {Label7}, .captions = {{Label7, "X = любое число, кроме 1"}}}},

        // The control that takes the pointer: the native controls first, then
        // the labels and tiles from the last created to the first.
        {"a caption takes the pointer over its tile", {}, {.under = {{40, 30, Label8}}}},
        {"the bare part of a tile takes the pointer", {}, {.under = {{2, 108, Button1}}}},
        {"a long result line takes the pointer in the centre column",
         {set(Label7, kLongCaption)},
         {.under = {{300, 255, Label7}}}},
        {"a long result line lies under the bottom caption of the right column",
         {set(Label7, kLongCaption)},
         {.under = {{600, 255, Label13}}}},
        {"a long title lies over the right column", {set(Label14, kLongCaption)}, {.under = {{600, 10, Label14}}}},
        {"a field lies over a long prompt", {click(Label8), set(Label1, kLongCaption)}, {.under = {{512, 51, Edit1}}}},
        {"a hidden field takes no pointer", {}, {.under = {{500, 50, nobody}}}},
    };
    return rows;
}

}  // namespace

// The span refers to a table that this function keeps, so callers own nothing and may hold the
// span until the program ends; each call gives the same rows in the same order.
std::span<const BehaviourRow> behaviourRows()
{
    // The table is built on the first call, and once only, even if several threads call at the
    // same time. Building it reads kPointerInTheCentre and kTwoFieldsHold12345, which are
    // themselves filled while the program starts, so the first call must come after that: from
    // main or later, not from the initialiser of a global in another file. If chooses throws, the
    // table counts as not built and the next call tries again.
    static const std::vector<BehaviourRow> rows = makeRows();
    // The vector converts to a span that points at its elements without copying them. That holds
    // only because the vector is static and const: a local one would be gone on return, and one
    // that could still grow might move its rows.
    return rows;
}

}  // namespace algebra::test
