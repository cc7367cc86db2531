#pragma once

class QWidget;

namespace algebra {

// How screen readers see the program's windows, installed once for the whole
// program; the constructors of the controls that need it call it.
//
// - A label is static text named by its caption without access-key marks,
//   unless it has an accessible name of its own; a label with a buddy (a
//   prompt) is the label of that field.
// - The main window is a frame named by its title. Its children, as a screen
//   reader walks them, are its controls in the reading order of
//   window/screen_reader.h, which leaves out the tile captions: a tile is read
//   once, as its speed button named by the caption's words.
void installAccessibleInterfaces();

// Gives `widget`, hidden and about to be shown, a new object for screen
// readers, whose states they then read afresh: Qt tells them only that a shown
// widget is showing, never that it is visible, and a reader keeps the states it
// once read, so that one which met the widget hidden would skip it when shown.
// The hidden widget's old object is gone.
void renewAccessibleObject(QWidget* widget);

}  // namespace algebra
