// The baselines of the start-up measurement: the least a Qt 6 Widgets program
// does to show a window of the size of algebra-solver's. Built twice: as
// minimal_window, an empty window, and as minimal_text_window, which also shows
// one line of text, so that the font system starts up as it must in any window
// with text.

#include <QApplication>
#include <QWidget>
#ifdef MINIMAL_WINDOW_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(696, 335);
#ifdef MINIMAL_WINDOW_TEXT
    QLabel text(QStringLiteral("Сборник решений уравнений и неравенств"), &window);
    text.move(144, 150);
#endif
    window.show();
    return QApplication::exec();
}
