#include "ui/push_button.h"

#include <QKeyEvent>

#include <utility>

namespace algebra {

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    // The default-button look follows the focus; the click on Enter is ours.
    setAutoDefault(true);
}

void PushButton::setPixelHeight(int pixels)
{
    QFont own;
    own.setPixelSize(pixels);
    setFont(own);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        if (!event->isAutoRepeat())
            m_enterPressed = true;
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!isEnter(event))
        return QPushButton::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    // An Enter pressed in another window, such as the failure dialog that it
    // answered, must not click the button when it is released here.
    if (std::exchange(m_enterPressed, false))
        click();
}

void PushButton::focusOutEvent(QFocusEvent* event)
{
    m_enterPressed = false;
    QPushButton::focusOutEvent(event);
}

}  // namespace algebra
