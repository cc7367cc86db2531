/*
 * Drives the failure dialog with key, mouse and clipboard events, alone, in a main window and in a
 * separate probe process, and checks what is shown and how control goes on. A dialog holds the
 * calling code until it is answered, so a DialogWatcher has to exist before the step that fails:
 * it records the dialog at its first paint and queues the answer that lets that step return. The
 * tests then read the record after the step. The probe process is used for the cases that end the
 * program, where the exit code and the probe's counts are what is checked.
 */
#include "tests/ui/failure_report_test.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <locale.h>

#include "numtext/format_settings.h"
#include "tests/ui/waits.h"
#include "ui/application.h"
#include "ui/edit_box.h"
#include "ui/failure_dialog.h"
#include "ui/label.h"
#include "ui/main_window.h"
#include "ui/push_button.h"
#include "window/failure_text.h"

// Declared so that both types can be columns of test data. The macro specializes a template of
// Qt's, so it stands outside namespace algebra::test.
Q_DECLARE_METATYPE(std::function<void(algebra::FailureDialog&)>)
Q_DECLARE_METATYPE(algebra::ControlId)

namespace algebra::test {

using namespace Qt::StringLiterals;

namespace {

// Follows the first line of the text expected in the dialog. It is compared exactly, so the CR LF
// pairs and the blank line count as much as the words.
const QString kChoices = u"\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program."_s;

// Watches for failure dialogs: once one has been shown and painted, notes what
// it shows and answers it with `answer`.
class DialogWatcher : public QObject {
public:
    using Answer = std::function<void(FailureDialog&)>;

    // Values copied while the dialog is open, so that a test can check them after the answer, when
    // the dialog may be gone.
    struct Seen {
        QString caption;
        QString shownText;
        // The most characters that a part of the dialog holds: its text, or
        // the name a screen reader reads.
        qsizetype longestText = 0;
        // Includes the title bar and borders, while `screen` leaves out panels and docks; both are
        // in global coordinates, so contains() tells whether the dialog fits whole into the usable
        // area.
        QRect frame;
        QRect screen;
    };

    // The filter sits on the application object because in the window tests the program creates
    // the dialog itself, and the test has no pointer to install it on.
    explicit DialogWatcher(Answer answer) : m_answer(std::move(answer)) { qApp->installEventFilter(this); }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    // One entry for each showing that reached a paint, in order, so the size is the number of
    // dialogs seen.
    QList<Seen> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = qobject_cast<FailureDialog*>(object);
        if (!dialog)
            return false;
        if (event->type() == QEvent::Show)
            m_shown = dialog;
        // Show arms the watcher and the first paint disarms it, so repaints of the same dialog
        // neither add an entry nor answer twice. The record waits for the paint because the frame
        // and the texts are to be those that the user sees.
        if (event->type() == QEvent::Paint && m_shown == dialog) {
            m_shown = nullptr;
            seen.append({dialog->windowTitle(), dialog->shownText(), longestText(*dialog), dialog->frameGeometry(),
                         dialog->screen()->availableGeometry()});
            // Queued, since an answer given here would close the dialog inside its own paint
            // event. With the dialog as context the call is dropped if the dialog is destroyed
            // first; the lambda also uses the watcher, which therefore has to live until the
            // answer has run.
            QMetaObject::invokeMethod(
                dialog, [this, dialog] { m_answer(*dialog); }, Qt::QueuedConnection);
        }
        // The filter only observes: false passes the event on, so the dialog shows and paints
        // itself as usual.
        return false;
    }

private:
    static qsizetype longestText(const FailureDialog& dialog)
    {
        // Takes in widgets at any depth below the dialog, not just its direct children. A label or
        // button counts with the longer of its text and its accessible name, other widgets with
        // the name alone.
        qsizetype longest = 0;
        for (const QWidget* part : dialog.findChildren<QWidget*>()) {
            longest = std::max(longest, part->accessibleName().size());
            if (const auto* label = qobject_cast<const QLabel*>(part))
                longest = std::max(longest, label->text().size());
            if (const auto* button = qobject_cast<const QAbstractButton*>(part))
                longest = std::max(longest, button->text().size());
        }
        return longest;
    }

    Answer m_answer;
    // Null except between a dialog's Show and its first Paint. QPointer clears itself if the
    // dialog is destroyed in between, so a later dialog at the same address is not mistaken for
    // it.
    QPointer<FailureDialog> m_shown;
};

// The key goes to the window, not to the button, so the dialog's own focus and default button
// decide what Enter does.
void pressOk(FailureDialog& dialog)
{
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
}

// Empty when nothing has the focus, as may be while one window hands over to another; callers can
// therefore poll it.
QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

}  // namespace

void FailureReportTest::init()
{
    // The settings are global, and localeChangeRereadsSeparators() leaves in them what it read, a
    // comma after the Russian row. Qt Test calls init() before each function and each data row, so
    // the tests that expect "X = 2.5" do not depend on the order.
    DefaultFormatSettings = FormatSettings{'.', ','};
}

void FailureReportTest::dialogAnswers_data()
{
    // Each row carries the function that operates the dialog; goOn is what ask() has to return for
    // it.
    QTest::addColumn<std::function<void(FailureDialog&)>>("answer");
    QTest::addColumn<bool>("goOn");

    using Dialog = FailureDialog&;
    QTest::newRow("Enter") << std::function([](Dialog d) { QTest::keyClick(d.windowHandle(), Qt::Key_Return); })
                           << true;
    // Qt gives the keypad's Enter a key code of its own, Key_Enter instead of Key_Return, so the
    // first row does not cover it.
    QTest::newRow("keypad Enter") << std::function([](Dialog d) {
        QTest::keyClick(d.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    }) << true;
    // Space presses the button that has the focus, so this passes only if OK has it from the
    // start.
    QTest::newRow("Space on OK") << std::function([](Dialog d) { QTest::keyClick(d.windowHandle(), Qt::Key_Space); })
                                 << true;
    QTest::newRow("access key O") << std::function([](Dialog d) {
        QTest::keyClick(d.windowHandle(), Qt::Key_O, Qt::AltModifier);
    }) << true;
    QTest::newRow("click on OK") << std::function([](Dialog d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); })
                                 << true;
    QTest::newRow("Escape") << std::function([](Dialog d) { QTest::keyClick(d.windowHandle(), Qt::Key_Escape); })
                            << false;
    QTest::newRow("click on Cancel") << std::function([](Dialog d) {
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    }) << false;
    // Enter follows the focus: after Tab the key that gives true in the first row gives false.
    QTest::newRow("Tab to Cancel, Enter") << std::function([](Dialog d) {
        QTest::keyClick(d.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(d.windowHandle(), Qt::Key_Return);
    }) << false;
    QTest::newRow("close box") << std::function([](Dialog d) { d.windowHandle()->close(); }) << false;
}

void FailureReportTest::dialogAnswers()
{
    QFETCH(std::function<void(FailureDialog&)>, answer);
    QFETCH(bool, goOn);

    // The tags in the message are to be treated as plain characters, so the shown text is later
    // compared with the body, tags included.
    const QString body = QString::fromStdString(composeFailureText("\"<b>x</b>\" is an invalid float"));
    FailureDialog dialog(u"solver"_s, body);

    bool okHadFocus = false;
    // The focus is read before the answer is given, as the answer may move it or close the dialog.
    DialogWatcher watcher([&](FailureDialog& shown) {
        okHadFocus = QApplication::focusWidget() == shown.okButton();
        answer(shown);
    });
    QCOMPARE(dialog.ask(), goOn);
    QCOMPARE(watcher.seen.size(), 1);
    const DialogWatcher::Seen& seen = watcher.seen.first();

    QCOMPARE(seen.caption, u"solver");
    QCOMPARE(seen.shownText, body);
    const QStyle* style = dialog.style();
    // The expected icon comes from the dialog's own style in that style's message box size, so the
    // check does not depend on the style the tests run under.
    const int iconSize = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    QCOMPARE(dialog.iconLabel()->pixmap().toImage(),
             style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog).pixmap(iconSize).toImage());

    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    // The mark before the O is what makes Alt+O work in the access key row.
    QCOMPARE(dialog.okButton()->text(), u"&OK");
    QCOMPARE(dialog.cancelButton()->text(), u"Cancel");
    QVERIFY(dialog.okButton()->x() < dialog.cancelButton()->x());
    QVERIFY(dialog.okButton()->isDefault());
    QVERIFY(okHadFocus);

    QVERIFY(seen.screen.contains(seen.frame));
    // The horizontal and vertical distances of the two centres are added, so one pixel off in each
    // direction, 1 + 1 = 2, still passes. That leaves room for the rounding when odd sizes are
    // halved.
    QVERIFY2((seen.frame.center() - seen.screen.center()).manhattanLength() <= 2,
             qPrintable(u"frame %1,%2 %3x%4 on a screen of %5x%6"_s.arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())
                            .arg(seen.screen.width())
                            .arg(seen.screen.height())));
}

void FailureReportTest::copyTakesTheWholeText_data()
{
    QTest::addColumn<QString>("message");

    // One line of 1 + 500 + 21 = 522 characters: too long, but not too many lines.
    QTest::newRow("over 400 characters") << u"\""_s + QString(500, u'9') + u"\" is an invalid float"_s;
    QStringList lines;
    // The reverse case: twelve lines of at most 7 characters, 86 in all with the breaks, so the
    // number of lines alone calls for shortening.
    for (int line = 1; line <= 12; ++line)
        lines << u"line %1"_s.arg(line);
    QTest::newRow("over ten lines") << lines.join(u'\n');
}

// Ctrl+C copies the body as composed, not the part of it that the dialog shows.
void FailureReportTest::copyTakesTheWholeText()
{
    QFETCH(QString, message);

    const QString body = QString::fromStdString(composeFailureText(message.toStdString()));
    FailureDialog dialog(u"solver"_s, body);
    QVERIFY2(dialog.shownText() != body, "the dialog shows the whole body: the case tests nothing");
    // A known text first, so that the last comparison cannot pass on a body that was on the
    // clipboard already.
    QGuiApplication::clipboard()->setText(u"before"_s);

    DialogWatcher watcher([](FailureDialog& shown) {
        // Copying leaves the dialog open, so OK has to follow or ask() would not return.
        QTest::keyClick(shown.windowHandle(), Qt::Key_C, Qt::ControlModifier);
        pressOk(shown);
    });
    QVERIFY(dialog.ask());
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), body);
}

void FailureReportTest::directionMarksTurnNoFixedWordRound_data()
{
    QTest::addColumn<QString>("typed");
    // What the typed text reads as: the same dialog drawn for it, pixel for pixel.
    QTest::addColumn<QString>("reading");

    // U+202E forces the characters after it to run from right to left, so 12 is drawn as 21.
    QTest::newRow("right-to-left override") << u"\u202E12"_s << u"21"_s;
    // An embedding sets the direction of the surrounding text but does not force it on digits: a
    // number still runs from left to right, and 12 stays 12.
    QTest::newRow("right-to-left embedding") << u"\u202B12"_s << u"12"_s;
    // U+2069 ends an isolate. If the typed text were merely wrapped in one, this character would
    // close it early and let the override reach the program's own words.
    QTest::newRow("a pop of an isolate before the override") << u"\u2069\u202E12"_s << u"21"_s;
    // Each line has an override of its own, so both are drawn reversed: 12 as 21 and 34 as 43.
    QTest::newRow("an override in each of two lines") << u"\u202E12\n\u202E34"_s << u"21\n43"_s;
}

// A direction mark typed in a field turns the typed text alone: the program's
// own words around it and the lines below are drawn as for a text without it.
void FailureReportTest::directionMarksTurnNoFixedWordRound()
{
    QFETCH(QString, typed);
    QFETCH(QString, reading);

    const auto drawn = [](const QString& text) {
        FailureDialog dialog(u"solver"_s, QString::fromStdString(composeFailureText(
                                              u"\"%1\" is an invalid float"_s.arg(text).toStdString())));
        // The dialog is never shown here, so the layout is told to place the parts before the
        // picture is taken.
        dialog.layout()->activate();
        return dialog.grab().toImage();
    };
    const QImage marked = drawn(typed);
    const QImage plain = drawn(reading);
    // Compared ahead of the pixels so that a difference in size is reported with both sizes.
    QCOMPARE(marked.size(), plain.size());
    QVERIFY2(marked == plain, "the dialog with the direction marks is drawn otherwise");
}

void FailureReportTest::failuresInTheWindow_data()
{
    QTest::addColumn<ControlId>("kind");  // the tile's caption
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("parse failure") << ControlId::Label8 << QStringList{"abc"} << u"\"abc\" is an invalid float."_s;
    QTest::newRow("division by zero") << ControlId::Label12 << QStringList{"0", "1"} << u"Division by zero."_s;
    // Differs from the row above in the second field alone: 0 / 0 is an invalid operation in IEEE
    // arithmetic, while a nonzero number divided by zero is a division by zero.
    QTest::newRow("invalid operation") << ControlId::Label12 << QStringList{"0", "0"}
                                       << u"Invalid floating point operation."_s;
    // Both inputs fit a double, but the quotient 1e300 / 1e-300 = 1e600 is far past its limit of
    // about 1.8e308.
    QTest::newRow("overflow") << ControlId::Label8 << QStringList{"1e-300", "1e300"} << u"Floating point overflow."_s;
    QTest::newRow("markup") << ControlId::Label8 << QStringList{"<b>x</b><img src=x>"}
                            << u"\"<b>x</b><img src=x>\" is an invalid float."_s;
    // 1 << 20 is 1,048,576 nines. The first 400 stay, the ellipsis stands for the others, and the
    // words after the closing quote are kept.
    QTest::newRow("pasted megabyte") << ControlId::Label8 << QStringList{QString(1 << 20, u'9')}
                                     << u"\""_s + QString(400, u'9') + u"…\" is an invalid float."_s;
}

void FailureReportTest::failuresInTheWindow()
{
    QFETCH(ControlId, kind);
    QFETCH(QStringList, inputs);
    QFETCH(QString, firstLine);

    TForm1 form;
    form.show();
    // Key presses and the focus need an active window, so no input is sent before that.
    QVERIFY2(waitForWindowActive(&form), gaveUp("the main window to become active", kStartDeadline));
    QWindow* window = form.windowHandle();
    // The click is sent to the window at the label's place, so Qt finds the receiver as it does
    // for a user's click.
    QTest::mouseClick(window, Qt::LeftButton, {}, form.label(kind)->geometry().center());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // Pasted, as a user would bring in a long text.
        QGuiApplication::clipboard()->setText(inputs[i]);
        // Fields are numbered from 1 and the list from 0: inputs[0] goes into edit(1).
        EditBox* edit = form.edit(static_cast<int>(i) + 1);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Proves that the field took the whole input. Had it cut the megabyte, the row would test
        // a shorter text than it claims.
        QCOMPARE(edit->text().size(), inputs[i].size());
    }
    // A marker: had the failing calculation written to the result line, the check after the dialog
    // would find another text.
    form.setLabel7Caption("earlier answer");

    DialogWatcher watcher(pressOk);
    // Returns only after the dialog has been shown and answered, so the record can be read on the
    // next line.
    QTest::mouseClick(window, Qt::LeftButton, {}, form.calculateButton()->geometry().center());
    QCOMPARE(watcher.seen.size(), 1);
    const DialogWatcher::Seen& seen = watcher.seen.first();
    QCOMPARE(seen.caption, u"ui_test");  // this executable's name, as the title rule derives it
    QCOMPARE(seen.shownText, firstLine + kChoices);
    // Only the shortened text is laid out, however long the input: no part of
    // the dialog holds more (bench/failure_dialog times the megabyte's).
    QVERIFY2(seen.longestText <= seen.shownText.size(),
             qPrintable(u"a part of the dialog holds %1 characters, the shown text %2"_s.arg(seen.longestText)
                            .arg(seen.shownText.size())));
    QVERIFY(seen.screen.contains(seen.frame));

    // OK: the window is as the failure left it, and usable.
    QVERIFY(!form.label(ControlId::Label7)->isVisible());
    QCOMPARE(form.label(ControlId::Label7)->text(), u"earlier answer");
    // Polled, because the window system may take a moment to make the main window active again
    // after the dialog closes.
    QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"Button7", scaledMilliseconds(kStepDeadline));
    // A full calculation after the failure: 2x - 5 = 0 gives 5 / 2 = 2.5, and the count of dialogs
    // stays at 1.
    form.mainForm().Button1Click();
    form.edit(1)->setText(u"2"_s);
    form.edit(2)->setText(u"-5"_s);
    QTest::mouseClick(window, Qt::LeftButton, {}, form.calculateButton()->geometry().center());
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(form.label(ControlId::Label7)->text(), u"X = 2.5");
}

void FailureReportTest::twoFailuresGiveTwoDialogs()
{
    TForm1 form;
    form.show();
    QVERIFY2(waitForWindowActive(&form), gaveUp("the main window to become active", kStartDeadline));
    form.mainForm().Button1Click();
    form.edit(1)->setText(u"5"_s);
    form.edit(2)->setText(u"x"_s);

    DialogWatcher watcher(pressOk);
    const QPoint button = form.calculateButton()->geometry().center();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);
    // The first click has returned, so its dialog is closed. A handler that reported just one
    // failure, or a button left unusable by it, would keep the count at 1.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(form.calculation().A, 5.0);  // stored before the second field failed
    QVERIFY(form.isVisible());
}

void FailureReportTest::enterThatAnswersDoesNotCalculateAgain()
{
    TForm1 form;
    form.show();
    QVERIFY2(waitForWindowActive(&form), gaveUp("the main window to become active", kStartDeadline));
    form.mainForm().Button1Click();
    form.edit(1)->setText(u"abc"_s);
    QCOMPARE(focusName(), u"Button7");

    // The dialog takes the press of Enter; its release comes to the button.
    DialogWatcher watcher([](FailureDialog& dialog) { QTest::keyPress(dialog.windowHandle(), Qt::Key_Return); });
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QCOMPARE(watcher.seen.size(), 1);
    // The release below has to find the focus on the button again; sent earlier, it could miss the
    // button and the test would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"Button7", scaledMilliseconds(kStepDeadline));
    QTest::keyRelease(form.windowHandle(), Qt::Key_Return);
    // Whatever the release has queued is delivered.
    QCoreApplication::processEvents();
    // A button that took the lone release for a click would have read "abc" again and brought up a
    // second dialog.
    QCOMPARE(watcher.seen.size(), 1);
}

void FailureReportTest::localeChangeRereadsSeparators_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<char>("decimalSeparator");

    QTest::newRow("C") << "C"_ba << '.';
    QTest::newRow("Russian") << "ru_RU.UTF-8"_ba << ',';
}

void FailureReportTest::localeChangeRereadsSeparators()
{
    QFETCH(QByteArray, locale);
    QFETCH(char, decimalSeparator);

    // Asks only whether the locale is installed: newlocale() returns null if not, and it does not
    // change the locale in use.
    const locale_t available = newlocale(LC_NUMERIC_MASK, locale.constData(), static_cast<locale_t>(nullptr));
    if (!available)
        QSKIP("the locale is not installed here (scripts/setup generates it)");
    freelocale(available);

    // LC_ALL overrides the other locale variables, so setting it alone decides. A null result
    // means that it was unset, which differs from empty and is restored by unsetting it.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", locale);
    // No row expects '#', so a handler that reads nothing fails even for the C locale, whose point
    // init() has already set.
    DefaultFormatSettings.DecimalSeparator = '#';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    // Kept for a comparison after the environment is restored: a failing QCOMPARE returns at once
    // and would leave LC_ALL changed for later tests and for the probe, which inherits it.
    const char read = DefaultFormatSettings.DecimalSeparator;
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
    QCOMPARE(read, decimalSeparator);
}

void FailureReportTest::programEnds_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("calculations");  // failing calculations started
    QTest::addColumn<int>("dialogs");

    // The scripts are those of the failure probe (failure_probe.cpp).
    QTest::newRow("start-up failure, OK") << "startup-ok" << 217 << 0 << 1;
    // The same failure as above; the answer alone makes the exit code 0 instead of 217.
    QTest::newRow("start-up failure, Cancel") << "startup-cancel" << 0 << 0 << 1;
    QTest::newRow("failure, Cancel") << "cancel" << 0 << 1 << 1;
    QTest::newRow("failure, close box") << "close-box" << 0 << 1 << 1;
    QTest::newRow("two failures with OK, then the window closed") << "ok-ok-close" << 0 << 2 << 2;
    // The second failure gets no dialog of its own, so the count of dialogs stays at 1.
    QTest::newRow("failure while a failure is being reported") << "second-failure" << 0 << 1 << 1;
    // The window's close has ended the failure handler: nothing is shown.
    QTest::newRow("failure queued before the window closed, delivered after") << "failure-after-close" << 0 << 1 << 0;
}

void FailureReportTest::programEnds()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(int, calculations);
    QFETCH(int, dialogs);

    QProcess probe;
    probe.start(QStringLiteral(ALGEBRA_FAILURE_PROBE), {script});
    // False both for a probe that hangs and for one that did not start. It is killed and waited
    // for so that no process is left running when QFAIL returns.
    if (!probe.waitForFinished(scaledMilliseconds(kStartDeadline))) {
        probe.kill();
        probe.waitForFinished();
        QFAIL(gaveUp("the failure probe to end", kStartDeadline));
    }
    // Checked first, because an exit code means something only after a normal exit.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), exitCode);
    // Only white space at the ends is dropped, so any other output of the probe fails the case
    // too.
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
             u"calculations: %1\ndialogs: %2"_s.arg(calculations).arg(dialogs));
}

}  // namespace algebra::test
