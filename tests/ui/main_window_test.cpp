/*
 * Checks a live main window: its behaviour against a table of rows, then its geometry, drawing,
 * focus, label sizes and accessible names. Each test function and data row gets a window of its
 * own, built in init() and destroyed in cleanup(), so what one case does to its form cannot reach
 * the next. Some cases play steps such as click, type and key into the window; others call the
 * handlers of MainForm directly, so that a failure arrives as an exception the test can catch.
 * Tables of cases are passed to the tests as row numbers, which are looked up again there.
 */
#include "tests/ui/main_window_test.h"

#include <QAccessible>
#include <QtTest>

#include <string>
#include <vector>

#include "numtext/failure.h"
#include "numtext/format_settings.h"
#include "tests/behaviour/behaviour.h"
#include "tests/ui/behaviour_runner.h"
#include "tests/ui/waits.h"
#include "ui/edit_box.h"
#include "ui/label.h"
#include "ui/main_window.h"
#include "ui/push_button.h"
#include "ui/speed_button.h"
#include "window/problem_kinds.h"

namespace algebra::test {

using namespace Qt::StringLiterals;

namespace {

// Makes one message with a line for each entry; no entries give an empty string.
QString joinedLines(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
    return joined.join(u'\n');
}

// Why `statement` did not raise a Failure of `kind` with exactly `message`;
// empty when it did.
template <typename Statement>
QString failureMismatch(Statement&& statement, FailureKind kind, std::string_view message)
{
    try {
        // Only a Failure is caught below. An exception of another type leaves this function and is
        // not reported as a mismatch.
        statement();
    } catch (const Failure& failure) {
        if (failure.kind() == kind && failure.message() == message)
            return {};
        // Both kinds and both messages are given, as either can be the one that differs. The
        // expected message is passed with its length, since a string_view need not end in a zero
        // byte.
        return u"raised kind %1 \"%2\", expected kind %3 \"%4\""_s.arg(static_cast<int>(failure.kind()))
            .arg(QString::fromStdString(failure.message()))
            .arg(static_cast<int>(kind))
            .arg(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    }
    return u"raised nothing"_s;
}

// The statement raises a Failure of that kind with exactly that message.
#define QVERIFY_FAILURE(statement, kind, message)                                                \
    do {                                                                                         \
        const QString mismatch = failureMismatch([&] { statement; }, kind, message);             \
        QVERIFY2(mismatch.isEmpty(), qPrintable(QString::fromUtf8(#statement ": ") + mismatch)); \
    } while (false)

}  // namespace

// Defined here, where TForm1 is a complete type, which the unique_ptr in m_form needs to destroy
// the form.
MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::init()
{
    // These settings are global and outlive the form, so they are set anew before each case.
    DefaultFormatSettings = FormatSettings{'.', ','};
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Later steps depend on the focus, which needs an active window. When this check fails in
    // init(), Qt Test does not run the test function.
    QVERIFY2(waitForWindowActive(m_form.get()), gaveUp("the main window to become active", kStartDeadline));
}

void MainWindowTest::cleanup()
{
    // Destroyed here and not left to the next init(), where the new form would be built and
    // assigned while the old one still existed.
    m_form.reset();
}

void MainWindowTest::behaviourRows_data()
{
    QTest::addColumn<int>("row");

    // Qualified, because inside this class the bare name means the test function.
    const std::span<const BehaviourRow> rows = test::behaviourRows();
    // The name goes in through "%s", so a percent sign in it is not read as a format.
    for (std::size_t row = 0; row < rows.size(); ++row)
        QTest::addRow("%s", rows[row].name.c_str()) << static_cast<int>(row);
}

void MainWindowTest::behaviourRows()
{
    QFETCH(int, row);

    std::vector<std::string> mismatches;
    {
        // The block ends the adapter's life once the row is played, before the mouse button is
        // released and the result is judged.
        QtBehaviourWindow window(*m_form);
        mismatches = playRow(test::behaviourRows()[static_cast<std::size_t>(row)], window);
    }
    // No button stays held for the next row.
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 150));
    // Comes last because a failing QVERIFY2 returns at once and would skip the release of the
    // mouse button. The pressed state belongs to the application, not to the form, so a new form
    // would not clear it.
    QVERIFY2(mismatches.empty(), qPrintable(joinedLines(mismatches)));
}

void MainWindowTest::startState()
{
    TForm1& form = *m_form;
    // Fixed in size and place; the title bar has no minimize or maximize box.
    QCOMPARE(form.geometry(), QRect(467, 196, 696, 335));
    // Equal limits leave no other size to drag the window to.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.windowTitle(), u"Сборник решений уравнений и неравенств");
    // The title line is still empty at the start, and an empty label measures 1 by 1 pixel instead
    // of nothing.
    QCOMPARE(form.label(ControlId::Label14)->size(), QSize(1, 1));
}

void MainWindowTest::tileFacesDiffer()
{
    SpeedButton tile;
    tile.resize(144, 112);
    const QImage normal = tile.grab().toImage();
    // Set by hand, as the tile is never shown and so gets no event for the mouse entering it.
    tile.setAttribute(Qt::WA_UnderMouse, true);
    const QImage highlighted = tile.grab().toImage();
    // Taken back first, so that the pressed picture differs from the normal one by the down state
    // alone.
    tile.setAttribute(Qt::WA_UnderMouse, false);
    tile.setDown(true);
    const QImage pressed = tile.grab().toImage();

    // All three pairs are compared: two faces that both differ from the third could still be
    // alike.
    QVERIFY(normal != highlighted);
    QVERIFY(normal != pressed);
    QVERIFY(highlighted != pressed);
}

void MainWindowTest::failedCalculationLeavesTheAnswer()
{
    TForm1& form = *m_form;
    MainForm& handlers = form.mainForm();
    const Label* result = form.label(ControlId::Label7);
    handlers.Button7Click();  // no kind chosen: the empty result line is shown
    QVERIFY(result->isVisible());
    QCOMPARE(result->size(), QSize(1, 1));

    handlers.Button1Click();
    form.edit(1)->setText(u"2"_s);
    form.edit(2)->setText(u"-5"_s);
    // With 2 and -5 the equation is 2x - 5 = 0, so X = 5 / 2 = 2.5.
    handlers.Button7Click();
    QCOMPARE(result->text(), u"X = 2.5");

    form.edit(2)->setText(u"abc"_s);
    // Called directly, the handler lets the failure out to the test instead of bringing up a
    // dialog. The first field still holds a valid 2, so it is the second one that fails.
    QVERIFY_FAILURE(handlers.Button7Click(), FailureKind::Convert, "\"abc\" is an invalid float");
    QCOMPARE(result->text(), u"X = 2.5");

    handlers.Button3Click();  // another kind keeps the last answer in view
    QVERIFY(result->isVisible());
    QCOMPARE(result->text(), u"X = 2.5");
}

// The push button reaches two pixels below the client area, which clips them:
// whichever control has the focus, the window keeps its size, every control
// keeps its place, and the window shows the button's top 47 rows where they
// lie, not scrolled up to show its last two.
void MainWindowTest::focusScrollsNothing()
{
    TForm1& form = *m_form;
    const std::vector<Step> system = {click(ControlId::Label11)};  // all six fields shown
    play(form, system);
    const QSize client(696, 335);
    const QRect button(144, 288, 408, 49);  // its last row at y 336, the client area's at 334
    // The client area is 335 high and the button starts at 288, which leaves 335 - 288 = 47 rows
    // in view.
    const QRect shown(144, 288, 408, 47);

    // One Tab for each pass, so the focus has to walk through kTabOrder from its first entry. The
    // check of the focus widget stops the test at the first wrong turn.
    for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
        const std::vector<Step> tab = {key(Key::Tab)};
        play(form, tab);
        const ControlId focus = kTabOrder[i];
        QCOMPARE(QApplication::focusWidget(), form.control(focus));
        const QByteArray name(control(focus).name.data(), static_cast<qsizetype>(control(focus).name.size()));

        QVERIFY2(form.size() == client, name);
        // Every control is checked, not just the focused one, because scrolling the contents would
        // move them together.
        for (const Control& c : kControls) {
            const QWidget* widget = form.control(c.id);
            QVERIFY2(widget->pos() == QPoint(c.bounds.left, c.bounds.top),
                     name + " moves " + widget->objectName().toLatin1());
        }
        QCOMPARE(form.calculateButton()->geometry(), button);
        // QImage treats pictures of different formats as unequal, so both are brought to one
        // format and only the colours are compared.
        const QImage inWindow = form.grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
        // The button draws itself in its own coordinates, from 0,0, free of the window's clipping;
        // the same 47 rows are taken from it.
        const QImage own = form.calculateButton()
                               ->grab(QRect(QPoint(0, 0), shown.size()))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(inWindow == own, name + ": the window does not show the push button's top rows where it lies");
    }
}

void MainWindowTest::labelAutoSize_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");  // as drawn

    // No lines stands for the smallest size, 1 by 1, not for one blank line.
    QTest::newRow("empty caption") << "" << QStringList();
    QTest::newRow("one line") << "X = 2.5" << QStringList{"X = 2.5"};
    // The mark is not drawn and must not add to the width; a doubled one, in the next row, is
    // drawn once and counts once.
    QTest::newRow("access-key mark") << "&Файл" << QStringList{"Файл"};
    QTest::newRow("doubled mark") << "a&&b" << QStringList{"a&b"};
    // Four breaks make five lines. The pair LF CR counts as one break just as CR LF does.
    QTest::newRow("CR LF, LF, CR and LF CR each break once")
        << "one\r\ntwo\nthree\rfour\n\rfive" << QStringList{"one", "two", "three", "four", "five"};
    // Two equal characters do not pair up, so an empty line stands between a and b and adds to the
    // height.
    QTest::newRow("CR CR breaks twice") << "a\r\rb" << QStringList{"a", "", "b"};
    // The widest line is in the middle, so measuring only the first or the last would give too
    // small a width.
    QTest::newRow("widest line") << "ab\r\nwide line\r\nc" << QStringList{"ab", "wide line", "c"};
}

void MainWindowTest::labelAutoSize()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    for (const int pixels : {19, 24}) {
        QWidget parent;
        Label label(&parent);
        // Placed before the size and the caption are set, so that the check of pos() shows that
        // resizing leaves the top left corner alone.
        label.move(10, 20);
        label.setPixelHeight(pixels);
        label.setText(caption);

        QSize expected(1, 1);
        if (!lines.isEmpty()) {
            const QFontMetrics metrics(label.font());
            // The width is that of the widest line and the height counts every line, empty ones
            // too: "a", "" and "b" are three times the font's height.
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

namespace {

// What a screen reader reads of a control after some steps.
struct ScreenReaderCase {
    const char* rule;
    std::vector<Step> steps;
    ControlId control;
    QAccessible::Role role;
    // The view does not own its text. The cases are static, so the text has to live as long as the
    // program.
    std::string_view name;
};

const std::vector<ScreenReaderCase>& screenReaderCases()
{
    using enum ControlId;
    // Built on the first call and then kept, so the numbers handed out as test data find the same
    // cases later. Fields count from 1 and prompts from 0: Edit2 is to be read as prompts[1],
    // Edit4 as prompts[3].
    static const std::vector<ScreenReaderCase> cases = {
        {"tile", {}, Button1, QAccessible::Button, "Линейное уравнение, ax+b=0"},
        {"tile of four lines", {}, Button4, QAccessible::Button, "Система линейных уравнений, ax+by=c"},
        {"bottom right tile", {}, Button5, QAccessible::Button, "Квадратное неравенство, ax^2+bx+c>0"},
        {"push button", {}, Button7, QAccessible::Button, "Выполнить расчет"},
        {"field of kind 1",
         {click(Label8)},
         Edit2,
         QAccessible::EditableText,
         choiceOf(Handler::Button1Click)->prompts[1]},
        {"field of kind 4",
         {click(Label11)},
         Edit4,
         QAccessible::EditableText,
         choiceOf(Handler::Button4Click)->prompts[3]},
        {"title line", {click(Label8)}, Label14, QAccessible::Notification, choiceOf(Handler::Button1Click)->title},
        {"result line",
         {click(Label8), click(Edit1), type("2"), click(Edit2), type("-5"), click(Button7)},
         Label7,
         QAccessible::Notification,
         "X = 2.5"},
    };
    return cases;
}

}  // namespace

void MainWindowTest::screenReaderNames_data()
{
    QTest::addColumn<int>("index");
    const std::vector<ScreenReaderCase>& cases = screenReaderCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::addRow("%s", cases[i].rule) << static_cast<int>(i);
}

void MainWindowTest::screenReaderNames()
{
    QFETCH(int, index);
    const ScreenReaderCase& c = screenReaderCases()[static_cast<std::size_t>(index)];

    // The steps come before the query, because the names of the fields, the title and the result
    // depend on the kind chosen and on the calculation.
    play(*m_form, c.steps);
    // Null when Qt has no accessible interface for the control, so it is checked before use. Qt
    // owns the interface, and the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_form->control(c.control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), c.role);
    QCOMPARE(accessible->text(QAccessible::Name),
             QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
}

}  // namespace algebra::test
