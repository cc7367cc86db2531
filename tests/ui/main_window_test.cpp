#include "tests/ui/main_window_test.h"

#include <QAccessible>
#include <QtTest>

#include <memory>
#include <optional>

#include "numtext/failure.h"
#include "numtext/format_settings.h"
#include "ui/main_window.h"

namespace algebra::test {

using namespace Qt::StringLiterals;

// The window, with the handlers that run recorded in order.
class RecordingForm : public TForm1 {
public:
    QStringList calls;

    void Button1Click() override
    {
        record(u"Button1Click");
        TForm1::Button1Click();
    }
    void Button2Click() override
    {
        record(u"Button2Click");
        TForm1::Button2Click();
    }
    void Button3Click() override
    {
        record(u"Button3Click");
        TForm1::Button3Click();
    }
    void Button4Click() override
    {
        record(u"Button4Click");
        TForm1::Button4Click();
    }
    void Button5Click() override
    {
        record(u"Button5Click");
        TForm1::Button5Click();
    }
    void Button6Click() override
    {
        record(u"Button6Click");
        TForm1::Button6Click();
    }
    void Button7Click() override
    {
        record(u"Button7Click");
        TForm1::Button7Click();
    }

private:
    void record(QStringView handler) { calls << handler.toString(); }
};

namespace {

// A point of the window, named by a control and a point of it: "Label8" is the
// control's centre, "Button1@2,108" the point 2,108 from its top-left corner,
// "TForm1@300,150" a point of the window itself.
std::optional<QPoint> windowPoint(TForm1& form, const QString& where)
{
    const QStringList parts = where.split(u'@');
    QWidget* control = parts[0] == u"TForm1" ? &form : form.findChild<QWidget*>(parts[0]);
    if (!control)
        return std::nullopt;
    QPoint point = control->rect().center();
    if (parts.size() == 2) {
        const QStringList xy = parts[1].split(u',');
        point = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    }
    return control == &form ? point : control->mapTo(&form, point);
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::optional<Key> keyNamed(const QString& name)
{
    static const QHash<QString, Key> keys = {
        {u"Tab"_s, {Qt::Key_Tab, Qt::NoModifier}},
        {u"Shift+Tab"_s, {Qt::Key_Tab, Qt::ShiftModifier}},
        {u"Return"_s, {Qt::Key_Return, Qt::NoModifier}},
        {u"Enter"_s, {Qt::Key_Enter, Qt::KeypadModifier}},
        {u"Space"_s, {Qt::Key_Space, Qt::NoModifier}},
        {u"Escape"_s, {Qt::Key_Escape, Qt::NoModifier}},
        {u"Left"_s, {Qt::Key_Left, Qt::NoModifier}},
        {u"Right"_s, {Qt::Key_Right, Qt::NoModifier}},
        {u"Up"_s, {Qt::Key_Up, Qt::NoModifier}},
        {u"Down"_s, {Qt::Key_Down, Qt::NoModifier}},
        {u"Home"_s, {Qt::Key_Home, Qt::NoModifier}},
        {u"End"_s, {Qt::Key_End, Qt::NoModifier}},
        {u"Shift+Left"_s, {Qt::Key_Left, Qt::ShiftModifier}},
        {u"Shift+Right"_s, {Qt::Key_Right, Qt::ShiftModifier}},
        {u"Shift+Up"_s, {Qt::Key_Up, Qt::ShiftModifier}},
        {u"Shift+Down"_s, {Qt::Key_Down, Qt::ShiftModifier}},
        {u"Shift+Home"_s, {Qt::Key_Home, Qt::ShiftModifier}},
        {u"Shift+End"_s, {Qt::Key_End, Qt::ShiftModifier}},
    };
    const auto found = keys.find(name);
    return found == keys.end() ? std::nullopt : std::optional(*found);
}

// Runs an input script on the shown and active window. Steps are separated by
// ";":
//   click, dclick, rclick, press, release, move <point>: the left mouse button
//       (the right one for rclick) at a point as windowPoint names it, given to
//       the window, which routes it to the control under the pointer;
//   key <name>: a key press and release, which go to the focus;
//   type <text>: text typed into the control that has the focus.
// Returns an empty string, or what went wrong with the script itself.
QString runScript(TForm1& form, const QString& script)
{
    QWindow* window = form.windowHandle();
    for (const QString& rawStep : script.split(u';')) {
        const QString step = rawStep.trimmed();
        if (step.isEmpty())
            continue;
        const qsizetype space = step.indexOf(u' ');
        const QString verb = step.left(space);
        const QString argument = space < 0 ? QString() : step.sliced(space + 1);
        if (verb == u"key") {
            const std::optional<Key> key = keyNamed(argument);
            if (!key)
                return u"no key "_s + argument;
            QTest::keyClick(window, key->key, key->modifiers);
            continue;
        }
        if (verb == u"type") {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return u"nothing has the focus to type "_s + argument;
            QTest::keyClicks(focus, argument);
            continue;
        }
        const std::optional<QPoint> point = windowPoint(form, argument);
        if (!point)
            return u"no control in "_s + step;
        if (verb == u"click")
            QTest::mouseClick(window, Qt::LeftButton, {}, *point);
        else if (verb == u"dclick")
            QTest::mouseDClick(window, Qt::LeftButton, {}, *point);
        else if (verb == u"rclick")
            QTest::mouseClick(window, Qt::RightButton, {}, *point);
        else if (verb == u"press")
            QTest::mousePress(window, Qt::LeftButton, {}, *point);
        else if (verb == u"release")
            QTest::mouseRelease(window, Qt::LeftButton, {}, *point);
        else if (verb == u"move")
            QTest::mouseMove(window, *point);
        else
            return u"no verb "_s + verb;
    }
    return {};
}

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The names of the visible fields, in order.
QString shownFields(const TForm1& form)
{
    QStringList shown;
    for (const QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6}) {
        if (edit->isVisible())
            shown << edit->objectName();
    }
    return shown.join(u' ');
}

}  // namespace

MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::init()
{
    DefaultFormatSettings = FormatSettings{'.', ','};
    m_form = std::make_unique<RecordingForm>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void MainWindowTest::cleanup()
{
    m_form.reset();
}

void MainWindowTest::startState()
{
    TForm1& form = *m_form;
    QStringList shown;
    for (const QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible())
            shown << control->objectName();
    }
    shown.sort();
    QCOMPARE(shown, QStringList({"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "Label10", "Label11", "Label12", "Label13", "Label14", "Label8", "Label9"}));
    QCOMPARE(form.Label14->size(), QSize(1, 1));
    QCOMPARE(focusName(), u"Button7");
    QCOMPARE(form.calculation().M, 0.0);

    // Fixed in size and place; the title bar has no minimize or maximize box.
    QCOMPARE(form.geometry(), QRect(467, 196, 696, 335));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.windowTitle(), u"Сборник решений уравнений и неравенств");
}

void MainWindowTest::inputScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("focus");  // empty: no control has it
    QTest::addColumn<double>("M");
    QTest::addColumn<QString>("fields");

    const QStringList none;
    const QStringList b1{"Button1Click"};
    const QString kind1Fields = u"Edit1 Edit2"_s;
    const QString kind4Fields = u"Edit1 Edit2 Edit3 Edit4 Edit5 Edit6"_s;

    // Keys on the push button, which has the focus from the start.
    QTest::newRow("Enter on the push button calculates") << "key Return" << QStringList{"Button7Click"} << "Button7" << 0.0 << "";
    QTest::newRow("keypad Enter on the push button calculates") << "key Enter" << QStringList{"Button7Click"} << "Button7" << 0.0 << "";
    QTest::newRow("Space on the push button calculates") << "key Space" << QStringList{"Button7Click"} << "Button7" << 0.0 << "";
    QTest::newRow("Escape does nothing") << "key Escape" << none << "Button7" << 0.0 << "";
    QTest::newRow("a mouse click on the push button calculates") << "click Button7" << QStringList{"Button7Click"} << "Button7" << 0.0 << "";

    // Tiles and their captions; neither moves the focus.
    QTest::newRow("click on a caption's text") << "click Label8" << b1 << "Button7" << 1.0 << kind1Fields;
    QTest::newRow("click on the bare part of a tile") << "click Button1@2,108" << b1 << "Button7" << 1.0 << kind1Fields;
    QTest::newRow("right click on a caption") << "rclick Label8" << none << "Button7" << 0.0 << "";
    QTest::newRow("right click on a tile") << "rclick Button1@2,108" << none << "Button7" << 0.0 << "";
    QTest::newRow("double click on Label11 calls its handler twice")
        << "dclick Label11" << QStringList{"Button4Click", "Button4Click"} << "Button7" << 4.0 << kind4Fields;
    QTest::newRow("double click on Label8 calls its handler once") << "dclick Label8" << b1 << "Button7" << 1.0 << kind1Fields;
    QTest::newRow("double click on Label12 calls its handler once")
        << "dclick Label12" << QStringList{"Button6Click"} << "Button7" << 5.0 << kind1Fields;
    QTest::newRow("double click on a bare tile calls its handler twice")
        << "dclick Button1@2,108" << QStringList{"Button1Click", "Button1Click"} << "Button7" << 1.0 << kind1Fields;
    QTest::newRow("double click on the bare bottom right tile")
        << "dclick Button5@2,108" << QStringList{"Button5Click", "Button5Click"} << "Button7" << 6.0
        << "Edit1 Edit2 Edit3";
    QTest::newRow("two separate clicks on a caption") << "click Label8; click Label8" << QStringList{b1 + b1} << "Button7" << 1.0 << kind1Fields;

    // Drags.
    QTest::newRow("press on a tile, release off it")
        << "press Button1@2,108; move TForm1@300,150; release TForm1@300,150" << none << "Button7" << 0.0 << "";
    QTest::newRow("press on a tile, drag off and back, release on it")
        << "press Button1@2,108; move TForm1@300,150; move Button1@2,100; release Button1@2,100" << b1 << "Button7"
        << 1.0 << kind1Fields;
    QTest::newRow("press on a caption, release on the bare tile")
        << "press Label8; move Button1@2,108; release Button1@2,108" << none << "Button7" << 0.0 << "";
    QTest::newRow("press on a caption, drag off and back, release on it")
        << "press Label8; move TForm1@300,150; move Label8; release Label8" << b1 << "Button7" << 1.0 << kind1Fields;

    // Tab order over the visible controls, wrapping; hidden fields are skipped.
    QTest::newRow("Tab to the first field") << "click Label8; key Tab" << b1 << "Edit1" << 1.0 << kind1Fields;
    QTest::newRow("Tab twice") << "click Label8; key Tab; key Tab" << b1 << "Edit2" << 1.0 << kind1Fields;
    QTest::newRow("Tab wraps past the hidden fields")
        << "click Label8; key Tab; key Tab; key Tab" << b1 << "Button7" << 1.0 << kind1Fields;
    QTest::newRow("Shift+Tab from the push button") << "click Label8; key Shift+Tab" << b1 << "Edit2" << 1.0 << kind1Fields;
    QTest::newRow("Shift+Tab wraps") << "click Label8; key Shift+Tab; key Shift+Tab; key Shift+Tab" << b1 << "Button7"
                                     << 1.0 << kind1Fields;
    QTest::newRow("Shift+Tab with six fields") << "click Label11; key Shift+Tab" << QStringList{"Button4Click"} << "Edit6"
                                               << 4.0 << kind4Fields;
    QTest::newRow("Tab with no field shown stays") << "key Tab" << none << "Button7" << 0.0 << "";

    // Arrow keys move the focus from the push button, the caret in a field.
    QTest::newRow("Right on the push button") << "click Label8; key Right" << b1 << "Edit1" << 1.0 << kind1Fields;
    QTest::newRow("Down on the push button") << "click Label8; key Down" << b1 << "Edit1" << 1.0 << kind1Fields;
    QTest::newRow("Left on the push button") << "click Label8; key Left" << b1 << "Edit2" << 1.0 << kind1Fields;
    QTest::newRow("Up on the push button") << "click Label8; key Up" << b1 << "Edit2" << 1.0 << kind1Fields;
    QTest::newRow("Right in a field moves the caret") << "click Label8; key Right; key Right" << b1 << "Edit1" << 1.0
                                                      << kind1Fields;

    // Enter in a field runs nothing, and Escape nothing anywhere.
    QTest::newRow("Enter in a field") << "click Label8; click Edit1; key Return" << b1 << "Edit1" << 1.0 << kind1Fields;
    QTest::newRow("Escape in a field") << "click Label8; click Edit1; key Escape" << b1 << "Edit1" << 1.0 << kind1Fields;

    // Hiding the field that has the focus leaves the focus with no control.
    QTest::newRow("hiding the focused field")
        << "click Label11; click Edit5; click Label8" << QStringList{"Button4Click", "Button1Click"} << "" << 1.0
        << kind1Fields;
    QTest::newRow("choosing the same kind again hides the field for a moment")
        << "click Label8; click Edit1; click Label8" << QStringList{b1 + b1} << "" << 1.0 << kind1Fields;
    QTest::newRow("a click gives the focus back")
        << "click Label11; click Edit5; click Label8; click Edit2" << QStringList{"Button4Click", "Button1Click"}
        << "Edit2" << 1.0 << kind1Fields;
    QTest::newRow("another kind that shows the focused field hides it for a moment")
        << "click Label11; click Edit2; click Label10" << QStringList{"Button4Click", "Button3Click"} << "" << 3.0
        << "Edit1 Edit2 Edit3";
}

void MainWindowTest::inputScripts()
{
    QFETCH(QString, script);
    QFETCH(QStringList, calls);
    QFETCH(QString, focus);
    QFETCH(double, M);
    QFETCH(QString, fields);

    const QString error = runScript(*m_form, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_form->calls, calls);
    QCOMPARE(focusName(), focus);
    QCOMPARE(m_form->calculation().M, M);
    QCOMPARE(shownFields(*m_form), fields);
}

void MainWindowTest::defaultLookFollowsFocus_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("defaultLook");

    QTest::newRow("at start") << "" << true;
    QTest::newRow("focus in a field") << "click Label8; key Tab" << false;
    QTest::newRow("focus back on the button") << "click Label8; key Tab; key Shift+Tab" << true;
}

void MainWindowTest::defaultLookFollowsFocus()
{
    QFETCH(QString, script);
    QFETCH(bool, defaultLook);

    const QString error = runScript(*m_form, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_form->Button7->isDefault(), defaultLook);
}

void MainWindowTest::tileStates_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<SpeedButton::Face>("face");

    using Face = SpeedButton::Face;
    // Each script starts with the pointer in the empty centre column.
    QTest::newRow("pointer elsewhere") << "" << Face::Normal;
    QTest::newRow("pointer over the bare tile") << "move Button1@2,108" << Face::Highlighted;
    QTest::newRow("pointer moved onto the caption") << "move Button1@2,108; move Label8" << Face::Normal;
    QTest::newRow("pointer moved back off the caption") << "move Button1@2,108; move Label8; move Button1@2,108"
                                                        << Face::Highlighted;
    QTest::newRow("pressed on the bare tile") << "move Button1@2,108; press Button1@2,108" << Face::Pressed;
    QTest::newRow("pressed and dragged off") << "move Button1@2,108; press Button1@2,108; move TForm1@300,150"
                                             << Face::Normal;
    QTest::newRow("pressed, dragged off and back")
        << "move Button1@2,108; press Button1@2,108; move TForm1@300,150; move Button1@4,100" << Face::Pressed;
    QTest::newRow("released on the tile") << "move Button1@2,108; click Button1@2,108" << Face::Highlighted;
    QTest::newRow("released off the tile")
        << "move Button1@2,108; press Button1@2,108; move TForm1@300,150; release TForm1@300,150" << Face::Normal;
    QTest::newRow("pressed on the caption") << "move Label8; press Label8" << Face::Normal;
}

void MainWindowTest::tileStates()
{
    QFETCH(QString, script);
    QFETCH(SpeedButton::Face, face);

    // Two moves, so that the window has seen the pointer arrive.
    const QString error = runScript(*m_form, u"move TForm1@301,151; move TForm1@300,150; "_s + script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_form->Button1->face(), face);
    runScript(*m_form, u"release TForm1@300,150"_s);  // no button stays held for the next row
}

void MainWindowTest::tileFacesDiffer()
{
    SpeedButton tile;
    tile.resize(144, 112);
    const QImage normal = tile.grab().toImage();
    tile.setAttribute(Qt::WA_UnderMouse, true);
    const QImage highlighted = tile.grab().toImage();
    tile.setAttribute(Qt::WA_UnderMouse, false);
    tile.setDown(true);
    const QImage pressed = tile.grab().toImage();

    QVERIFY(normal != highlighted);
    QVERIFY(normal != pressed);
    QVERIFY(highlighted != pressed);
}

void MainWindowTest::fieldSelection_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("selected");

    // Each script starts with kind 1 chosen, "12345" in both fields and the
    // focus on the push button.
    QTest::newRow("Tab into a field") << "key Tab" << "12345";
    QTest::newRow("Shift+Tab into a field") << "key Tab; key Tab; key Shift+Tab" << "12345";
    QTest::newRow("arrow key into a field") << "key Right" << "12345";
    QTest::newRow("first click") << "click Edit1" << "12345";
    QTest::newRow("second click places the caret") << "click Edit1; click Edit1@10,10" << "";
    QTest::newRow("Enter selects again") << "click Edit1; click Edit1@10,10; key Return" << "12345";
    QTest::newRow("leaving resets the first click")
        << "click Edit1; click Edit1@10,10; click Edit2; click Edit1@10,10" << "12345";
    QTest::newRow("typing replaces the selection") << "click Edit1; type 7" << "";

    // Up and Down move the caret as Left and Right do, as in a native single-line box.
    QTest::newRow("Up moves the caret one character left") << "click Edit1; key End; key Up; key Shift+Home" << "1234";
    QTest::newRow("Down moves the caret one character right") << "click Edit1; key Home; key Down; key Shift+End"
                                                              << "2345";
    QTest::newRow("Up on the whole text leaves the caret before the last character")
        << "click Edit1; key Up; key Shift+Right" << "5";
    QTest::newRow("Down on the whole text leaves the caret at the end") << "click Edit1; key Down; key Shift+Left"
                                                                        << "5";
    QTest::newRow("Shift+Up selects leftwards") << "click Edit1; key End; key Shift+Up; key Shift+Up" << "45";
    QTest::newRow("Shift+Down selects rightwards") << "click Edit1; key Home; key Shift+Down" << "1";
}

void MainWindowTest::fieldSelection()
{
    QFETCH(QString, script);
    QFETCH(QString, selected);

    m_form->Edit1->setText(u"12345"_s);
    m_form->Edit2->setText(u"12345"_s);
    const QString error = runScript(*m_form, u"click Label8; "_s + script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(focusName(), u"Edit1");
    QCOMPARE(m_form->Edit1->selectedText(), selected);
}

void MainWindowTest::problemSelection_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<double>("M");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("prompts");

    const QStringList ab{"Введите a", "Введите b"};
    const QStringList abc{"Введите a", "Введите b", "Введите c"};
    const QStringList system{"Введите a1", "Введите b1", "Введите c1", "Введите a2", "Введите b2", "Введите c2"};
    struct Tile {
        const char* tile = nullptr;
        const char* caption = nullptr;
        double M = 0;
        const char* title = nullptr;
        QStringList prompts;
    };
    const Tile tiles[] = {
        {"Button1", "Label8", 1, "Линейное уравнение", ab},
        {"Button2", "Label9", 2, "Уравнение с модулем", ab},
        {"Button3", "Label10", 3, "Квадратное уравнение", abc},
        {"Button4", "Label11", 4, "Система линейных уравнений", system},
        {"Button5", "Label13", 6, "Квадратное неравенство", abc},
        {"Button6", "Label12", 5, "Линейное неравенство", ab},
    };
    for (const Tile& t : tiles) {
        QTest::addRow("%s", t.tile) << QString::fromLatin1(t.tile) + u"@2,108"_s << t.M << QString::fromUtf8(t.title)
                                    << t.prompts;
        QTest::addRow("%s", t.caption) << QString::fromLatin1(t.caption) << t.M << QString::fromUtf8(t.title)
                                       << t.prompts;
    }
}

void MainWindowTest::problemSelection()
{
    QFETCH(QString, trigger);
    QFETCH(double, M);
    QFETCH(QString, title);
    QFETCH(QStringList, prompts);

    // From the system of equations, which shows every row, to the kind.
    const QString error = runScript(*m_form, u"click Label11; click "_s + trigger);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_form->calculation().M, M);
    QCOMPARE(m_form->Label14->text(), title);
    const Label* const labels[] = {m_form->Label1, m_form->Label2, m_form->Label3,
                                   m_form->Label4, m_form->Label5, m_form->Label6};
    const EditBox* const edits[] = {m_form->Edit1, m_form->Edit2, m_form->Edit3,
                                    m_form->Edit4, m_form->Edit5, m_form->Edit6};
    for (qsizetype row = 0; row < 6; ++row) {
        const bool shown = row < prompts.size();
        QCOMPARE(labels[row]->isVisible(), shown);
        QCOMPARE(edits[row]->isVisible(), shown);
        if (shown)
            QCOMPARE(labels[row]->text(), prompts[row]);
    }
}

void MainWindowTest::hiddenFieldsKeepTheirTexts()
{
    TForm1& form = *m_form;
    form.Button4Click();
    form.Edit6->setText(u"7"_s);
    form.Button1Click();
    QVERIFY(!form.Edit6->isVisible());
    form.Button4Click();
    QVERIFY(form.Edit6->isVisible());
    QCOMPARE(form.Edit6->text(), u"7");
}

void MainWindowTest::calculation_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("answer");

    QTest::newRow("linear equation") << "Label8" << QStringList{"2", "-5"} << "X = 2.5";
    QTest::newRow("equation with a modulus") << "Label9" << QStringList{"2", "6"} << "Ответ: X1 = 3 X2 = -3";
    QTest::newRow("quadratic equation") << "Label10" << QStringList{"1", "-3", "2"} << "X1 = 2 X2 = 1";
    QTest::newRow("system") << "Label11" << QStringList{"1", "1", "3", "1", "-1", "1"} << "(2;1)";
    QTest::newRow("linear inequality, code 5") << "Label12" << QStringList{"2", "-4"} << "X > 2";
    QTest::newRow("quadratic inequality, code 6") << "Label13" << QStringList{"1", "-2", "1"}
                                                  << "X = любое число, кроме 1";
}

void MainWindowTest::calculation()
{
    QFETCH(QString, tile);
    QFETCH(QStringList, inputs);
    QFETCH(QString, answer);

    QString script = u"click "_s + tile;
    for (qsizetype i = 0; i < inputs.size(); ++i)
        script += u"; click Edit%1; type %2"_s.arg(i + 1).arg(inputs[i]);
    script += u"; click Button7"_s;
    const QString error = runScript(*m_form, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_form->Label7->isVisible());
    QCOMPARE(m_form->Label7->text(), answer);
}

void MainWindowTest::failedCalculationLeavesTheAnswer()
{
    TForm1& form = *m_form;
    form.Button7Click();  // no kind chosen: the empty result line is shown
    QVERIFY(form.Label7->isVisible());
    QCOMPARE(form.Label7->size(), QSize(1, 1));

    form.Button1Click();
    form.Edit1->setText(u"2"_s);
    form.Edit2->setText(u"-5"_s);
    form.Button7Click();
    QCOMPARE(form.Label7->text(), u"X = 2.5");

    form.Edit2->setText(u"abc"_s);
    try {
        form.Button7Click();
        QFAIL("the calculation went through");
    } catch (const Failure& failure) {
        QCOMPARE(failure.kind(), FailureKind::Convert);
        QCOMPARE(failure.message(), std::string("\"abc\" is an invalid float"));
    }
    QCOMPARE(form.Label7->text(), u"X = 2.5");

    form.Button3Click();  // another kind keeps the last answer in view
    QVERIFY(form.Label7->isVisible());
    QCOMPARE(form.Label7->text(), u"X = 2.5");
}

void MainWindowTest::labelAutoSize_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");  // as drawn

    QTest::newRow("empty caption") << "" << QStringList();
    QTest::newRow("one line") << "X = 2.5" << QStringList{"X = 2.5"};
    QTest::newRow("access-key mark") << "&Файл" << QStringList{"Файл"};
    QTest::newRow("doubled mark") << "a&&b" << QStringList{"a&b"};
    QTest::newRow("CR LF, LF, CR and LF CR each break once")
        << "one\r\ntwo\nthree\rfour\n\rfive" << QStringList{"one", "two", "three", "four", "five"};
    QTest::newRow("CR CR breaks twice") << "a\r\rb" << QStringList{"a", "", "b"};
    QTest::newRow("widest line") << "ab\r\nwide line\r\nc" << QStringList{"ab", "wide line", "c"};
}

void MainWindowTest::labelAutoSize()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    for (const int pixels : {19, 24}) {
        QWidget parent;
        Label label(&parent);
        label.move(10, 20);
        label.setPixelHeight(pixels);
        label.setText(caption);

        QSize expected(1, 1);
        if (!lines.isEmpty()) {
            const QFontMetrics metrics(label.font());
            int width = 0;
            for (const QString& line : lines)
                width = std::max(width, metrics.size(Qt::TextSingleLine, line).width());
            expected = QSize(width, static_cast<int>(lines.size()) * metrics.height());
        }
        QCOMPARE(label.font().pixelSize(), pixels);
        QCOMPARE(label.pos(), QPoint(10, 20));
        QCOMPARE(label.size(), expected);
    }
}

void MainWindowTest::controlUnderPointer_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("label");  // a label given a long caption first
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("control");

    QTest::newRow("caption over its tile") << "" << "" << "Label8" << "Label8";
    QTest::newRow("bare part of a tile") << "" << "" << "Button1@2,108" << "Button1";
    QTest::newRow("long result line in the centre") << "" << "Label7" << "TForm1@300,255" << "Label7";
    QTest::newRow("long result line under the right column") << "" << "Label7" << "TForm1@600,255" << "Label13";
    QTest::newRow("long title over the right column") << "" << "Label14" << "TForm1@600,10" << "Label14";
    QTest::newRow("field over a long prompt") << "click Label8" << "Label1" << "Edit1" << "Edit1";
    QTest::newRow("hidden field") << "" << "" << "TForm1@500,50" << "TForm1";
}

void MainWindowTest::controlUnderPointer()
{
    QFETCH(QString, script);
    QFETCH(QString, label);
    QFETCH(QString, point);
    QFETCH(QString, control);

    const QString error = runScript(*m_form, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (!label.isEmpty()) {
        Label* long_ = m_form->findChild<Label*>(label);
        long_->setText(u"X = "_s + QString(80, u'8'));
        long_->show();
        QVERIFY(long_->width() > 408);
    }
    const std::optional<QPoint> at = windowPoint(*m_form, point);
    QVERIFY(at);
    QWidget* under = m_form->childAt(*at);
    QCOMPARE(under ? under->objectName() : u"TForm1"_s, control);
}

void MainWindowTest::screenReaderNames_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("tile") << "" << "Button1" << QAccessible::Button << "Линейное уравнение, ax+b=0";
    QTest::newRow("tile of four lines") << "" << "Button4" << QAccessible::Button
                                        << "Система линейных уравнений, ax+by=c";
    QTest::newRow("bottom right tile") << "" << "Button5" << QAccessible::Button
                                       << "Квадратное неравенство, ax^2+bx+c>0";
    QTest::newRow("push button") << "" << "Button7" << QAccessible::Button << "Выполнить расчет";
    QTest::newRow("field of kind 1") << "click Label8" << "Edit2" << QAccessible::EditableText << "Введите b";
    QTest::newRow("field of kind 4") << "click Label11" << "Edit4" << QAccessible::EditableText << "Введите a2";
    QTest::newRow("title line") << "click Label8" << "Label14" << QAccessible::StaticText << "Линейное уравнение";
    QTest::newRow("result line")
        << "click Label8; click Edit1; type 2; click Edit2; type -5; click Button7" << "Label7"
        << QAccessible::StaticText << "X = 2.5";
}

void MainWindowTest::screenReaderNames()
{
    QFETCH(QString, script);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    const QString error = runScript(*m_form, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_form->findChild<QWidget*>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

}  // namespace algebra::test
