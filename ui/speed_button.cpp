#include "ui/speed_button.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace algebra {

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

SpeedButton::Face SpeedButton::face() const
{
    if (isDown())
        return Face::Pressed;
    // While the button is held the pointer belongs to the tile even when it is
    // away, so only the pressed face follows it.
    return underMouse() && !m_held ? Face::Highlighted : Face::Normal;
}

QSize SpeedButton::sizeHint() const
{
    return {23, 22};
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    const Face shown = face();
    option.state.setFlag(QStyle::State_MouseOver, shown == Face::Highlighted);
    option.state |= shown == Face::Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
}

void SpeedButton::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isDown())
        m_held = true;
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_held = false;
    QAbstractButton::mouseReleaseEvent(event);
    update();
}

void SpeedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
        event->ignore();
        return;
    }
    // Not shown pressed: the button is not down, so the release that follows
    // raises no second click.
    click();
}

void SpeedButton::enterEvent(QEnterEvent* event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace algebra
