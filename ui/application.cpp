#include "ui/application.h"

#include <QAccessible>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#ifdef Q_OS_WIN
#include <QStringDecoder>
#endif

#include "numtext/format_settings.h"
#include "ui/failure_dialog.h"
#include "window/application_title.h"

namespace algebra {

namespace {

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

#ifdef Q_OS_WIN
std::string systemCodePageToUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::System);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return decoded.toStdString();
}
#endif

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv), m_failureHandler(*this)
{
    connect(this, &QGuiApplication::lastWindowClosed, this, [this] { m_failureHandler.markTerminated(); });
    m_failureHandler.markInitialized();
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

FailureAnswer Application::reportFailure(const std::exception_ptr& failure)
{
    return m_failureHandler.report(failure);
}

std::string Application::applicationTitle() const
{
    return algebra::applicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

void Application::endMouseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

std::optional<FailureAnswer> Application::showFailureDialog(const std::string& caption, const std::string& body)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    FailureDialog dialog(QString::fromStdString(caption), QString::fromStdString(body));
    if (!dialog.ask())
        return FailureAnswer::Cancel;
    if (focus && focus->isVisible()) {
        focus->activateWindow();
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return FailureAnswer::Ok;
}

void Application::endProgram(int exitCode)
{
    const QWidgetList windows = topLevelWidgets();
    for (QWidget* window : windows)
        window->hide();
    exit(exitCode);
}

#ifdef Q_OS_WIN
AnsiDecoder Application::ansiDecoder() const
{
    return systemCodePageToUtf8;
}
#endif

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
        return FailureHandler::startUpExitCode(application.reportFailure(std::current_exception()));
    }
    return Application::exec();
}

}  // namespace algebra
