#pragma once

#include <QPushButton>

namespace algebra {

// The window's push button. While it has the focus it shows the default-button
// look, but it is not the window's default button: Enter elsewhere clicks
// nothing.
//
// Keys while it has the focus: Space clicks it as on any push button; Enter
// (main or keypad) clicks it when released, provided it also had the focus
// when that Enter was pressed; Right and Down move the focus to the next
// control in tab order, Left and Up to the previous one.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);

    // A font of the button's own: the face of the inherited font at `pixels`
    // em height.
    void setPixelHeight(int pixels);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_enterPressed = false;
};

}  // namespace algebra
