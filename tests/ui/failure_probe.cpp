// A program on the start-up and the failure handling of algebra-solver, with
// scripted failures and answers, for the tests of how the program ends. It runs
// the script named by its first argument, prints how many failing calculations
// it started and how many failure dialogs it showed, and exits with the code
// that the program's start-up returned.
//
//   startup-ok, startup-cancel  the window fails while it is being built; the
//                               dialog is answered with OK, or with Cancel
//   cancel, close-box           a calculation fails; the dialog is answered with
//                               Cancel, or closed with its close box
//   ok-ok-close                 two calculations fail one after the other, each
//                               answered with OK; then the window is closed
//   second-failure              a calculation fails, and a second failure arises
//                               while its dialog is up
//   failure-after-close         a calculation queued before the window is
//                               closed runs after the close, and fails
//
// A dialog that the script expects none of is answered with OK.

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "numtext/failure.h"
#include "ui/application.h"
#include "ui/edit_box.h"
#include "ui/failure_dialog.h"
#include "ui/main_window.h"
#include "ui/push_button.h"

namespace {

int calculationsStarted = 0;
int dialogsShown = 0;

// Presses the calculate button of a window whose first field holds no number.
void failCalculation(algebra::TForm1* form)
{
    ++calculationsStarted;
    form->mainForm().Button1Click();
    form->edit(1)->setText(QStringLiteral("abc"));
    form->calculateButton()->click();
}

// Answers each failure dialog as the script says, once it is up.
class Answerer : public QObject {
public:
    Answerer(QString script, QObject* parent) : QObject(parent), m_script(std::move(script))
    {
        // Fires inside the dialog's own event loop.
        m_answerLater.setSingleShot(true);
        connect(&m_answerLater, &QTimer::timeout, this, &Answerer::answer);
    }

    QPointer<algebra::TForm1> form;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = qobject_cast<algebra::FailureDialog*>(object);
        if (dialog && event->type() == QEvent::Show) {
            ++dialogsShown;
            m_dialog = dialog;
            m_answerLater.start(0);
        }
        return false;
    }

private:
    void answer()
    {
        algebra::FailureDialog* dialog = m_dialog;
        if (!dialog)
            return;
        if (m_script == u"startup-cancel" || m_script == u"cancel") {
            dialog->cancelButton()->click();
        } else if (m_script == u"close-box") {
            dialog->windowHandle()->close();
        } else if (m_script == u"second-failure") {
            throw algebra::EZeroDivide();
        } else if (m_script == u"ok-ok-close") {
            // The next step once the handler is done with this dialog.
            const bool first = dialogsShown == 1;
            connect(dialog, &QObject::destroyed, form, [form = form, first] {
                QMetaObject::invokeMethod(
                    form, [form, first] { first ? failCalculation(form) : (void)form->close(); }, Qt::QueuedConnection);
            });
            dialog->okButton()->click();
        } else {
            // startup-ok, and a dialog that the script expects none of
            dialog->okButton()->click();
        }
    }

    QTimer m_answerLater;
    QPointer<algebra::FailureDialog> m_dialog;
    QString m_script;
};

}  // namespace

int main(int argc, char* argv[])
{
    const QString script = QString::fromLocal8Bit(argc > 1 ? argv[1] : "");
    const int exitCode = algebra::runProgram(argc, argv, [&script]() -> std::unique_ptr<QWidget> {
        auto* answerer = new Answerer(script, qApp);
        qApp->installEventFilter(answerer);
        if (script.startsWith(u"startup-"))
            throw algebra::EOverflow();
        auto form = std::make_unique<algebra::TForm1>();
        answerer->form = form.get();
        if (script == u"failure-after-close") {
            // Both queued before the close: the calculation is delivered after
            // it, before the event loop ends.
            QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            form.get(), [form = form.get()] { failCalculation(form); }, Qt::QueuedConnection);
        return form;
    });
    std::printf("calculations: %d\ndialogs: %d\n", calculationsStarted, dialogsShown);
    return exitCode;
}
