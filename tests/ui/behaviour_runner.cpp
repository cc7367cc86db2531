/*
 * Plays behaviour steps on a real TForm1 and reads the results back from its widgets. play() wraps
 * the form in a QtBehaviourWindow and hands it to the play() that works on any BehaviourWindow.
 * Mouse and key steps enter at the form's native window, while typed text goes straight to the
 * focused widget and texts and captions are set directly. Handler calls arrive through an observer
 * that is set on the form for the lifetime of the wrapper.
 */
#include "tests/ui/behaviour_runner.h"

#include <QApplication>
#include <QtTest>

#include "ui/edit_box.h"
#include "ui/label.h"
#include "ui/main_window.h"
#include "ui/push_button.h"
#include "ui/speed_button.h"

namespace algebra::test {

namespace {

// The view need not end in a null character, so its size is passed along.
QString toQString(std::string_view text)
{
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
    // Reached only by a value outside the enumerators; without a default case a compiler can warn
    // when a new one is not handled above.
    return Qt::NoButton;
}

// A key together with its modifiers, since one Key may stand for a combination: ShiftLeft is
// Key_Left with Shift held.
struct QtKey {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

QtKey qtKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case Key::ShiftTab:
        // Qt moves the focus backwards for Tab with Shift, as it does for Key_Backtab.
        return {Qt::Key_Tab, Qt::ShiftModifier};
    case Key::Return:
        return {Qt::Key_Return, Qt::NoModifier};
    case Key::Enter:
        // Key_Enter is the key on the numeric pad, apart from Key_Return, and so carries the
        // keypad modifier.
        return {Qt::Key_Enter, Qt::KeypadModifier};
    case Key::Space:
        return {Qt::Key_Space, Qt::NoModifier};
    case Key::Escape:
        return {Qt::Key_Escape, Qt::NoModifier};
    case Key::Left:
        return {Qt::Key_Left, Qt::NoModifier};
    case Key::Right:
        return {Qt::Key_Right, Qt::NoModifier};
    case Key::Up:
        return {Qt::Key_Up, Qt::NoModifier};
    case Key::Down:
        return {Qt::Key_Down, Qt::NoModifier};
    case Key::Home:
        return {Qt::Key_Home, Qt::NoModifier};
    case Key::End:
        return {Qt::Key_End, Qt::NoModifier};
    case Key::ShiftLeft:
        return {Qt::Key_Left, Qt::ShiftModifier};
    case Key::ShiftRight:
        return {Qt::Key_Right, Qt::ShiftModifier};
    case Key::ShiftUp:
        return {Qt::Key_Up, Qt::ShiftModifier};
    case Key::ShiftDown:
        return {Qt::Key_Down, Qt::ShiftModifier};
    case Key::ShiftHome:
        return {Qt::Key_Home, Qt::ShiftModifier};
    case Key::ShiftEnd:
        return {Qt::Key_End, Qt::ShiftModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

// The control whose widget is `widget`, or nothing.
std::optional<ControlId> controlOf(const TForm1& form, const QWidget* widget)
{
    // A null widget, from no focus or a point with no child, matches no control; nor does a widget
    // that is not in the table.
    for (const Control& c : kControls) {
        if (widget && form.control(c.id) == widget)
            return c.id;
    }
    return std::nullopt;
}

}  // namespace

QtBehaviourWindow::QtBehaviourWindow(TForm1& form) : m_form(form)
{
    // The observer holds a pointer to this object, so the object must stay where it is until the
    // destructor takes the observer off.
    m_form.mainForm().observeHandlers([this](Handler handler) { m_calls.push_back(handler); });
}

QtBehaviourWindow::~QtBehaviourWindow()
{
    // The form outlives this object; a handler run later would otherwise write to a destroyed
    // list.
    m_form.mainForm().observeHandlers({});
}

void QtBehaviourWindow::mouse(MouseAction action, MouseButton button, int x, int y)
{
    QWindow* window = m_form.windowHandle();
    // Relative to the form's window, not to the control under the point.
    const QPoint point(x, y);
    switch (action) {
    case MouseAction::Click:
        QTest::mouseClick(window, qtButton(button), {}, point);
        break;
    case MouseAction::DoubleClick:
        QTest::mouseDClick(window, qtButton(button), {}, point);
        break;
    case MouseAction::QuadrupleClick:
        // A press after a double click starts a new series in Qt, as in
        // QTest, which gives no other way to play four clicks of one series.
        QTest::mouseDClick(window, qtButton(button), {}, point);
        QTest::mouseDClick(window, qtButton(button), {}, point);
        break;
    case MouseAction::Press:
        QTest::mousePress(window, qtButton(button), {}, point);
        break;
    case MouseAction::Release:
        QTest::mouseRelease(window, qtButton(button), {}, point);
        break;
    case MouseAction::Move:
        QTest::mouseMove(window, point);
        break;
    }
}

void QtBehaviourWindow::key(Key key)
{
    const QtKey pressed = qtKey(key);
    // The window passes the key on, so what receives it depends on the focus at this moment.
    QTest::keyClick(m_form.windowHandle(), pressed.key, pressed.modifiers);
}

void QtBehaviourWindow::type(std::string_view text)
{
    // With no focused widget nothing is typed, and the step passes silently.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClicks(focus, toQString(text));
}

void QtBehaviourWindow::setText(ControlId editBox, std::string_view text)
{
    // `editBox` must name an edit box: for another control the cast gives null. The old text is
    // replaced whole, without key events.
    qobject_cast<EditBox*>(m_form.control(editBox))->setText(toQString(text));
}

void QtBehaviourWindow::setCaption(ControlId label, std::string_view caption)
{
    m_form.setCaption(label, caption);
    // The label is shown too, whatever its state was before.
    m_form.setShown(label, true);
}

Rect QtBehaviourWindow::bounds(ControlId control) const
{
    // Geometry is relative to the parent widget; for a direct child of the form these are the
    // coordinates that mouse() and controlAt() take.
    const QRect geometry = m_form.control(control)->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

std::vector<Handler> QtBehaviourWindow::handlerCalls() const
{
    // A copy of all calls since construction, in the order they were reported; reading does not
    // clear the list.
    return m_calls;
}

double QtBehaviourWindow::M() const
{
    return m_form.calculation().M;
}

std::optional<ControlId> QtBehaviourWindow::focus() const
{
    return controlOf(m_form, QApplication::focusWidget());
}

bool QtBehaviourWindow::visible(ControlId control) const
{
    // True only if the form is shown as well, not just the control itself.
    return m_form.control(control)->isVisible();
}

std::string QtBehaviourWindow::caption(ControlId label) const
{
    return m_form.label(label)->text().toStdString();
}

std::string QtBehaviourWindow::text(ControlId editBox) const
{
    return qobject_cast<const EditBox*>(m_form.control(editBox))->text().toStdString();
}

std::string QtBehaviourWindow::selectedText() const
{
    // The cast gives null both for no focus and for a focused widget that is no edit box; either
    // way the selection reads as empty.
    const auto* edit = qobject_cast<const EditBox*>(QApplication::focusWidget());
    return edit ? edit->selectedText().toStdString() : std::string();
}

TileFace QtBehaviourWindow::face(ControlId tile) const
{
    switch (m_form.tile(tile)->face()) {
    case SpeedButton::Face::Normal:
        return TileFace::Normal;
    case SpeedButton::Face::Highlighted:
        return TileFace::Highlighted;
    case SpeedButton::Face::Pressed:
        return TileFace::Pressed;
    }
    return TileFace::Normal;
}

bool QtBehaviourWindow::defaultLook() const
{
    return m_form.calculateButton()->isDefault();
}

std::optional<ControlId> QtBehaviourWindow::controlAt(int x, int y) const
{
    // childAt passes over hidden widgets and gives the innermost one, so only a control's own
    // widget is recognised, not a child inside it.
    return controlOf(m_form, m_form.childAt(x, y));
}

void play(TForm1& form, std::span<const Step> steps)
{
    QtBehaviourWindow window(form);
    // Calls the overload that takes the steps first, not this function again. The wrapper is new
    // for each call, so its handler list starts empty.
    test::play(steps, window);
}

}  // namespace algebra::test
