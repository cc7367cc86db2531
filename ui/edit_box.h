#pragma once

#include <QLineEdit>

namespace algebra {

// A coefficient field: a single-line text box with no length limit whose
// height follows its font.
//
// Entering it by the keyboard selects its whole text; entering it by a mouse
// click selects the whole text when the left button of the first left click
// is released, and later clicks while it keeps the focus place the caret as
// usual. A middle or right click that brings the focus selects nothing, and
// the context menu of a right click does not count as leaving the box. Releasing
// Enter in it selects the whole text again and clicks nothing. Hiding it takes
// the focus away from it without giving it to another control, and its
// selection is not shown while it does not have the focus. Up and Down move
// the caret as Left and Right do, with the same modifiers, as in a native
// single-line box.
//
// A text of more than kLongText characters, such as a pasted megabyte, is
// painted from a window of it around the cursor: the line edit's own painting
// lays out and draws the whole text at each repaint, which takes a good part
// of a second for a megabyte.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

    static constexpr qsizetype kLongText = 10000;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeightToFont();
    void paintLongText();

    bool m_selectAllOnRelease = false;
};

}  // namespace algebra
