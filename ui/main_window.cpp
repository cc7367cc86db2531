#include "ui/main_window.h"

#include "ui/application.h"

namespace algebra {

namespace {

// The client area's top-left corner on the screen. The window is placed there
// as it is, neither centred nor moved onto the screen.
constexpr QPoint kClientAreaPosition(467, 196);

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    m_edits = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    m_prompts = {Label1, Label2, Label3, Label4, Label5, Label6};

    // A fixed border with a title bar, the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setGeometry(QRect(kClientAreaPosition, size()));
    setFixedSize(size());
    setBackgroundRole(QPalette::Button);

    // A tile is read by screen readers under the words of its caption.
    const std::pair<SpeedButton*, const Label*> tiles[] = {
        {Button1, Label8}, {Button2, Label9}, {Button3, Label10},
        {Button4, Label11}, {Button6, Label12}, {Button5, Label13},
    };
    for (const auto& [tile, caption] : tiles)
        tile->setAccessibleName(withoutAccessKeyMarks(caption->text()).simplified());
    for (Label* caption : {Label8, Label9, Label10, Label11, Label12, Label13})
        caption->setTileCaption(true);

    // Each handler under the guard that takes its failures to the failure handler.
    connect(Button1, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button1Click));
    connect(Label8, &Label::clicked, this, guardedHandler(this, &TForm1::Button1Click));
    connect(Button2, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button2Click));
    connect(Label9, &Label::clicked, this, guardedHandler(this, &TForm1::Button2Click));
    connect(Button3, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button3Click));
    connect(Label10, &Label::clicked, this, guardedHandler(this, &TForm1::Button3Click));
    connect(Button4, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button4Click));
    connect(Label11, &Label::clicked, this, guardedHandler(this, &TForm1::Button4Click));
    connect(Label11, &Label::doubleClicked, this, guardedHandler(this, &TForm1::Button4Click));
    connect(Button5, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button5Click));
    connect(Label13, &Label::clicked, this, guardedHandler(this, &TForm1::Button5Click));
    connect(Button6, &SpeedButton::clicked, this, guardedHandler(this, &TForm1::Button6Click));
    connect(Label12, &Label::clicked, this, guardedHandler(this, &TForm1::Button6Click));
    connect(Button7, &PushButton::clicked, this, guardedHandler(this, &TForm1::Button7Click));
}

std::string TForm1::editText(int number) const
{
    return m_edits.at(static_cast<std::size_t>(number - 1))->text().toStdString();
}

void TForm1::setLabel7Caption(std::string_view caption)
{
    Label7->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm1::showLabel7()
{
    Label7->show();
}

void TForm1::chooseKind(double code, const char* title, std::initializer_list<const char*> prompts)
{
    Label14->setText(QString::fromUtf8(title));
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        m_prompts[i]->hide();
        m_edits[i]->hide();
    }
    std::size_t i = 0;
    for (const char* prompt : prompts) {
        const QString text = QString::fromUtf8(prompt);
        m_prompts[i]->setText(text);
        m_edits[i]->setAccessibleName(text);
        m_prompts[i]->show();
        m_edits[i]->show();
        ++i;
    }
    m_calculation.M = code;
}

void TForm1::Button1Click()
{
    chooseKind(kind::kLinearEquation, "Линейное уравнение", {"Введите a", "Введите b"});
}

void TForm1::Button2Click()
{
    chooseKind(kind::kModulusEquation, "Уравнение с модулем", {"Введите a", "Введите b"});
}

void TForm1::Button3Click()
{
    chooseKind(kind::kQuadraticEquation, "Квадратное уравнение", {"Введите a", "Введите b", "Введите c"});
}

void TForm1::Button4Click()
{
    chooseKind(kind::kLinearSystem, "Система линейных уравнений",
               {"Введите a1", "Введите b1", "Введите c1", "Введите a2", "Введите b2", "Введите c2"});
}

void TForm1::Button5Click()
{
    chooseKind(kind::kQuadraticInequality, "Квадратное неравенство", {"Введите a", "Введите b", "Введите c"});
}

void TForm1::Button6Click()
{
    chooseKind(kind::kLinearInequality, "Линейное неравенство", {"Введите a", "Введите b"});
}

void TForm1::Button7Click()
{
    m_calculation.Button7Click(*this);
}

}  // namespace algebra
