/*
 * Draws a caption and keeps the widget exactly as large as that caption. setText splits the text
 * into lines, from which both measure() and paintEvent work; changes of text and of font meet in
 * autoSize(). The mouse handlers share m_pressed, which turns a left press and release into one
 * click.
 */
#include "ui/label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/accessibility.h"
#include "window/captions.h"

namespace algebra {

namespace {

// Shared by measuring and drawing: with different flags, tabs or access keys could make the drawn
// text wider than the label.
constexpr int kLineFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;

}  // namespace

Label::Label(QWidget* parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    autoSize();
}

void Label::setText(const QString& text)
{
    m_text = text;
    m_lines.clear();
    for (const std::string& line : captionLines(m_text.toStdString()))
        m_lines << QString::fromStdString(line);
    autoSize();
    update();
    // Sent after the new text and size are in place, as a screen reader may query the label at
    // once.
    if (QAccessible::isActive() && !m_tileCaption) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        // Screen readers say a notification when it is shown; a hidden label
        // is told when it is shown, by Qt, with the caption it has then.
        if (m_announced && isVisible() && !m_text.isEmpty()) {
            QAccessibleEvent shown(this, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
}

void Label::setPixelHeight(int pixels)
{
    // Only the pixel size is set in this font, so the family and the other attributes still come
    // from the inherited one. The font change then resizes the label through changeEvent.
    QFont own;
    own.setPixelSize(pixels);
    setFont(own);
}

QSize Label::sizeHint() const
{
    return measure();
}

QSize Label::measure() const
{
    if (m_lines.isEmpty())
        return {1, 1};
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const QString& line : m_lines)
        width = std::max(width, metrics.size(kLineFlags, line).width());
    return {width, static_cast<int>(m_lines.size()) * metrics.height()};
}

void Label::autoSize()
{
    resize(measure());
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        autoSize();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().height();
    int top = 0;
    for (const QString& line : m_lines) {
        painter.drawText(QRect(0, top, width(), lineHeight), kLineFlags, line);
        top += lineHeight;
    }
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Both conditions are needed: a press that began elsewhere, or a release outside the label,
    // raises nothing. The flag is cleared in either case, before any slot runs.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // A whole double click thus raises clicked once, at its first release, and then doubleClicked.
    m_pressed = false;  // the release that ends a double click raises no click
    emit doubleClicked();
}

}  // namespace algebra
