/*
 * Plays script steps on a TForm1 as QtTest mouse and key events and reads the widgets back as
 * plain values for the checks. playScript wraps the form in a QtScriptWindow and hands it to
 * playRow, which works through that object. Input goes to the form's window handle or to the focus
 * widget, so the form needs its native window before the first step. Handler names gather in
 * m_calls from construction to destruction.
 */
#include "tests/ui/script_runner.h"

#include <QApplication>
#include <QtTest>

#include <optional>

#include "ui/edit_box.h"
#include "ui/label.h"
#include "ui/main_window.h"
#include "ui/push_button.h"
#include "ui/speed_button.h"

namespace algebra::test {

namespace {

QString toQString(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::MouseButton qtButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return Qt::LeftButton;
    case MouseButton::Right:
        return Qt::RightButton;
    case MouseButton::Middle:
        return Qt::MiddleButton;
    }
    // Reached only by a value outside the enumerators; with no default case, the compiler can warn
    // when one is missing.
    return Qt::NoButton;
}

struct Key {
    std::string_view name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Names match exactly, case included. Return is the main key, while Enter is the keypad's and
// carries KeypadModifier.
constexpr Key kKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
    {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
    {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier},
};

}  // namespace

QtScriptWindow::QtScriptWindow(TForm1& form) : m_form(form)
{
    // The observer captures this, so the object must outlive it. Each name is copied into a
    // string, since the view may not last beyond the call.
    m_form.mainForm().observeHandlers([this](std::string_view handler) { m_calls.emplace_back(handler); });
}

QtScriptWindow::~QtScriptWindow()
{
    // Without this, a handler run later would append to the m_calls of a destroyed object.
    m_form.mainForm().observeHandlers({});
}

void QtScriptWindow::mouse(MouseAction action, MouseButton button, int x, int y)
{
    // The point is in the window's own coordinates, the same ones controlAt takes.
    QWindow* window = m_form.windowHandle();
    const QPoint point(x, y);
    switch (action) {
    case MouseAction::Click:
        QTest::mouseClick(window, qtButton(button), {}, point);
        break;
    case MouseAction::DoubleClick:
        QTest::mouseDClick(window, qtButton(button), {}, point);
        break;
    case MouseAction::Press:
        QTest::mousePress(window, qtButton(button), {}, point);
        break;
    case MouseAction::Release:
        QTest::mouseRelease(window, qtButton(button), {}, point);
        break;
    case MouseAction::Move:
        // A move carries no button, so `button` is ignored here.
        QTest::mouseMove(window, point);
        break;
    }
}

bool QtScriptWindow::key(std::string_view name)
{
    for (const Key& key : kKeys) {
        if (key.name == name) {
            QTest::keyClick(m_form.windowHandle(), key.key, key.modifiers);
            return true;
        }
    }
    return false;
}

void QtScriptWindow::type(std::string_view text)
{
    // With no focus widget the text is dropped silently.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClicks(focus, toQString(text));
}

void QtScriptWindow::set(std::string_view control, std::string_view text)
{
    // An unknown name gives a null pointer, which qobject_cast passes on as null, so the label
    // lookup comes next; a name that is neither changes nothing.
    if (EditBox* edit = qobject_cast<EditBox*>(m_form.control(control))) {
        edit->setText(toQString(text));
    } else if (m_form.label(control)) {
        m_form.setCaption(control, text);
        m_form.setShown(control, true);
    }
}

Rect QtScriptWindow::bounds(std::string_view control) const
{
    // The form's own rectangle starts at its origin and leaves out the window frame.
    if (control == "TForm1")
        return {0, 0, m_form.width(), m_form.height()};
    const QWidget* widget = m_form.control(control);
    if (!widget)
        return {};
    const QRect geometry = widget->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

std::vector<std::string> QtScriptWindow::handlerCalls() const
{
    return m_calls;
}

double QtScriptWindow::M() const
{
    return m_form.calculation().M;
}

std::string QtScriptWindow::focus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The checks see object names, so a widget without one reads the same as no focus at all.
    return focus ? focus->objectName().toStdString() : std::string();
}

bool QtScriptWindow::visible(std::string_view control) const
{
    const QWidget* widget = m_form.control(control);
    // isVisible() also needs every ancestor shown, so on a hidden form each control reads as
    // invisible.
    return widget && widget->isVisible();
}

std::string QtScriptWindow::caption(std::string_view label) const
{
    if (const Label* shown = m_form.label(label))
        return shown->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(m_form.control(label)))
        return button->text().toStdString();
    return {};
}

std::string QtScriptWindow::text(std::string_view editBox) const
{
    const auto* edit = qobject_cast<const EditBox*>(m_form.control(editBox));
    // An empty edit box and a name that is no edit box both give an empty string.
    return edit ? edit->text().toStdString() : std::string();
}

std::string QtScriptWindow::selectedText() const
{
    // A selection in an edit box without the focus is not reported.
    const auto* edit = qobject_cast<const EditBox*>(QApplication::focusWidget());
    return edit ? edit->selectedText().toStdString() : std::string();
}

TileFace QtScriptWindow::face(std::string_view tile) const
{
    const SpeedButton* button = m_form.tile(tile);
    // A tile that is not found reads as Normal.
    switch (button ? button->face() : SpeedButton::Face::Normal) {
    case SpeedButton::Face::Normal:
        return TileFace::Normal;
    case SpeedButton::Face::Highlighted:
        return TileFace::Highlighted;
    case SpeedButton::Face::Pressed:
        return TileFace::Pressed;
    }
    return TileFace::Normal;
}

bool QtScriptWindow::defaultLook() const
{
    return m_form.calculateButton()->isDefault();
}

std::string QtScriptWindow::controlAt(int x, int y) const
{
    // childAt passes over hidden widgets and returns null where no child lies, so a point on the
    // bare form, or outside it, reads as TForm1.
    const QWidget* under = m_form.childAt(x, y);
    return under ? under->objectName().toStdString() : std::string("TForm1");
}

std::vector<std::string> playScript(TForm1& form, std::string_view script)
{
    // The observer lasts for this call alone; handlers that run after the return are not recorded.
    QtScriptWindow window(form);
    return playRow({"", script, ""}, window);
}

}  // namespace algebra::test
