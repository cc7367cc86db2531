// The main window's behaviour as the user meets it, one rule a row: the tiles
// and their captions, the clicks and drags, the focus and the keys, the fields'
// selection, the choice of a kind and the answers.

#include "window/script.h"

#include <array>

namespace algebra {

namespace {

// Moved twice inside the empty centre column, so that the window has seen the
// pointer arrive before a row moves it onto a tile.
#define POINTER_IN_THE_CENTRE "move TForm1@301,151; move TForm1@300,150; "
// Kind 1 chosen, 12345 in both its fields, the focus still on the push button.
#define TWO_FIELDS_HOLD_12345 "set Edit1 12345; set Edit2 12345; click Label8; "
// The system of equations first, as it shows every row.
#define FROM_THE_SYSTEM "click Label11; "
// Longer than the centre column at any of the window's fonts.
#define LONG_CAPTION "X = 88888888888888888888888888888888888888888888888888888888888888888888888888888888"

// Each row holds the rule in words, the steps that lead to it and what must then hold.
// Expectations count from the window's start state, so a row must list every step it depends on
// and rely on no other row. An entry with nothing after it, such as a bare "calls", "fields" or
// "selected", expects an empty list or selection. The step macros end in "; " because the compiler
// joins adjacent literals, and without it the next step would run into the last one. std::to_array
// counts the rows, so adding one needs no other change.
constexpr auto kRows = std::to_array<ScriptRow>({
    // What the user first sees.
    {"at start only the tiles, their captions and the push button are shown, and the push button has the focus", "",
     "visible Button1; visible Button2; visible Button3; visible Button4; visible Button5; visible Button6; "
     "visible Label8; visible Label9; visible Label10; visible Label11; visible Label12; visible Label13; "
     "visible Button7; visible Label14; caption Label14; "
     "hidden Label1; hidden Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; hidden Label7; "
     "fields; focus Button7; M 0; calls"},

    // Keys on the push button, which has the focus from the start.
    {"Enter on the push button calculates", "key Return", "calls Button7Click; focus Button7; M 0; fields"},
    {"keypad Enter on the push button calculates", "key Enter", "calls Button7Click; focus Button7; M 0; fields"},
    {"Space on the push button calculates", "key Space", "calls Button7Click; focus Button7; M 0; fields"},
    {"Escape does nothing", "key Escape", "calls; focus Button7; M 0; fields"},
    {"a mouse click on the push button calculates", "click Button7", "calls Button7Click; focus Button7; M 0; fields"},

    // Tiles and their captions; neither moves the focus.
    {"a click on a caption's text runs its tile's handler", "click Label8",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"a click on the bare part of a tile runs its handler", "click Button1@2,108",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"a right click on a caption runs nothing", "rclick Label8", "calls; focus Button7; M 0; fields"},
    {"a right click on a tile runs nothing", "rclick Button1@2,108", "calls; focus Button7; M 0; fields"},
    {"a double click on Label11 runs its handler twice", "dclick Label11",
     "calls Button4Click Button4Click; focus Button7; M 4; fields Edit1 Edit2 Edit3 Edit4 Edit5 Edit6"},
    {"a double click on Label8 runs its handler once", "dclick Label8",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"a double click on Label12 runs its handler once", "dclick Label12",
     "calls Button6Click; focus Button7; M 5; fields Edit1 Edit2"},
    {"a double click on the bare part of a tile runs its handler twice", "dclick Button1@2,108",
     "calls Button1Click Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"a double click on the bare part of the bottom right tile runs its handler twice", "dclick Button5@2,108",
     "calls Button5Click Button5Click; focus Button7; M 6; fields Edit1 Edit2 Edit3"},
    {"two separate clicks on a caption run its handler twice", "click Label8; click Label8",
     "calls Button1Click Button1Click; focus Button7; M 1; fields Edit1 Edit2"},

    // Drags: a click needs the press and the release on the same control.
    {"a press on a tile released off it runs nothing",
     "press Button1@2,108; move TForm1@300,150; release TForm1@300,150", "calls; focus Button7; M 0; fields"},
    {"a press on a tile dragged off and back runs its handler on the release",
     "press Button1@2,108; move TForm1@300,150; move Button1@2,100; release Button1@2,100",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"a press on a caption released on the bare tile runs nothing",
     "press Label8; move Button1@2,108; release Button1@2,108", "calls; focus Button7; M 0; fields"},
    {"a press on a caption dragged off and back runs its handler on the release",
     "press Label8; move TForm1@300,150; move Label8; release Label8",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},

    // Tab order over the shown controls, wrapping; hidden fields are skipped.
    {"Tab goes from the push button to the first field", "click Label8; key Tab",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},
    {"Tab twice goes to the second field", "click Label8; key Tab; key Tab",
     "calls Button1Click; focus Edit2; M 1; fields Edit1 Edit2"},
    {"Tab wraps past the hidden fields to the push button", "click Label8; key Tab; key Tab; key Tab",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"Shift+Tab goes from the push button to the last shown field", "click Label8; key Shift+Tab",
     "calls Button1Click; focus Edit2; M 1; fields Edit1 Edit2"},
    {"Shift+Tab wraps", "click Label8; key Shift+Tab; key Shift+Tab; key Shift+Tab",
     "calls Button1Click; focus Button7; M 1; fields Edit1 Edit2"},
    {"Shift+Tab with six fields goes to Edit6", "click Label11; key Shift+Tab",
     "calls Button4Click; focus Edit6; M 4; fields Edit1 Edit2 Edit3 Edit4 Edit5 Edit6"},
    {"Tab with no field shown keeps the focus on the push button", "key Tab", "calls; focus Button7; M 0; fields"},

    // Arrow keys move the focus from the push button, the caret in a field.
    {"Right on the push button goes to the next control", "click Label8; key Right",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},
    {"Down on the push button goes to the next control", "click Label8; key Down",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},
    {"Left on the push button goes to the previous control", "click Label8; key Left",
     "calls Button1Click; focus Edit2; M 1; fields Edit1 Edit2"},
    {"Up on the push button goes to the previous control", "click Label8; key Up",
     "calls Button1Click; focus Edit2; M 1; fields Edit1 Edit2"},
    {"Right in a field moves the caret, not the focus", "click Label8; key Right; key Right",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},

    // Enter in a field runs nothing, and Escape nothing anywhere.
    {"Enter in a field runs nothing", "click Label8; click Edit1; key Return",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},
    {"Escape in a field runs nothing", "click Label8; click Edit1; key Escape",
     "calls Button1Click; focus Edit1; M 1; fields Edit1 Edit2"},

    // Hiding the field that has the focus leaves the focus with no control.
    {"hiding the focused field leaves the focus with no control", "click Label11; click Edit5; click Label8",
     "calls Button4Click Button1Click; focus; M 1; fields Edit1 Edit2"},
    {"choosing the same kind again takes the focus from its field", "click Label8; click Edit1; click Label8",
     "calls Button1Click Button1Click; focus; M 1; fields Edit1 Edit2"},
    {"a click on a field gives the focus back", "click Label11; click Edit5; click Label8; click Edit2",
     "calls Button4Click Button1Click; focus Edit2; M 1; fields Edit1 Edit2"},
    {"another kind that shows the focused field still takes the focus from it",
     "click Label11; click Edit2; click Label10",
     "calls Button4Click Button3Click; focus; M 3; fields Edit1 Edit2 Edit3"},

    // The push button shows the default-button look while it has the focus.
    {"the push button shows the default look at start", "", "default-look yes"},
    {"a field with the focus takes the default look from the push button", "click Label8; key Tab", "default-look no"},
    {"the default look comes back with the focus to the push button", "click Label8; key Tab; key Shift+Tab",
     "default-look yes"},

    // The face of a tile under the pointer and the left button.
    {"a tile with the pointer elsewhere is normal", POINTER_IN_THE_CENTRE, "face Button1 normal"},
    {"the pointer over the bare part of a tile highlights it", POINTER_IN_THE_CENTRE "move Button1@2,108",
     "face Button1 highlighted"},
    {"the pointer moved onto the caption takes the highlight from the tile",
     POINTER_IN_THE_CENTRE "move Button1@2,108; move Label8", "face Button1 normal"},
    {"the pointer moved back off the caption highlights the tile again",
     POINTER_IN_THE_CENTRE "move Button1@2,108; move Label8; move Button1@2,108", "face Button1 highlighted"},
    {"a press on the bare part of a tile shows it pressed",
     POINTER_IN_THE_CENTRE "move Button1@2,108; press Button1@2,108", "face Button1 pressed"},
    {"a pressed tile dragged off shows normal",
     POINTER_IN_THE_CENTRE "move Button1@2,108; press Button1@2,108; move TForm1@300,150", "face Button1 normal"},
    {"a pressed tile dragged off and back shows pressed again",
     POINTER_IN_THE_CENTRE "move Button1@2,108; press Button1@2,108; move TForm1@300,150; move Button1@4,100",
     "face Button1 pressed"},
    {"a tile released with the pointer on it is highlighted",
     POINTER_IN_THE_CENTRE "move Button1@2,108; click Button1@2,108", "face Button1 highlighted"},
    {"a tile released with the pointer off it is normal",
     POINTER_IN_THE_CENTRE "move Button1@2,108; press Button1@2,108; move TForm1@300,150; release TForm1@300,150",
     "face Button1 normal"},
    {"a press on the caption never shows the tile pressed", POINTER_IN_THE_CENTRE "move Label8; press Label8",
     "face Button1 normal"},

    // Entering a field selects its text: by the keyboard at once, by the
    // mouse on the first click's release only.
    {"Tab into a field selects its text", TWO_FIELDS_HOLD_12345 "key Tab", "focus Edit1; selected 12345"},
    {"Shift+Tab into a field selects its text", TWO_FIELDS_HOLD_12345 "key Tab; key Tab; key Shift+Tab",
     "focus Edit1; selected 12345"},
    {"an arrow key into a field selects its text", TWO_FIELDS_HOLD_12345 "key Right", "focus Edit1; selected 12345"},
    {"the first click into a field selects its text", TWO_FIELDS_HOLD_12345 "click Edit1",
     "focus Edit1; selected 12345"},
    {"a second click into a field places the caret", TWO_FIELDS_HOLD_12345 "click Edit1; click Edit1@10,10",
     "focus Edit1; selected"},
    {"Enter in a field selects its text again", TWO_FIELDS_HOLD_12345 "click Edit1; click Edit1@10,10; key Return",
     "focus Edit1; selected 12345"},
    {"leaving a field makes the next click into it a first click again",
     TWO_FIELDS_HOLD_12345 "click Edit1; click Edit1@10,10; click Edit2; click Edit1@10,10",
     "focus Edit1; selected 12345"},
    {"typing replaces the selected text", TWO_FIELDS_HOLD_12345 "click Edit1; type 7",
     "focus Edit1; selected; text Edit1 7"},
    {"a middle click into a field selects nothing, and the next left click selects its text",
     TWO_FIELDS_HOLD_12345 "mclick Edit1; click Edit1@10,10", "focus Edit1; selected 12345"},
    {"a right click into a field selects nothing, and the first left click after its menu selects its text",
     TWO_FIELDS_HOLD_12345 "rclick Edit1; key Escape; click Edit1@10,10", "focus Edit1; selected 12345"},

    // Up and Down in a field move the caret as Left and Right do, as in a
    // native single-line box.
    {"Up in a field moves the caret one character left",
     TWO_FIELDS_HOLD_12345 "click Edit1; key End; key Up; key Shift+Home", "focus Edit1; selected 1234"},
    {"Down in a field moves the caret one character right",
     TWO_FIELDS_HOLD_12345 "click Edit1; key Home; key Down; key Shift+End", "focus Edit1; selected 2345"},
    {"Up on the selected whole text leaves the caret before the last character",
     TWO_FIELDS_HOLD_12345 "click Edit1; key Up; key Shift+Right", "focus Edit1; selected 5"},
    {"Down on the selected whole text leaves the caret at the end",
     TWO_FIELDS_HOLD_12345 "click Edit1; key Down; key Shift+Left", "focus Edit1; selected 5"},
    {"Shift+Up in a field selects leftwards", TWO_FIELDS_HOLD_12345 "click Edit1; key End; key Shift+Up; key Shift+Up",
     "focus Edit1; selected 45"},
    {"Shift+Down in a field selects rightwards", TWO_FIELDS_HOLD_12345 "click Edit1; key Home; key Shift+Down",
     "focus Edit1; selected 1"},

    // Each tile and each caption chooses its kind: the title, the prompts and
    // exactly the fields it needs.
    {"the tile Button1 chooses the linear equation", FROM_THE_SYSTEM "click Button1@2,108",
     "M 1; caption Label14 Линейное уравнение; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the caption Label8 chooses the linear equation", FROM_THE_SYSTEM "click Label8",
     "M 1; caption Label14 Линейное уравнение; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the tile Button2 chooses the equation with a modulus", FROM_THE_SYSTEM "click Button2@2,108",
     "M 2; caption Label14 Уравнение с модулем; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the caption Label9 chooses the equation with a modulus", FROM_THE_SYSTEM "click Label9",
     "M 2; caption Label14 Уравнение с модулем; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the tile Button3 chooses the quadratic equation", FROM_THE_SYSTEM "click Button3@2,108",
     "M 3; caption Label14 Квадратное уравнение; "
     "caption Label1 Введите a; caption Label2 Введите b; caption Label3 Введите c; "
     "visible Label1; visible Label2; visible Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; visible Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the caption Label10 chooses the quadratic equation", FROM_THE_SYSTEM "click Label10",
     "M 3; caption Label14 Квадратное уравнение; "
     "caption Label1 Введите a; caption Label2 Введите b; caption Label3 Введите c; "
     "visible Label1; visible Label2; visible Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; visible Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the tile Button4 chooses the system of two linear equations", FROM_THE_SYSTEM "click Button4@2,108",
     "M 4; caption Label14 Система линейных уравнений; "
     "caption Label1 Введите a1; caption Label2 Введите b1; caption Label3 Введите c1; "
     "caption Label4 Введите a2; caption Label5 Введите b2; caption Label6 Введите c2; "
     "visible Label1; visible Label2; visible Label3; visible Label4; visible Label5; visible Label6; "
     "visible Edit1; visible Edit2; visible Edit3; visible Edit4; visible Edit5; visible Edit6"},
    {"the caption Label11 chooses the system of two linear equations", FROM_THE_SYSTEM "click Label11",
     "M 4; caption Label14 Система линейных уравнений; "
     "caption Label1 Введите a1; caption Label2 Введите b1; caption Label3 Введите c1; "
     "caption Label4 Введите a2; caption Label5 Введите b2; caption Label6 Введите c2; "
     "visible Label1; visible Label2; visible Label3; visible Label4; visible Label5; visible Label6; "
     "visible Edit1; visible Edit2; visible Edit3; visible Edit4; visible Edit5; visible Edit6"},
    {"the tile Button5 chooses the quadratic inequality, code 6", FROM_THE_SYSTEM "click Button5@2,108",
     "M 6; caption Label14 Квадратное неравенство; "
     "caption Label1 Введите a; caption Label2 Введите b; caption Label3 Введите c; "
     "visible Label1; visible Label2; visible Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; visible Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the caption Label13 chooses the quadratic inequality, code 6", FROM_THE_SYSTEM "click Label13",
     "M 6; caption Label14 Квадратное неравенство; "
     "caption Label1 Введите a; caption Label2 Введите b; caption Label3 Введите c; "
     "visible Label1; visible Label2; visible Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; visible Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the tile Button6 chooses the linear inequality, code 5", FROM_THE_SYSTEM "click Button6@2,108",
     "M 5; caption Label14 Линейное неравенство; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},
    {"the caption Label12 chooses the linear inequality, code 5", FROM_THE_SYSTEM "click Label12",
     "M 5; caption Label14 Линейное неравенство; caption Label1 Введите a; caption Label2 Введите b; "
     "visible Label1; visible Label2; hidden Label3; hidden Label4; hidden Label5; hidden Label6; "
     "visible Edit1; visible Edit2; hidden Edit3; hidden Edit4; hidden Edit5; hidden Edit6"},

    // Hidden fields keep their texts.
    {"a field hidden by another kind keeps its text", "click Label11; click Edit6; type 7; click Label8",
     "hidden Edit6; text Edit6 7"},
    {"a field shown again shows the text it kept", "click Label11; click Edit6; type 7; click Label8; click Label11",
     "visible Edit6; text Edit6 7"},

    // Each kind reads its fields in order and shows its answer.
    {"the linear equation shows its answer", "click Label8; click Edit1; type 2; click Edit2; type -5; click Button7",
     "caption Label7 X = 2.5; visible Label7"},
    {"the equation with a modulus shows its answer",
     "click Label9; click Edit1; type 2; click Edit2; type 6; click Button7",
     "caption Label7 Ответ: X1 = 3 X2 = -3; visible Label7"},
    {"the quadratic equation shows its answer",
     "click Label10; click Edit1; type 1; click Edit2; type -3; click Edit3; type 2; click Button7",
     "caption Label7 X1 = 2 X2 = 1; visible Label7"},
    {"the system of two equations shows its answer",
     "click Label11; click Edit1; type 1; click Edit2; type 1; click Edit3; type 3; "
     "click Edit4; type 1; click Edit5; type -1; click Edit6; type 1; click Button7",
     "caption Label7 (2;;1); visible Label7"},
    {"the linear inequality, code 5, shows its answer",
     "click Label12; click Edit1; type 2; click Edit2; type -4; click Button7", "caption Label7 X > 2; visible Label7"},
    {"the quadratic inequality, code 6, shows its answer",
     "click Label13; click Edit1; type 1; click Edit2; type -2; click Edit3; type 1; click Button7",
     "caption Label7 X = любое число, кроме 1; visible Label7"},

    // The control that takes the pointer: the native controls first, then the
    // labels and tiles from the last created to the first.
    {"a caption takes the pointer over its tile", "", "under 40,30 Label8"},
    {"the bare part of a tile takes the pointer", "", "under 2,108 Button1"},
    {"a long result line takes the pointer in the centre column", "set Label7 " LONG_CAPTION, "under 300,255 Label7"},
    {"a long result line lies under the bottom caption of the right column", "set Label7 " LONG_CAPTION,
     "under 600,255 Label13"},
    {"a long title lies over the right column", "set Label14 " LONG_CAPTION, "under 600,10 Label14"},
    {"a field lies over a long prompt", "click Label8; set Label1 " LONG_CAPTION, "under 512,51 Edit1"},
    {"a hidden field takes no pointer", "", "under 500,50 TForm1"},
});

#undef POINTER_IN_THE_CENTRE
#undef TWO_FIELDS_HOLD_12345
#undef FROM_THE_SYSTEM
#undef LONG_CAPTION

}  // namespace

// The only way to the table from outside, as kRows is local to this file. The rows have static
// storage, so the span stays valid for the whole run and the caller frees nothing.
std::span<const ScriptRow> behaviourRows()
{
    // The array converts to a span that carries its row count; no row is copied, and the order is
    // that of the table.
    return kRows;
}

}  // namespace algebra
