#include "tests/ui/colours_test.h"

#include <QApplication>
#include <QtTest>

#include "tests/ui/waits.h"
#include "ui/edit_box.h"
#include "ui/failure_dialog.h"
#include "ui/main_window.h"
#include "window/main_form.h"

using namespace Qt::StringLiterals;

namespace algebra::test {

namespace {

// A palette with every role of `face` for the faces and of `text` for what is
// drawn on them, the highlight apart.
QPalette paletteOf(QColor face, QColor text)
{
    QPalette palette(face);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xd7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The share of the image's pixels on the text's side of the midway between
// the face's lightness and the text's, and the share within 16 steps of the
// face: a widget that fixes a colour of its own fills the first, or empties
// the second.
struct Shares {
    double nearText = 0;
    double atFace = 0;
};

Shares sharesOf(const QImage& image, QColor face, QColor text)
{
    const int middle = (face.lightness() + text.lightness()) / 2;
    const bool textIsLight = text.lightness() > face.lightness();
    qsizetype nearText = 0;
    qsizetype atFace = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            if ((lightness > middle) == textIsLight)
                ++nearText;
            if (std::abs(lightness - face.lightness()) <= 16)
                ++atFace;
        }
    }
    const auto all = static_cast<double>(image.width()) * image.height();
    return {static_cast<double>(nearText) / all, static_cast<double>(atFace) / all};
}

}  // namespace

void ColoursTest::cleanup()
{
    QApplication::setPalette(QPalette());
}

void ColoursTest::followThePalette_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x20, 0x20, 0x20) << QColor(Qt::white);
}

// The system of equations chosen, a field filled and focused, a tile under the
// mouse: the window with each kind of control on it, and the failure dialog.
void ColoursTest::followThePalette()
{
    QFETCH(QColor, face);
    QFETCH(QColor, text);
    QApplication::setPalette(paletteOf(face, text));

    TForm1 form;
    form.show();
    QVERIFY2(waitForWindowActive(&form), gaveUp("the main window to become active", kStartDeadline));
    form.mainForm().Button4Click();
    form.edit(1)->setText(u"12"_s);
    form.edit(1)->setFocus();
    const Shares window = sharesOf(form.grab().toImage(), face, text);
    // Text and the controls' edges: a small part of the window.
    QVERIFY2(window.nearText < 0.12, qPrintable(u"%1 of the window near the text's colour"_s.arg(window.nearText)));
    QVERIFY2(window.atFace > 0.6, qPrintable(u"%1 of the window in the face's colour"_s.arg(window.atFace)));
    QVERIFY2(window.nearText > 0.005, "no text in the text's colour");

    FailureDialog dialog(u"algebra-solver"_s, u"\"abc\" is an invalid float."_s);
    dialog.show();
    QVERIFY2(waitForWindowExposed(&dialog), gaveUp("the failure dialog to be shown", kStartDeadline));
    const Shares shown = sharesOf(dialog.grab().toImage(), face, text);
    QVERIFY2(shown.nearText < 0.15, qPrintable(u"%1 of the dialog near the text's colour"_s.arg(shown.nearText)));
    QVERIFY2(shown.atFace > 0.6, qPrintable(u"%1 of the dialog in the face's colour"_s.arg(shown.atFace)));
}

}  // namespace algebra::test
