// The failure dialog against the length of what failed: the time from a click
// on the calculate button to the failure dialog's first paint, with the first
// field holding a short invalid number and with it holding a pasted megabyte of
// digits, and with it holding a megabyte of mixed scripts; the dialog shows the
// shortened text either way. The runs alternate between the three in one
// process; prints the median of each and a ratio, and judges nothing.
//
// Usage: QT_QPA_PLATFORM=offscreen failure_dialog_bench [RUNS]   (15 each)

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/median.h"
#include "ui/application.h"
#include "ui/edit_box.h"
#include "ui/failure_dialog.h"
#include "ui/main_window.h"
#include "ui/push_button.h"

namespace {

// Notes the time of each failure dialog's first paint, and answers it OK.
class Answerer : public QObject {
public:
    Answerer()
    {
        m_answer.setSingleShot(true);
        connect(&m_answer, &QTimer::timeout, this, [this] {
            if (m_dialog)
                m_dialog->accept();
        });
        qApp->installEventFilter(this);
    }
    ~Answerer() override { qApp->removeEventFilter(this); }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    qint64 paintedAfterNs = -1;  // of the clock started by the last `start`
    void start()
    {
        paintedAfterNs = -1;
        m_clock.start();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = qobject_cast<algebra::FailureDialog*>(object);
        if (!dialog || event->type() != QEvent::Paint || paintedAfterNs >= 0)
            return false;
        paintedAfterNs = m_clock.nsecsElapsed();
        m_dialog = dialog;
        m_answer.start(0);
        return false;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_answer;  // answers m_dialog OK once the paint is done
    QPointer<algebra::FailureDialog> m_dialog;
};

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    int qtArgc = 1;
    algebra::Application application(qtArgc, argv);

    algebra::TForm1 form;
    form.show();
    form.mainForm().Button1Click();
    Answerer answerer;

    struct Input {
        const char* name;
        QString text;
        std::vector<double> milliseconds;
    };
    // Digits, Cyrillic, Arabic digits, an emoji, a right-to-left override and markup, as pasted.
    const QString piece = QString::fromUtf8("12345абв٣٤😀\u202E<b>&</b>");
    std::vector<Input> inputs = {{"short", QStringLiteral("abc"), {}},
                                 {"megabyte", QString(1 << 20, u'9'), {}},
                                 {"mixed megabyte", piece.repeated((1 << 20) / piece.size() + 1), {}}};
    for (int run = 0; run < runs; ++run) {
        for (Input& input : inputs) {
            form.edit(1)->setText(input.text);
            QCoreApplication::processEvents();
            answerer.start();
            form.calculateButton()->click();  // returns once the dialog is answered
            if (answerer.paintedAfterNs < 0) {
                std::fprintf(stderr, "failure_dialog_bench: no failure dialog for the %s input\n", input.name);
                return 1;
            }
            input.milliseconds.push_back(static_cast<double>(answerer.paintedAfterNs) / 1e6);
        }
    }

    const double shortMs = algebra::bench::median(inputs[0].milliseconds);
    const double megabyteMs = algebra::bench::median(inputs[1].milliseconds);
    const double mixedMs = algebra::bench::median(inputs[2].milliseconds);
    std::printf("click to failure dialog painted, median of %d runs each\n", runs);
    std::printf("  short input     %8.2f ms\n", shortMs);
    std::printf("  megabyte input  %8.2f ms (digits)\n", megabyteMs);
    std::printf("  mixed megabyte  %8.2f ms (digits, Cyrillic, Arabic digits, emoji, U+202E, markup)\n", mixedMs);
    std::printf("  ratio           %8.2f (megabyte of digits to short)\n", megabyteMs / shortMs);
    return 0;
}
