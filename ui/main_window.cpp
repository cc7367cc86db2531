#include "ui/main_window.h"

#include <algorithm>
#include <vector>

#include "ui/application.h"
#include "ui/edit_box.h"
#include "ui/label.h"
#include "ui/push_button.h"
#include "ui/speed_button.h"
#include "window/captions.h"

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

const Control& controlNamed(std::string_view name)
{
    return kControls[*controlIndex(name)];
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

    // The native controls lie above every label and tile.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == ControlKind::EditBox || kControls[i].kind == ControlKind::PushButton)
            m_controls[i]->raise();
    }

    std::vector<const Control*> tabStops;
    for (const Control& control : kControls) {
        if (control.tabOrder != kNoTabStop)
            tabStops.push_back(&control);
    }
    std::ranges::sort(tabStops, {}, &Control::tabOrder);
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(control(tabStops[i - 1]->name), control(tabStops[i]->name));

    // A tile is read by screen readers under the words of its caption, and the
    // caption lying over it is not read a second time.
    for (const ProblemKind& kind : kProblemKinds) {
        tile(kind.tile)->setAccessibleName(toQString(spokenCaption(controlNamed(kind.caption).caption)));
        label(kind.caption)->setTileCaption(true);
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
    m_controls[*controlIndex(control.name)] = widget;

    // Each handler by its name, under the guard that takes its failures to the
    // failure handler.
    const std::string_view click = control.onClick;
    const std::string_view doubleClick = control.onDoubleClick;
    const auto run = [this](std::string_view handler) {
        return guardedHandler([this, handler] { m_form.run(handler); });
    };
    if (!click.empty()) {
        if (auto* label = qobject_cast<Label*>(widget))
            connect(label, &Label::clicked, this, run(click));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::clicked, this, run(click));
    }
    if (!doubleClick.empty()) {
        if (auto* label = qobject_cast<Label*>(widget))
            connect(label, &Label::doubleClicked, this, run(doubleClick));
    }
}

QWidget* TForm1::control(std::string_view name) const
{
    const std::optional<std::size_t> index = controlIndex(name);
    return index ? m_controls[*index] : nullptr;
}

EditBox* TForm1::edit(int number) const
{
    return static_cast<EditBox*>(control(kEditBoxes.at(static_cast<std::size_t>(number - 1))));
}

Label* TForm1::label(std::string_view name) const
{
    return qobject_cast<Label*>(control(name));
}

SpeedButton* TForm1::tile(std::string_view name) const
{
    return qobject_cast<SpeedButton*>(control(name));
}

PushButton* TForm1::calculateButton() const
{
    return qobject_cast<PushButton*>(control("Button7"));
}

std::string TForm1::editText(int number) const
{
    return edit(number)->text().toStdString();
}

void TForm1::setCaption(std::string_view name, std::string_view caption)
{
    const QString text = toQString(caption);
    label(name)->setText(text);
    // A field is read by screen readers under its prompt.
    const auto prompt = std::ranges::find(kPrompts, name);
    if (prompt != kPrompts.end())
        edit(static_cast<int>(prompt - kPrompts.begin()) + 1)->setAccessibleName(text);
}

void TForm1::setShown(std::string_view name, bool shown)
{
    control(name)->setVisible(shown);
}

}  // namespace algebra
