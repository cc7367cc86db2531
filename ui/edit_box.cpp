#include "ui/edit_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>
#include <utility>

namespace algebra {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    // A box keeps its selection while its window is inactive; drawing it in the
    // colours of plain text hides it.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

void EditBox::setVisible(bool visible)
{
    // Qt would pass the focus on to the next control; the window leaves it with none.
    if (!visible && window()->focusWidget() == this)
        clearFocus();
    QLineEdit::setVisible(visible);
}

bool EditBox::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        fitHeightToFont();
    return QLineEdit::event(event);
}

void EditBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
    QLineEdit::changeEvent(event);
}

void EditBox::fitHeightToFont()
{
    resize(width(), sizeHint().height());
}

void EditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        selectAll();
        break;
    case Qt::MouseFocusReason:
        // By a press of any button; the release of the left one selects.
        m_selectAllOnRelease = true;
        break;
    default:
        break;
    }
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    // The context menu of a right click takes the focus only for a while: the
    // box has not been left.
    if (event->reason() != Qt::PopupFocusReason)
        m_selectAllOnRelease = false;
    QLineEdit::focusOutEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && std::exchange(m_selectAllOnRelease, false))
        selectAll();
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
        return QLineEdit::keyPressEvent(event);
    // A line edit leaves Up and Down to its window.
    QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, event->modifiers(),
                       event->nativeScanCode(), event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                       event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&sideways);
    event->setAccepted(sideways.isAccepted());
}

void EditBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        selectAll();
}

void EditBox::paintEvent(QPaintEvent* event)
{
    if (text().size() <= kLongText)
        return QLineEdit::paintEvent(event);
    paintLongText();
}

void EditBox::paintLongText()
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(contents);

    // The line edit's own margins: 2 pixels at the sides, the line centred.
    const QFontMetrics metrics = fontMetrics();
    const QRect line(contents.x() + 2, contents.y() + (contents.height() - metrics.height() + 1) / 2,
                     contents.width() - 4, metrics.height());

    // Every character is at least a pixel wide, so this window around the
    // cursor fills the line whatever the text.
    const QString& all = text();
    const qsizetype cursor = cursorPosition();
    const qsizetype from = std::max<qsizetype>(0, cursor - line.width());
    const qsizetype to = std::min(all.size(), cursor + line.width());
    const QString shown = all.sliced(from, to - from);
    const auto xOf = [&](qsizetype position) {
        return metrics.horizontalAdvance(shown.first(std::clamp(position, from, to) - from));
    };
    // Scrolled so that the cursor is in view, at the right edge if need be.
    const int left = line.left() + std::min(0, line.width() - 1 - xOf(cursor));
    const int baseline = line.top() + metrics.ascent();

    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.drawText(left, baseline, shown);
    if (hasSelectedText()) {
        const qsizetype start = selectionStart();
        const QRect selected(QPoint(left + xOf(start), line.top()),
                             QPoint(left + xOf(start + selectionLength()) - 1, line.bottom()));
        painter.fillRect(selected, palette().color(group, QPalette::Highlight));
        painter.save();
        painter.setClipRect(selected, Qt::IntersectClip);
        painter.setPen(palette().color(group, QPalette::HighlightedText));
        painter.drawText(left, baseline, shown);
        painter.restore();
    }
    if (hasFocus())
        painter.fillRect(left + xOf(cursor), line.top(), 1, line.height(), palette().color(group, QPalette::Text));
}

}  // namespace algebra
