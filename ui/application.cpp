#include "ui/application.h"

#include <QAccessible>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>

#include <string>

#include "numtext/format_settings.h"
#include "ui/application_title.h"
#include "ui/failure_dialog.h"
#include "ui/failure_text.h"

namespace algebra {

namespace {

std::string messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "Unknown failure";
    }
}

// The window's icon, in the sizes of title bars and window switchers; the
// desktop takes the larger ones from the installed icon theme. Read as PNG
// outright: a reader left to find the format asks every image-format plugin
// first, which loads them all (and the JPEG library) at start-up.
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/algebra-solver-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// The program's interface font: the platform's standard interface font in its
// standard size. Its face matters, as the tiles' captions are laid out for the
// width of the Windows interface font at their pixel heights: off Windows,
// Liberation Sans (the metrics of Arial) stands for it where it is installed,
// since the common Linux interface faces are wide enough to push
// "неравенство," past its tile. Set for the whole application, so that one face
// is loaded at start-up, not two.
QFont interfaceFont()
{
    QFont font = QApplication::font();
#ifndef Q_OS_WIN
    font.setFamilies({QStringLiteral("Liberation Sans"), font.family()});
#endif
    return font;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    connect(this, &QGuiApplication::lastWindowClosed, this, [this] { m_terminated = true; });
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    std::exception_ptr failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failure = std::current_exception();
    }
    reportFailure(failure);
    return true;
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        GetFormatSettings();
    return QApplication::event(event);
}

Application::Answer Application::reportFailure(const std::exception_ptr& failure)
{
    if (m_handlingFailure) {
        endProgram();
        return Answer::End;
    }
    m_handlingFailure = true;

    // A press or drag in progress ends here.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    if (!m_terminated && !m_noMoreFailureMessages) {
        try {
            const QPointer<QWidget> focus = QApplication::focusWidget();
            FailureDialog dialog(applicationTitle(), composeFailureText(messageOf(failure)));
            const bool goOn = dialog.ask();
            if (m_noMoreFailureMessages)  // ended by a failure while the dialog was up
                return Answer::End;
            if (!goOn) {
                endProgram();
                return Answer::End;
            }
            if (focus && focus->isVisible()) {
                focus->activateWindow();
                focus->setFocus(Qt::ActiveWindowFocusReason);
            }
        } catch (...) {
            endProgram();
            return Answer::End;
        }
    }
    m_handlingFailure = false;
    return Answer::GoOn;
}

void Application::endProgram()
{
    m_noMoreFailureMessages = true;
    const QWidgetList windows = topLevelWidgets();
    for (QWidget* window : windows)
        window->hide();
    exit(0);
}

void handleFailure(const std::exception_ptr& failure)
{
    if (auto* application = qobject_cast<Application*>(QCoreApplication::instance()))
        application->reportFailure(failure);
    else
        std::rethrow_exception(failure);
}

int runProgram(int& argc, char** argv, const MainWindowFactory& createMainWindow)
{
    GetFormatSettings();
    // The program takes no command line: Qt is given the program's name only,
    // so that it acts on none of its own options (-style, -platform, -reverse...).
    static char unnamed[] = "algebra-solver";
    int argumentCount = 1;
    char* arguments[] = {argc > 0 && argv[0] ? argv[0] : unnamed, nullptr};
    // Positions, sizes and font heights are pixels of a 96-dpi screen. On a
    // denser one the whole window is scaled by the screen's factor rounded to
    // a whole number, fonts included, as Windows scales a program that declares
    // no awareness of the resolution.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);

    Application application(argumentCount, arguments);
    // The first question to the accessibility layer connects it to the session
    // bus; where none is running, the D-Bus library forks a helper to look for
    // one, and a fork costs the more the more memory the process has written.
    // Asked here, before the window loads its fonts, not from the window's
    // first control: the same connection, some milliseconds sooner on screen.
    QAccessible::isActive();
    Application::setFont(interfaceFont());
    Application::setWindowIcon(applicationIcon());
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow();
        mainWindow->show();
    } catch (...) {
        const Application::Answer answer = application.reportFailure(std::current_exception());
        return answer == Application::Answer::GoOn ? kStartUpFailureExitCode : 0;
    }
    return Application::exec();
}

}  // namespace algebra
