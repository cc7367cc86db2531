#include "ui/main_window.h"

#include <optional>

#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/edit_box.h"
#include "ui/label.h"
#include "ui/push_button.h"
#include "ui/speed_button.h"
#include "window/captions.h"
#include "window/screen_reader.h"

namespace algebra {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), m_form(*this)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(toQString(kWindowTitle));
    // A fixed border with a title bar, the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setGeometry(toQRect(kClientArea));
    setFixedSize(kClientArea.width, kClientArea.height);
    setBackgroundRole(QPalette::Button);

    for (const Control& control : kControls)
        createControl(control);

    // Stacked as they take the mouse: the last raised lies on top.
    for (auto id = kMouseOrder.rbegin(); id != kMouseOrder.rend(); ++id)
        control(*id)->raise();

    for (std::size_t i = 1; i < kTabOrder.size(); ++i)
        setTabOrder(control(kTabOrder[i - 1]), control(kTabOrder[i]));

    // A tile is read by screen readers under the words of its caption, and the
    // caption lying over it is not read a second time. A field is read under
    // its prompt (setCaption), which is its label.
    for (const Control& c : kControls) {
        if (const std::optional<ControlId> caption = captionOfTile(c.id)) {
            tile(c.id)->setAccessibleName(toQString(spokenCaption(algebra::control(*caption).caption)));
            label(*caption)->setTileCaption(true);
        }
        if (const std::optional<ControlId> field = fieldOfPrompt(c.id))
            label(c.id)->setBuddy(control(*field));
        if (announcedWhenSet(c.id))
            label(c.id)->setAnnounced(true);
    }
}

void TForm1::createControl(const Control& control)
{
    const QString caption = toQString(control.caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::EditBox:
        widget = new EditBox(this);
        break;
    case ControlKind::Label: {
        auto* label = new Label(this);
        if (control.fontPixels != 0)
            label->setPixelHeight(control.fontPixels);
        label->setText(caption);
        widget = label;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new PushButton(this);
        if (control.fontPixels != 0)
            button->setPixelHeight(control.fontPixels);
        button->setText(caption);
        widget = button;
        break;
    }
    case ControlKind::SpeedButton:
        widget = new SpeedButton(this);
        break;
    }
    widget->setObjectName(toQString(control.name));
    // A label keeps its left and top edges and takes the size of its caption.
    if (control.kind == ControlKind::Label)
        widget->move(control.bounds.left, control.bounds.top);
    else
        widget->setGeometry(toQRect(control.bounds));
    if (!control.shownAtStart)
        widget->hide();
    m_controls[static_cast<std::size_t>(control.id)] = widget;

    // Each handler under the guard that takes its failures to the failure
    // handler.
    const Handler click = control.onClick;
    const Handler doubleClick = control.onDoubleClick;
    const auto run = [this](Handler handler) { return guardedHandler([this, handler] { m_form.run(handler); }); };
    if (click != Handler::None) {
        if (auto* label = qobject_cast<Label*>(widget))
            connect(label, &Label::clicked, this, run(click));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::clicked, this, run(click));
    }
    if (doubleClick != Handler::None) {
        if (auto* label = qobject_cast<Label*>(widget))
            connect(label, &Label::doubleClicked, this, run(doubleClick));
    }
}

EditBox* TForm1::edit(int number) const
{
    return static_cast<EditBox*>(control(kEditBoxes.at(static_cast<std::size_t>(number - 1))));
}

Label* TForm1::label(ControlId id) const
{
    return qobject_cast<Label*>(control(id));
}

SpeedButton* TForm1::tile(ControlId id) const
{
    return qobject_cast<SpeedButton*>(control(id));
}

PushButton* TForm1::calculateButton() const
{
    return qobject_cast<PushButton*>(control(kCalculateButton));
}

std::string TForm1::editText(int number) const
{
    return edit(number)->text().toStdString();
}

void TForm1::setCaption(ControlId label, std::string_view caption)
{
    const QString text = toQString(caption);
    this->label(label)->setText(text);
    // A field is read by screen readers under its prompt.
    if (const std::optional<ControlId> field = fieldOfPrompt(label))
        control(*field)->setAccessibleName(text);
}

void TForm1::setShown(ControlId control, bool shown)
{
    QWidget* widget = this->control(control);
    // A screen reader finds a control shown again as it finds one it meets for
    // the first time.
    if (shown && widget->isHidden())
        renewAccessibleObject(widget);
    widget->setVisible(shown);
}

}  // namespace algebra
