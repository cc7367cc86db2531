/*
 * Checks the accessible interfaces of the main window and the failure dialog from inside the
 * process: roles, names and the order of children. Each test builds its own window or dialog, asks
 * QAccessible for its interface and reads on from there, so the tests share no state. The tile
 * test compares the tree with the control table in kReadingOrder, then clicks a caption to see
 * that the mouse still reaches it.
 */
#include "tests/ui/accessibility_test.h"

#include <QAccessible>
#include <QtTest>

#include "tests/ui/waits.h"
#include "ui/failure_dialog.h"
#include "ui/label.h"
#include "ui/main_window.h"
#include "window/failure_text.h"
#include "window/screen_reader.h"

namespace algebra::test {

using namespace Qt::StringLiterals;

namespace {

// A null child stays in the list, so a position in it is also the index that was given to child().
QList<QAccessibleInterface*> childrenOf(QAccessibleInterface* parent)
{
    QList<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children << parent->child(i);
    return children;
}

}  // namespace

void AccessibilityTest::mainWindowIsAFrame()
{
    TForm1 form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Сборник решений уравнений и неравенств");
}

void AccessibilityTest::tilesAreReadOnce()
{
    TForm1 form;
    form.show();
    QVERIFY2(waitForWindowExposed(&form), gaveUp("the main window to be exposed", kStartDeadline));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);

    // Every control but the six tile captions, each at its own index, in the
    // reading order; the captions' words are read only as the names of their
    // tiles.
    QStringList objects;
    // Keeps several roles under one name: a caption left in the tree beside its tile would add a
    // second role, and the comparison with a list of just Button would fail.
    QMultiHash<QString, QAccessible::Role> rolesByName;
    const QList<QAccessibleInterface*> children = childrenOf(window);
    for (qsizetype i = 0; i < children.size(); ++i) {
        QAccessibleInterface* child = children[i];
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        objects << child->object()->objectName();
        // simplified() turns line breaks and runs of spaces into single spaces, so a name compares
        // with the one-line texts below.
        rolesByName.insert(child->text(QAccessible::Name).simplified(), child->role());
    }
    QStringList reading;
    for (const ControlId id : kReadingOrder)
        reading << QString::fromLatin1(control(id).name);
    QCOMPARE(objects, reading);
    for (const char* tile : {"Линейное уравнение, ax+b=0", "Уравнение с модулем, a|x|=b",
                             "Квадратное уравнение, ax^2+bx+c=0", "Система линейных уравнений, ax+by=c",
                             "Линейное неравенство, ax+b>0", "Квадратное неравенство, ax^2+bx+c>0"}) {
        const QString name = QString::fromUtf8(tile);
        QCOMPARE(rolesByName.values(name), QList<QAccessible::Role>{QAccessible::Button});
    }

    // A caption is still clicked as before: it is left out of the tree only.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.label(ControlId::Label10)->geometry().center());
    QCOMPARE(form.calculation().M, 3.0);
}

void AccessibilityTest::failureDialogTextIsStaticText()
{
    FailureDialog dialog(u"solver"_s, QString::fromStdString(composeFailureText("Division by zero")));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&dialog);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Dialog);

    QStringList texts;
    for (QAccessibleInterface* child : childrenOf(accessible)) {
        QVERIFY(child->role() != QAccessible::Client);  // a filler, which screen readers pass over
        if (child->role() == QAccessible::StaticText)
            texts << child->text(QAccessible::Name);
    }
    // The whole text has to be in one child: a text split over two, or a further static text,
    // makes the lists differ.
    QCOMPARE(texts, QStringList{dialog.shownText()});
}

}  // namespace algebra::test
