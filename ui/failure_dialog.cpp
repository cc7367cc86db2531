/*
 * Asks the user about a failure in a modal window and returns the answer as a bool. The
 * constructor keeps two texts: the composed body, which the copy shortcut uses, and the body as
 * shown, which a WrappedText child lays out once and then only repaints. The buttons end the
 * dialog through accept and reject, and ask() reads that result from exec(). The window is placed
 * as it is first shown, since its size comes from the layout.
 */
#include "ui/failure_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "window/failure_text.h"

namespace algebra {

namespace {

// Plain text laid out once for a fixed width, left to right, wrapping at word
// boundaries and, where one word is wider than a line, anywhere. Line breaks
// are kept. `laidOut` is `text` with its marks of direction (see
// ShownFailureText::isolated).
class WrappedText : public QWidget {
public:
    WrappedText(const QString& text, const QString& laidOut, QWidget* parent) : QWidget(parent)
    {
        // The limit is 60 average characters of this widget's font: at 7 pixels each, lines wrap
        // at 420 pixels.
        const int maxWidth = 60 * fontMetrics().averageCharWidth();
        QString displayed = laidOut;
        // A text layout breaks a line at the line separator character, not at CR LF, so each pair
        // becomes one separator. A CR or LF standing alone is left as it is.
        displayed.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        m_layout.setText(displayed);
        m_layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        m_layout.setTextOption(option);

        qreal width = 0;
        qreal height = 0;
        m_layout.beginLayout();
        // The width must be set before a line is measured, because setting it decides how much
        // text the line takes. Three lines of 15 pixels stand at 0, 15 and 30 and give a height of
        // 45. An invalid line means the text is used up.
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(maxWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
            width = std::max(width, line.naturalTextWidth());
        }
        m_layout.endLayout();
        // Rounded up so that no fraction of a pixel is cut off: 312.4 becomes 313. Short text
        // gives a widget narrower than the limit.
        setFixedSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        m_layout.draw(&painter, QPointF(0, 0));
    }

private:
    QTextLayout m_layout;
};

// Screen readers read the body as static text, named by the text shown.
QAccessibleInterface* wrappedTextFactory(const QString& className, QObject* object)
{
    // WrappedText has no Q_OBJECT, so its class name here is that of QWidget; the cast tells it
    // from other plain widgets. Null leaves the object to Qt's other factories.
    if (className == QLatin1String("QWidget") && dynamic_cast<WrappedText*>(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

}  // namespace

FailureDialog::FailureDialog(const QString& caption, const QString& composedText, QWidget* parent)
    : QDialog(parent),
      m_composedText(composedText)
{
    // A static initialiser runs once, so further dialogs do not install the factory again.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(wrappedTextFactory);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    m_icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    m_icon->setAlignment(Qt::AlignTop);

    const ShownFailureText shown = shownFailureText(composedText.toStdString());
    m_shownText = QString::fromStdString(shown.joined());
    auto* text = new WrappedText(m_shownText, QString::fromStdString(shown.isolated()), this);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* grid = new QGridLayout(this);
    // Holds the dialog at its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Twice the style's spacing between the icon and the text; some styles
    // give no fixed spacing (-1).
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    // A style's 9 gives 18 pixels; -1 is raised to 6 and gives 12.
    grid->setHorizontalSpacing(2 * std::max(6, spacing));
    grid->addWidget(m_icon, 0, 0, Qt::AlignTop);
    grid->addWidget(text, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

bool FailureDialog::ask()
{
    setWindowModality(Qt::ApplicationModal);
    // Escape and the close box end in reject as well, so both give false.
    return exec() == QDialog::Accepted;
}

void FailureDialog::showEvent(QShowEvent* event)
{
    // Placed here, where the size is final, and before the window appears.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (const QWidget* active = QApplication::activeWindow(); active && active != this)
        screen = active->screen();
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; the dialog then stays where the user has moved it.
    if (screen && !event->spontaneous()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());  // a window's position is that of its frame
    }
    QDialog::showEvent(event);
}

void FailureDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_composedText);
        return;
    }
    // QDialog handles Enter for the default button and Escape for reject.
    QDialog::keyPressEvent(event);
}

}  // namespace algebra
